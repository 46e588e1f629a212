/*
 * Looks a language up by its code in the LanguageCodes table.
 */
#include "texts/Language.h"

#include <algorithm>

namespace texts {

std::optional<Language> languageCalled(std::string_view code)
{
    // "ru" gives Russian; "RU" or an empty code gives nothing.
    auto found = std::find_if(LanguageCodes.begin(), LanguageCodes.end(),
                              [code](const LanguageCode& known) { return known.code == code; });
    return found == LanguageCodes.end() ? std::nullopt : std::optional(found->language);
}

} // namespace texts
