#pragma once

#include <functional>

namespace platform {

// A repeating timer on the event loop.
// - Switching it on starts a fresh period: the first event comes one interval later.
// - Switching it on while on, or off while off, changes nothing; in particular
//   the running period is not restarted.
// - Events missed while the loop was busy are not made up.
// A new timer is off, with an interval of 1000 ms. An interval of 0 or less
// gives no events, even while the timer is on.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return m_interval; }
    // A new interval on a running timer starts a fresh period; setting the
    // interval it already has changes nothing.
    void setInterval(int milliseconds);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    // A timer fired by its owner alone: on or off, the backend never runs it,
    // and its events are the owner's calls of fire().
    void setFiredByOwner(bool byOwner);

    std::function<void()> onTimer;

    // Called by the backend for each due event: runs onTimer at the error edge.
    void fire();

private:
    // On, with an interval that gives events: what the backend is told about.
    bool running() const { return m_enabled && m_interval > 0 && !m_firedByOwner; }
    void tellBackend(bool wasRunning);

    int m_interval = 1000;
    bool m_enabled = false;
    bool m_firedByOwner = false;
};

} // namespace platform
