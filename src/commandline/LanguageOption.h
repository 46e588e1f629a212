#pragma once

#include "commandline/CommandLine.h"
#include "texts/Language.h"

#include <optional>
#include <string>

namespace commandline {

// --language=ru|en: the language of everything the player reads, for either
// program. Any other code is a mistake of the command line.
class LanguageOption {
public:
    explicit LanguageOption(CommandLine& commandLine);
    LanguageOption(const LanguageOption&) = delete;
    LanguageOption& operator=(const LanguageOption&) = delete;

    // Once the command line has been read: the language it named, if any.
    std::optional<texts::Language> given() const;

private:
    std::optional<std::string> m_code;
};

} // namespace commandline
