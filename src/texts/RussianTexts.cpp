#include "texts/Texts.h"

namespace texts {

// The bad-progress message has no full stop at its end.
const Texts RussianTexts {
    .badNumberStart = "Ошибка чтения из файла",
    .badNumberEnd = ". Неверный формат данных. Программа может работать некорректно. Чтобы избежать ошибок, "
                    "переустановите программу.",
    .badProgress = "Ошибка чтения из файла Userdata.usd. Недопустимый формат данных. "
                   "Воспользуйтесь утилитой Kelmor для исправления ошибки",
    .repairCaption = "Kelmor",
    .repairButton = "Исправить файл Userdata.usd (Это приведёт к сбросу игры на первый уровень)",
    .playPicture = "title-play.jpg",
    .exitPicture = "title-exit.jpg",
    .messagesPicture = "messages.png",
};

} // namespace texts
