/*
 * Keeps the chosen language in one variable and looks its texts up at each call, so chosenTexts
 * follows the latest choice.
 */
#include "texts/Texts.h"

namespace texts {

namespace {

Language chosen = Language::Russian;

} // namespace

const Texts& textsIn(Language language)
{
    switch (language) {
    case Language::English:
        return EnglishTexts;
    case Language::Russian:
        break;
    }
    return RussianTexts;
}

void chooseLanguage(Language language) { chosen = language; }

Language chosenLanguage() { return chosen; }

const Texts& chosenTexts() { return textsIn(chosen); }

} // namespace texts
