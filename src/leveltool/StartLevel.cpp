#include "leveltool/StartLevel.h"

#include "autopilot/GameRun.h"
#include "leveltool/InputFile.h"
#include "platform/component/Error.h"

namespace leveltool {

void startLevelFile(GameRun& run, const std::string& path)
{
    const std::string refusal = refusalFor(path);
    if (!refusal.empty())
        throw platform::Error(refusal);
    // A file error ends the load inside the show and goes to the game's error box.
    run.startFile(path);
    for (const auto& box : run.backend().boxes())
        if (box.kind == platform::BoxKind::Error)
            throw platform::Error(box.text);
}

} // namespace leveltool
