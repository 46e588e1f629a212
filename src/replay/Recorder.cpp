/*
 * Builds a Replay from the events that the form's handlers report while a level is played.
 * received() appends an event with its time, and handled() for the same event then judges what it
 * did: it may have loaded a level, advanced the world by a tick, or stopped the level.
 * levelLoaded() only raises a flag, which the next handled() turns into the end of the running
 * replay and the start of a new one. m_replay is empty whenever no level is being recorded.
 */
#include "replay/Recorder.h"

#include "platform/component/Application.h"
#include "replay/LevelStart.h"
#include "replay/Playable.h"
#include "replay/WorldHash.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace replay {

using Kind = HandlerEvent::Kind;

Recorder::Recorder(TForm1& form, Keep keep)
    : m_form(form)
    , m_keep(std::move(keep))
{
    m_form.Tap = this;
}

Recorder::~Recorder()
{
    // Another tap may have taken the form's place for one since then, and that one must stay.
    if (m_form.Tap == this)
        m_form.Tap = nullptr;
}

std::int64_t Recorder::milliseconds() const
{
    return (platform::Application::current().backend().clockMicroseconds() - m_startMicroseconds) / 1000;
}

void Recorder::received(const HandlerEvent& event)
{
    if (!m_replay || event.kind == Kind::Show || event.kind == Kind::Close)
        return;
    takeStart();
    // Whole milliseconds, rounded down: 1999 microseconds give 1. The reader refuses negative
    // times, hence the floor at 0.
    m_replay->events.push_back({ std::max<std::int64_t>(0, milliseconds()), event });
}

// The title reads the level count from the progress file only after the game
// window is shown: the world the level plays in is the one its first event finds.
void Recorder::takeStart()
{
    if (std::exchange(m_startTaken, true))
        return;
    m_replay->start = currentStart(m_form);
}

void Recorder::levelLoaded() { m_loaded = true; }

void Recorder::handled(const HandlerEvent& event) noexcept
{
    // The function is noexcept, so an exception that left it would end the program. Instead the
    // recording is given up, even when the exception comes from m_keep.
    try {
        if (std::exchange(m_loaded, false)) {
            if (m_replay) {
                dropLastEvent();
                finish();
            }
            begin();
            return;
        }
        if (!m_replay)
            return;
        if (event.kind == Kind::SpaceTimer) {
            // Ticks 20, 40, 60 and so on each add a hash. This comes before the stop below, so a
            // final tick that is due a hash still gets it.
            if (++m_ticks % TicksPerHash == 0)
                m_replay->worldHashes.push_back(worldHash(m_form));
            // Only the tick itself stops the tick in a tick: the level is won or lost.
            if (!m_form.SpaceTimer.enabled())
                return finish();
        } else if (!m_form.visible() || event.kind == Kind::Close) {
            // received() never stores a Close, so there is nothing to take back for it.
            if (event.kind != Kind::Close)
                dropLastEvent();
            return finish();
        }
        // After this m_replay is empty, and the rest of the level passes unrecorded until another
        // level is loaded.
        if (m_replay->events.size() >= MostEvents)
            finish();
    } catch (const std::exception& e) {
        m_replay.reset();
        std::fprintf(stderr, "ProjectVantor: the level is not recorded: %s\n", e.what());
    }
}

void Recorder::begin()
{
    Replay replay;
    replay.version = gameVersion();
    replay.language = texts::chosenLanguage();
    replay.levelFileHash = levelFileHash(Level);
    m_replay = std::move(replay);
    m_startTaken = false;
    m_startMicroseconds = platform::Application::current().backend().clockMicroseconds();
    m_ticks = 0;
}

void Recorder::dropLastEvent()
{
    if (m_replay->events.empty())
        return;
    if (m_replay->events.back().event.kind == Kind::SpaceTimer && m_ticks-- % TicksPerHash == 0)
        m_replay->worldHashes.pop_back();
    m_replay->events.pop_back();
}

void Recorder::finish()
{
    // A level that stopped before its first event has no start yet.
    takeStart();
    // The replay is moved out and m_replay emptied before m_keep runs, so the recorder is already
    // idle while the callback works.
    const Replay replay = std::move(*m_replay);
    m_replay.reset();
    if (m_keep)
        m_keep(replay);
}

} // namespace replay
