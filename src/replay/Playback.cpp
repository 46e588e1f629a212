/*
 * Replays recorded events through the form's own timers and key handlers. begin() must come first,
 * since it takes over the timers and rebuilds the starting world; after it, each deliverNext()
 * hands over one event, and the caller must check finished() before asking for another.
 */
#include "replay/Playback.h"

#include "platform/component/Application.h"
#include "replay/LevelStart.h"
#include "replay/WorldHash.h"

namespace replay {

using Kind = HandlerEvent::Kind;

Playback::Playback(TForm1& form, const Replay& replay)
    : m_form(form)
    , m_replay(replay)
{
}

void Playback::begin()
{
    for (platform::Timer* timer : { &m_form.SpaceTimer, &m_form.FTimer, &m_form.MoveTimer, &m_form.ShootTimer })
        timer->setFiredByOwner(true);
    // The level is set before BeginLevel, and the recorded start goes in last so that it replaces
    // whatever these calls left in the same fields.
    NewWorld();
    Level = m_replay.start.level;
    LevelCount = m_replay.start.levelCount;
    m_form.BeginLevel();
    restoreStart(m_form, m_replay.start);
}

void Playback::deliverNext()
{
    deliver(m_replay.events[m_next++].event);
}

void Playback::deliver(const HandlerEvent& event)
{
    platform::Application& application = platform::Application::current();
    switch (event.kind) {
    case Kind::SpaceTimer:
        m_form.SpaceTimer.fire();
        // The tick is counted even after a divergence, but hashing then ends, so the first
        // mismatch is the one kept.
        if (++m_ticks % TicksPerHash != 0 || m_divergedAt)
            return;
        // Hashes are stored from index 0: at tick 2 * TicksPerHash, second is 2 and worldHashes[1]
        // is compared. Ticks past the last recorded hash are not compared.
        if (const std::size_t second = static_cast<std::size_t>(m_ticks / TicksPerHash);
            second <= m_replay.worldHashes.size() && worldHash(m_form) != m_replay.worldHashes[second - 1])
            m_divergedAt = static_cast<std::int64_t>(second);
        return;
    case Kind::FTimer:
        return m_form.FTimer.fire();
    case Kind::MoveTimer:
        return m_form.MoveTimer.fire();
    case Kind::ShootTimer:
        return m_form.ShootTimer.fire();
    case Kind::KeyDown:
        return application.deliver([&] { m_form.FormKeyDown(event.key, event.shift); });
    case Kind::KeyUp:
        // In play, Enter and Escape either do nothing or stop the level, which
        // ends its replay: played again they would save progress or leave.
        if (event.key == platform::KeyEnter || event.key == platform::KeyEscape)
            return;
        return application.deliver([&] { m_form.FormKeyUp(event.key, event.shift); });
    case Kind::KeyboardLost:
        return application.deliver([&] { m_form.FormKeyboardLost(event.loss); });
    case Kind::Show:
    case Kind::Close:
        return;
    }
}

} // namespace replay
