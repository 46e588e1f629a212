// The game under a file-size limit of three bytes: the Enter key's save fails
// with the error box, the old progress file stays byte for byte with nothing
// beside it, and the program goes on.
#include "ChildWithFileSizeLimit.h"
#include "GameProgram.h"

#include "platform/component/Keys.h"

#include <filesystem>
#include <sstream>

namespace {

using SaveUnderFileSizeLimit = GameProgram;

TEST_F(SaveUnderFileSizeLimit, ShowsTheErrorBoxAndKeepsTheOldProgress)
{
    writeLevel(1, levels::quick);
    writeLevel(2, levels::calm);
    writeProgress("1\r\n10");

    const std::string seen = inChildWithFileSizeLimit(3, [&] {
        std::ostringstream out;
        clickStart();
        advance(Tick); // the level ends
        press(platform::KeyEnter);
        for (const auto& box : backend.boxes())
            out << (box.kind == platform::BoxKind::Error ? "error box: " : "message: ") << box.text << "\n";
        // The save abandoned the rest of the key: the next level is not started.
        out << "level " << Level << (Form1->SpaceTimer.enabled() ? ", playing" : ", stopped") << "\n";
        // The program answers the next key: Escape shows the title.
        press(platform::KeyEscape);
        out << (Form2->visible() ? "title shown" : "title hidden") << "\n";
        return out.str();
    });

    EXPECT_EQ(seen, "error box: I/O error 27.\nlevel 2, stopped\ntitle shown\n");
    EXPECT_EQ(progress(), "1\r\n10");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("User"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "Userdata.usd" });
}

} // namespace
