#pragma once

#include "texts/Texts.h"

// Chooses the programs' language for as long as it lives, as a main does at
// start, and puts the earlier one back after.
class LanguageChoice {
public:
    explicit LanguageChoice(texts::Language language)
        : m_earlier(texts::chosenLanguage())
    {
        texts::chooseLanguage(language);
    }
    ~LanguageChoice() { texts::chooseLanguage(m_earlier); }
    LanguageChoice(const LanguageChoice&) = delete;
    LanguageChoice& operator=(const LanguageChoice&) = delete;

private:
    texts::Language m_earlier;
};
