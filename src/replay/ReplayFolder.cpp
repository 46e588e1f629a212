/*
 * Stores replays as files named by time and keeps their number bounded. keepInReplayFolder() finds
 * the folder, turns the replay into text and passes both to keepReplay(), which picks a free name,
 * saves, and then removes the oldest. replayFileName() and isReplayName() must agree: a name that
 * the second does not recognise is never counted or removed.
 */
#include "replay/ReplayFolder.h"

#include "gamefiles/SaveFile.h"
#include "platform/component/Error.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>
#include <vector>

namespace replay {

namespace {

constexpr std::string_view Extension = ".replay";
constexpr std::string_view LevelMark = "_level-";
// The moment's part: "2026-12-18_01-05-30.123".
constexpr std::string_view MomentPattern = "dddd-dd-dd_dd-dd-dd.ddd";

} // namespace

std::optional<std::filesystem::path> replayFolder(const platform::Environment& environment)
{
    const auto data = platform::dataHome(environment);
    if (!data)
        return std::nullopt;
    return *data / "vantor" / "replays";
}

std::string replayFileName(std::chrono::system_clock::time_point when, std::int32_t level)
{
    using namespace std::chrono;
    // Milliseconds since 1970. They are split into whole seconds for the date and a rest for the
    // last three digits: 1500 gives second 1 and ".500".
    const auto sinceEpoch = duration_cast<milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
    std::tm utc {};
    ::gmtime_r(&seconds, &utc);
    char moment[64];
    std::snprintf(moment, sizeof moment, "%04d-%02d-%02d_%02d-%02d-%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(sinceEpoch % 1000));
    return moment + std::string(LevelMark) + std::to_string(level) + std::string(Extension);
}

bool isReplayName(std::string_view name)
{
    // The three fixed parts take 23, 7 and 7 characters, so a name needs at least 38 to have room
    // for a level. This also keeps the loop and the cuts below within the name.
    if (name.size() <= MomentPattern.size() + LevelMark.size() + Extension.size() || !name.ends_with(Extension))
        return false;
    for (std::size_t i = 0; i < MomentPattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        // A 'd' stands for any digit, and every other character for itself. Only the shape is
        // checked, so a month of 99 passes.
        if (MomentPattern[i] == 'd' ? !digit : name[i] != MomentPattern[i])
            return false;
    }
    name.remove_prefix(MomentPattern.size());
    name.remove_suffix(Extension.size());
    if (!name.starts_with(LevelMark))
        return false;
    name.remove_prefix(LevelMark.size());
    // A negative level is written with a minus sign, which makes "_level--1". The sign alone is
    // not enough: the rest must still hold a digit.
    if (name.starts_with('-'))
        name.remove_prefix(1);
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::filesystem::path keepReplay(const std::filesystem::path& folder, std::string_view text,
                                 std::chrono::system_clock::time_point when, std::int32_t level)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    // Two levels stopped within a millisecond: the later takes the next free one.
    fs::path path = folder / replayFileName(when, level);
    // symlink_status does not follow links, so a link whose target is gone still counts as a name
    // in use.
    while (fs::exists(fs::symlink_status(path))) {
        when += std::chrono::milliseconds(1);
        path = folder / replayFileName(when, level);
    }
    // Saved before anything is removed: if this throws, the older replays are all still there.
    gamefiles::saveSystemFile(path.string(), text);

    std::vector<fs::path> replays;
    // Other files in the folder are neither counted nor removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && isReplayName(entry.path().filename().string()))
            replays.push_back(entry.path());
    if (replays.size() <= ReplaysKept)
        return path;
    // The names begin with the moment in fields of fixed width, so for four-digit years the order
    // of the text is the order of time, oldest first.
    std::sort(replays.begin(), replays.end());
    // With 52 replays and 50 to keep, i takes 0 and 1, the two oldest.
    for (std::size_t i = 0; i + ReplaysKept < replays.size(); ++i)
        fs::remove(replays[i]);
    return path;
}

void keepInReplayFolder(const Replay& replay, std::ostream& errors, const platform::Environment& environment)
{
    // A missing folder, a failed save and a failed removal all end in the catch below, so no such
    // error reaches the caller.
    try {
        const auto folder = replayFolder(environment);
        if (!folder)
            throw platform::Error("no folder for it: neither XDG_DATA_HOME nor HOME is set");
        keepReplay(*folder, replayText(replay), std::chrono::system_clock::now(), replay.start.level);
    } catch (const std::exception& e) {
        errors << "ProjectVantor: the replay of this level is not kept: " << e.what() << std::endl;
    }
}

} // namespace replay
