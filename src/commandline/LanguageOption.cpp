/*
 * Offers the codes of texts::LanguageCodes as the values of --language and turns the one given
 * into a Language.
 */
#include "commandline/LanguageOption.h"

#include <vector>

namespace commandline {

LanguageOption::LanguageOption(CommandLine& commandLine)
{
    std::vector<std::string> codes;
    for (const texts::LanguageCode& known : texts::LanguageCodes)
        codes.emplace_back(known.code);
    // Reading the command line writes into m_code, so this object must still exist then.
    commandLine.addValue("--language", "LANG", "the language of texts and pictures: ru (the default) or en", m_code,
        std::move(codes));
}

std::optional<texts::Language> LanguageOption::given() const
{
    return m_code ? texts::languageCalled(*m_code) : std::nullopt;
}

} // namespace commandline
