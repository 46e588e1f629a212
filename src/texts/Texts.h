#pragma once

#include "texts/Language.h"

#include <string_view>

namespace texts {

// Everything of one language that the player reads in either program: the
// boxes' and the repair utility's texts, and the built-in pictures that carry
// lettering, by their file names under assets/.
struct Texts {
    // A level file line that is no number: start, a blank, the file name, end.
    std::string_view badNumberStart;
    std::string_view badNumberEnd;
    // A progress file line that is no number.
    std::string_view badProgress;
    // The repair utility's window caption, by which the message above names it, and its button.
    std::string_view repairCaption;
    std::string_view repairButton;
    // The title's start and exit pictures, and the sheet of the level-end,
    // mission-failed and last-level pictures.
    std::string_view playPicture;
    std::string_view exitPicture;
    std::string_view messagesPicture;
};

extern const Texts RussianTexts;
extern const Texts EnglishTexts;

const Texts& textsIn(Language language);

// The programs' language, chosen once at start before any window is made;
// Russian until then.
void chooseLanguage(Language language);
Language chosenLanguage();
const Texts& chosenTexts();

} // namespace texts
