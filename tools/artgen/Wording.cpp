/*
 * Holds the lettering of each language as a Wording, pairing each message with the pixel box that
 * its letters have to fill.
 */
#include "Wording.h"

namespace {

// Columns and rows, both inclusive.
QRect box(int left, int right, int top, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

} // namespace

Wording russianWording()
{
    // Filled by position, so the entries must stay in the order of Wording's fields.
    return {
        "",
        QString::fromUtf8("Играть"),
        QString::fromUtf8("Выход"),
        { QString::fromUtf8("Задание выполнено"), box(26, 175, 35, 49) },
        { QString::fromUtf8("Задание провалено"), box(26, 170, 35, 51) },
        { QString::fromUtf8("Нажмите ENTER для продолжения"), box(19, 183, 70, 80) },
        { QString::fromUtf8("Поздравляем!"), box(12, 185, 36, 63) },
    };
}

Wording englishWording()
{
    // Both corners count: box(37, 163, 35, 51) is 127 columns by 17 rows.
    return {
        "-en",
        "Play",
        "Exit",
        { "Mission complete", box(37, 163, 35, 51) },
        { "Mission failed", box(48, 152, 35, 48) },
        { "Press ENTER to continue", box(43, 157, 70, 78) },
        { "Congratulations!", box(12, 185, 36, 63) },
    };
}
