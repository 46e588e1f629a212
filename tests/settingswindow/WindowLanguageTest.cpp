/*
 * Compares the labels shown for key names with a table of Russian and English wordings. A
 * WindowLanguage object sets the language for as long as it lives, so each test keeps one alive
 * while it asks for labels through labelOf. The last test checks that Russian ends with its
 * object.
 */
#include "settingswindow/KeyLabel.h"
#include "settingswindow/WindowLanguage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string_view>

using settingswindow::keyLabel;
using settingswindow::keyLabels;
using settingswindow::WindowLanguage;

namespace {

class WindowLanguageTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps referring to argc and argv, so they must live as long as it does.
        // All are static, which also makes the application only once.
        static int argc = 1;
        static char name[] = "settingswindow_language_tests";
        static char* argv[] = { name, nullptr };
        static QCoreApplication application(argc, argv);
    }

    // The name is looked up and used without a check, so pass only names that KeyName knows.
    static QString labelOf(std::string_view name) { return keyLabel(*settings::KeyName::named(name)); }
};

// The wordings are UTF-8 bytes and go through QString::fromUtf8 before they are compared.
struct Case {
    std::string_view name;
    const char* russian;
    const char* english;
};

// Whole names, names made of a word and a key, and names that read the same.
constexpr Case Cases[] = {
    { "space", "Пробел", "Space" },
    { "Return", "Enter", "Enter" },
    { "Escape", "Esc", "Esc" },
    { "Left", "Стрелка влево", "Left arrow" },
    { "Right", "Стрелка вправо", "Right arrow" },
    { "Alt_L", "Левый Alt", "Left Alt" },
    { "Control_R", "Правый Ctrl", "Right Ctrl" },
    { "ISO_Level3_Shift", "AltGr", "AltGr" },
    { "KP_Enter", "Enter на цифровом блоке", "Keypad Enter" },
    { "KP_Up", "Вверх на цифровом блоке", "Keypad Up" },
    { "KP_5", "5 на цифровом блоке", "Keypad 5" },
    { "KP_Prior", "Page Up на цифровом блоке", "Keypad Page Up" },
    { "KP_Home", "Home на цифровом блоке", "Keypad Home" },
    { "w", "W", "W" },
    { "Cyrillic_tse", "W", "W" },
    { "F5", "F5", "F5" },
};

TEST_F(WindowLanguageTest, RussianNamesKeysInRussian)
{
    // The object needs a name: an unnamed one would end with this statement, before the first
    // label is asked for.
    const WindowLanguage russian(texts::Language::Russian);
    for (const Case& c : Cases)
        EXPECT_EQ(labelOf(c.name), QString::fromUtf8(c.russian)) << c.name;
    // A list parsed from names parted by a blank is shown with ", " between the labels, each in
    // Russian.
    EXPECT_EQ(keyLabels(settings::KeyList::parse("Up KP_Up").keys), QStringLiteral("Стрелка вверх, Вверх на цифровом блоке"));
}

TEST_F(WindowLanguageTest, EnglishKeepsTheNamesAsWritten)
{
    const WindowLanguage english(texts::Language::English);
    for (const Case& c : Cases)
        EXPECT_EQ(labelOf(c.name), QString::fromUtf8(c.english)) << c.name;
}

TEST_F(WindowLanguageTest, RussianEndsWithItsLifetime)
{
    {
        const WindowLanguage russian(texts::Language::Russian);
        // Without Russian in force here, the check after the block would prove nothing, so the
        // test stops if this fails.
        ASSERT_EQ(labelOf("space"), QStringLiteral("Пробел"));
    }
    // No WindowLanguage is alive now, and the label is the English one.
    EXPECT_EQ(labelOf("space"), QStringLiteral("Space"));
}

} // namespace
