// Memory running out while a level loads from the title screen: the error box
// says so, neither the level file nor the progress file stays held, and the
// program goes on to start the game once memory is back.
#include "GameProgram.h"
#include "HeldFile.h"

#include "gamefiles/Progress.h"
#include "platform/component/Keys.h"

#include <new>

namespace {

using OutOfMemoryInALoad = GameProgram;

TEST_F(OutOfMemoryInALoad, ShowsTheBoxHoldsNoFileAndGoesOn)
{
    writeLevel(1, "bad\r\n" + levels::calm.substr(levels::calm.find('\n') + 1));
    bool memoryShort = true;
    backend.whileBoxOpen = [&](const platform::HeadlessBackend::Box&) {
        if (memoryShort)
            throw std::bad_alloc();
    };
    startAt("1\r\n10");

    ASSERT_EQ(backend.boxes().size(), 2u);
    EXPECT_EQ(backend.boxes()[1].kind, platform::BoxKind::Error);
    EXPECT_EQ(backend.boxes()[1].text, "Not enough memory.");
    EXPECT_FALSE(LevelFile.isOpen());
    EXPECT_FALSE(gamefiles::UserDataFile.isOpen());
    {
        // The repair utility may write the progress file, and a writer the level file.
        HeldFile utility("User/Userdata.usd", HeldFile::Mode::Writing);
        EXPECT_TRUE(utility.holding());
        HeldFile levelWriter("Levels/LevVTR1.lvl", HeldFile::Mode::Writing);
        EXPECT_TRUE(levelWriter.holding());
    }
    EXPECT_EQ(progress(), "1\r\n10");

    press(platform::KeyEscape);
    ASSERT_TRUE(Form2->visible());
    memoryShort = false;
    writeLevel(1, levels::calm);
    clickStart();
    EXPECT_TRUE(Form1->visible());
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(EnemyCount, 1);
}

} // namespace
