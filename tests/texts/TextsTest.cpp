/*
 * Checks how a language code is recognised, that the English table is complete and free of
 * Russian, and that the chosen language decides which table is used. The two tables are compared
 * field by field through fieldsOf, with hasCyrillic to spot Russian letters. The last test
 * switches language through a LanguageChoice, which puts the earlier one back when it ends.
 */
#include "LanguageChoice.h"

#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace texts;

namespace {

// Both tables are listed in the same order, so one index means the same field in each. A field
// left out of this list is not checked.
std::vector<std::pair<const char*, std::string_view>> fieldsOf(const Texts& t)
{
    return { { "badNumberStart", t.badNumberStart }, { "badNumberEnd", t.badNumberEnd },
             { "badProgress", t.badProgress },       { "repairCaption", t.repairCaption },
             { "repairButton", t.repairButton },     { "playPicture", t.playPicture },
             { "exitPicture", t.exitPicture },       { "messagesPicture", t.messagesPicture } };
}

// Cyrillic letters are U+0400 to U+04FF, two bytes in UTF-8 led by D0 to D3.
bool hasCyrillic(std::string_view text)
{
    // Adding to i instead of subtracting from the size keeps an empty text from wrapping round to
    // a huge limit.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // char may be signed, and D0 would then be negative and never reach the range below.
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // A byte that continues a UTF-8 letter has the top bits 10. П is D0 9F: the lead is in
        // range, and 9F & C0 is 80.
        if (lead >= 0xD0 && lead <= 0xD3 && (next & 0xC0) == 0x80)
            return true;
    }
    return false;
}

TEST(Language, IsNamedByItsCodeExactly)
{
    // Capitals, blanks around the code, longer words and a part of a code all give no language,
    // not a default one.
    const std::pair<std::string_view, std::optional<Language>> cases[] = {
        { "ru", Language::Russian }, { "en", Language::English }, { "", std::nullopt },   { "RU", std::nullopt },
        { "En", std::nullopt },      { "en ", std::nullopt },     { " ru", std::nullopt }, { "de", std::nullopt },
        { "english", std::nullopt }, { "r", std::nullopt },
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(languageCalled(code), language) << '"' << code << '"';
}

// Every text and picture of the English table is its own and none of it is
// Russian; the repair utility keeps its name, which the messages use.
TEST(Texts, EnglishHasNothingRussian)
{
    const auto english = fieldsOf(EnglishTexts);
    const auto russian = fieldsOf(RussianTexts);
    for (std::size_t i = 0; i < english.size(); ++i) {
        const auto& [name, text] = english[i];
        SCOPED_TRACE(name);
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(hasCyrillic(text)) << text;
        // The caption is the one text that must be equal in both tables, which is checked after
        // the loop.
        if (std::string_view(name) != "repairCaption") {
            EXPECT_NE(text, russian[i].second);
        }
    }
    // Guards the loop above: a hasCyrillic that always said no would pass every English text.
    EXPECT_TRUE(hasCyrillic(RussianTexts.badProgress)) << "the check above finds Cyrillic letters";
    EXPECT_EQ(EnglishTexts.repairCaption, RussianTexts.repairCaption);
    EXPECT_NE(EnglishTexts.badProgress.find(EnglishTexts.repairCaption), std::string_view::npos)
        << "the message names the utility as its window does";
}

TEST(Texts, RussianUntilAnotherLanguageIsChosen)
{
    // Holds only while no earlier test in the same program leaves another language chosen.
    EXPECT_EQ(chosenLanguage(), Language::Russian);
    // Addresses are compared, so this must be the table itself and not an equal copy.
    EXPECT_EQ(&chosenTexts(), &RussianTexts);
    {
        LanguageChoice english(Language::English);
        EXPECT_EQ(&chosenTexts(), &EnglishTexts);
        // textsIn goes by its argument alone, even while English is chosen.
        EXPECT_EQ(&textsIn(Language::Russian), &RussianTexts);
    }
    EXPECT_EQ(&chosenTexts(), &RussianTexts);
}

} // namespace
