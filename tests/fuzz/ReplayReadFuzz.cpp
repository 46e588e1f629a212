// Any bytes read as a replay give a replay or one line of platform::Error;
// a replay read, written again, reads back the same.
#include "platform/component/Error.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    replay::Replay replay;
    try {
        replay = replay::readReplay(bytes);
    } catch (const platform::Error& e) {
        check(std::string_view(e.what()).find('\n') == std::string_view::npos);
        return 0;
    }
    check(replay::playableCursors(replay.start.shotCursor, replay.start.enemyShotCursor));
    const std::string text = replay::replayText(replay);
    const replay::Replay again = replay::readReplay(text);
    check(replay::replayText(again) == text);
    check(again.events.size() == replay.events.size() && again.worldHashes == replay.worldHashes);
    return 0;
}
