/*
 * Defines the English set of texts, which textsIn returns for Language::English.
 */
#include "texts/Texts.h"

namespace texts {

// The initializers must keep the order of the members in Texts. The extern declaration there lets
// other files link to this const.
const Texts EnglishTexts {
    .badNumberStart = "Error reading from the file",
    .badNumberEnd = ". Wrong data format. The program may not work correctly. To avoid errors, reinstall the program.",
    .badProgress = "Error reading from the file Userdata.usd. Invalid data format. "
                   "Use the Kelmor utility to fix the error.",
    .repairCaption = "Kelmor",
    .repairButton = "Repair the file Userdata.usd (this resets the game to the first level)",
    .playPicture = "title-play-en.jpg",
    .exitPicture = "title-exit-en.jpg",
    .messagesPicture = "messages-en.png",
};

} // namespace texts
