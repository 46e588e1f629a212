/*
 * Tells the backend when a timer starts or stops running. The setters compare running() before and
 * after their change, and tellBackend() reports only a difference; the backend's events then come
 * in through fire(), which runs onTimer at the error edge.
 */
#include "platform/component/Timer.h"

#include "platform/component/Application.h"

namespace platform {

Timer::Timer() = default;

Timer::~Timer()
{
    // A timer may outlive the application; current() would then throw, and an exception leaving a
    // destructor ends the program.
    if (running() && Application::exists())
        Application::current().backend().timerStopped(*this);
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    const bool wasRunning = running();
    // A running timer is stopped first so the backend starts it afresh with the new period.
    if (wasRunning)
        Application::current().backend().timerStopped(*this);
    m_interval = milliseconds;
    // False because the backend has by now been told of any stop. A timer going from 50 to 20 is
    // thus reported stopped, then started with 20; one that no longer runs with its new interval
    // gets no second stop.
    tellBackend(false);
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    const bool wasRunning = running();
    m_enabled = on;
    tellBackend(wasRunning);
}

void Timer::setFiredByOwner(bool byOwner)
{
    const bool wasRunning = running();
    m_firedByOwner = byOwner;
    tellBackend(wasRunning);
}

void Timer::tellBackend(bool wasRunning)
{
    // Keeps starts and stops paired: enabling a timer that still does not run, for example,
    // reports nothing.
    if (running() == wasRunning)
        return;
    Backend& backend = Application::current().backend();
    if (running())
        backend.timerStarted(*this);
    else
        backend.timerStopped(*this);
}

void Timer::fire()
{
    Application::current().deliver([this] {
        if (onTimer)
            onTimer();
    });
}

} // namespace platform
