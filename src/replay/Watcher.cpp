/*
 * Plays a replay back in real time by handing its events to Playback as they fall due. Showing the
 * form starts the playback, and from then on a single timer drives it: each firing delivers what
 * is due and sets the wait for the next event. Pausing stops that timer and shifts the start time.
 */
#include "replay/Watcher.h"

#include "platform/component/Application.h"

#include <algorithm>
#include <utility>

namespace replay {

Watcher::Watcher(TForm1& form, const Replay& replay)
    : m_form(form)
    , m_playback(form, replay)
{
    // These replace the form's own handlers; those set to nullptr do nothing while a replay is
    // watched.
    m_form.onShow = [this] { start(); };
    m_form.onClose = nullptr;
    m_form.onKeyDown = nullptr;
    m_form.onKeyUp = [this](std::uint16_t key, platform::ShiftState) { keyUp(key); };
    m_form.onKeyboardLost = nullptr;
    m_form.padScene = [] { return platform::PadScene::None; };
    m_clock.onTimer = [this] { deliverDue(); };
}

std::int64_t Watcher::now() const { return platform::Application::current().backend().clockMicroseconds(); }

void Watcher::start()
{
    m_playback.begin();
    // The clock starts at its first event, once the window is on the screen.
    m_started = false;
    m_clock.setInterval(1);
    // A replay without events is finished at once, and the clock never runs.
    m_clock.setEnabled(!m_playback.finished());
}

// Every event due by now, then the clock set for the next one.
void Watcher::deliverDue()
{
    if (!std::exchange(m_started, true))
        m_startMicroseconds = now();
    const std::int64_t elapsed = now() - m_startMicroseconds;
    // Event times are in milliseconds and the clock in microseconds. A late firing delivers all
    // overdue events in order.
    while (!m_playback.finished() && m_playback.nextDue() * 1000 <= elapsed)
        m_playback.deliverNext();
    if (m_playback.finished()) {
        m_clock.setEnabled(false);
        return;
    }
    // Rounded up, so the timer does not fire just too early: due at 20 ms with 18500 microseconds
    // gone gives 2, not 1. A wait beyond a second is cut into pieces, and a firing with nothing
    // due only sets the next one.
    const std::int64_t wait = (m_playback.nextDue() * 1000 - elapsed + 999) / 1000;
    m_clock.setInterval(static_cast<int>(std::clamp<std::int64_t>(wait, 1, 1000)));
}

void Watcher::keyUp(std::uint16_t key)
{
    if (key == platform::KeyEscape || (key == platform::KeyEnter && m_playback.finished()))
        m_form.close();
    else if (key == platform::KeyP && !m_playback.finished())
        togglePause();
}

// The start moves on by the length of the pause: paused at 5 s and resumed at 8 s, it lies 3 s
// later, so the elapsed time goes on from where it stood.
void Watcher::togglePause()
{
    m_paused = !m_paused;
    if (m_paused)
        m_pausedAt = now();
    else
        m_startMicroseconds += now() - m_pausedAt;
    m_clock.setEnabled(!m_paused);
}

} // namespace replay
