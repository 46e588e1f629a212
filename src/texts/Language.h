#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace texts {

enum class Language { Russian, English };

// The codes that name the languages in settings and on the command line.
struct LanguageCode {
    Language language;
    std::string_view code;
};
inline constexpr std::array LanguageCodes { LanguageCode { Language::Russian, "ru" },
                                            LanguageCode { Language::English, "en" } };

// The language a code names, matched exactly; nothing for any other text.
std::optional<Language> languageCalled(std::string_view code);

} // namespace texts
