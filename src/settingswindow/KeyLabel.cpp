/*
 * Turns key names into labels in the window's language. A label listed as a whole is translated as
 * one; otherwise a known prefix selects a pattern and the rest is translated by itself; anything
 * else is shown unchanged. The tables hold only the source texts, and the translation is looked up
 * at each call.
 */
#include "settingswindow/KeyLabel.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace settingswindow {

namespace {

// Must equal the context written in each QT_TRANSLATE_NOOP below. Those spell it out because Qt's
// extraction tool needs a literal, and with a different context the lookup would find no
// translation.
constexpr const char* Context = "KeyName";

// Whole names that another language words otherwise.
constexpr std::array<const char*, 20> Whole {
    QT_TRANSLATE_NOOP("KeyName", "Enter"),
    QT_TRANSLATE_NOOP("KeyName", "Keypad Enter"),
    QT_TRANSLATE_NOOP("KeyName", "Space"),
    QT_TRANSLATE_NOOP("KeyName", "AltGr"),
    QT_TRANSLATE_NOOP("KeyName", "Esc"),
    QT_TRANSLATE_NOOP("KeyName", "Backspace"),
    QT_TRANSLATE_NOOP("KeyName", "Up arrow"),
    QT_TRANSLATE_NOOP("KeyName", "Down arrow"),
    QT_TRANSLATE_NOOP("KeyName", "Left arrow"),
    QT_TRANSLATE_NOOP("KeyName", "Right arrow"),
    QT_TRANSLATE_NOOP("KeyName", "Page Up"),
    QT_TRANSLATE_NOOP("KeyName", "Page Down"),
    QT_TRANSLATE_NOOP("KeyName", "Print Screen"),
    QT_TRANSLATE_NOOP("KeyName", "Caps Lock"),
    QT_TRANSLATE_NOOP("KeyName", "Num Lock"),
    QT_TRANSLATE_NOOP("KeyName", "Scroll Lock"),
    QT_TRANSLATE_NOOP("KeyName", "Keypad Up"),
    QT_TRANSLATE_NOOP("KeyName", "Keypad Down"),
    QT_TRANSLATE_NOOP("KeyName", "Keypad Left"),
    QT_TRANSLATE_NOOP("KeyName", "Keypad Right"),
};

// Names made of a word and another key's name: "Keypad 5", "Right Ctrl".
struct Compound {
    // Includes the space, so what remains after it is the bare key name.
    std::string_view prefix;
    // A translation can put %1 wherever its word order needs it.
    const char* pattern;
};
constexpr std::array<Compound, 3> Compounds { {
    { "Keypad ", QT_TRANSLATE_NOOP("KeyName", "Keypad %1") },
    { "Left ", QT_TRANSLATE_NOOP("KeyName", "Left %1") },
    { "Right ", QT_TRANSLATE_NOOP("KeyName", "Right %1") },
} };

bool isWhole(std::string_view label)
{
    return std::ranges::any_of(Whole, [label](const char* name) { return label == name; });
}

QString translated(const std::string& label)
{
    return isWhole(label) ? QCoreApplication::translate(Context, label.c_str()) : QString::fromStdString(label);
}

} // namespace

QString keyLabel(settings::KeyName key)
{
    const std::string label = key.label();
    // Whole names come first: "Right arrow" also starts with "Right " and would otherwise be built
    // from "Right %1" and "arrow". "Right Ctrl" is not whole, so it takes the pattern with "Ctrl"
    // put in.
    if (!isWhole(label))
        for (const Compound& compound : Compounds)
            if (label.starts_with(compound.prefix))
                return QCoreApplication::translate(Context, compound.pattern).arg(translated(label.substr(compound.prefix.size())));
    return translated(label);
}

QString keyLabels(const settings::KeyList& keys)
{
    QStringList labels;
    for (settings::KeyName key : keys)
        labels << keyLabel(key);
    return labels.join(QStringLiteral(", "));
}

} // namespace settingswindow
