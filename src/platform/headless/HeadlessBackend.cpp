#include "platform/headless/HeadlessBackend.h"

#include "platform/component/Form.h"
#include "platform/component/Timer.h"
#include "platform/music/ModuleMusic.h"
#include "platform/sound/Sound.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

HeadlessBackend::HeadlessBackend(Size screen, Scaling scaling)
    : m_screen(screen)
    , m_scaling(scaling)
{
    m_sounds.reserve(SoundsKept);
    m_musicCalls.reserve(MusicCallsKept);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::advance(std::int64_t milliseconds)
{
    // The end of time stands in for a step that would run past it.
    const std::int64_t step = std::clamp<std::int64_t>(milliseconds, 0, INT64_MAX - m_now);
    const std::int64_t until = m_now + step;
    for (;;) {
        // The next due event, skipping timers whose handler is running further
        // up the stack: a handler is never entered again from inside itself.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->due > until || std::find(m_firing.begin(), m_firing.end(), it->timer) != m_firing.end())
                continue;
            if (next == m_timers.end() || it->due < next->due || (it->due == next->due && it->sequence < next->sequence))
                next = it;
        }
        // A refresh due before the next timer event is shown first.
        const auto refreshAt = nextRefresh();
        if (refreshAt && *refreshAt <= until && (next == m_timers.end() || *refreshAt < next->due)) {
            m_now = std::max(m_now, *refreshAt);
            refresh();
            continue;
        }
        if (next == m_timers.end())
            break;

        const Scheduled event = *next;
        m_now = std::max(m_now, event.due);
        m_firing.push_back(event.timer);
        try {
            event.timer->fire();
        } catch (...) {
            // Whatever escapes the event's edge leaves the timer's schedule as
            // a normal return would.
            finishFiring(event);
            throw;
        }
        finishFiring(event);
    }
    m_now = std::max(m_now, until);
}

void HeadlessBackend::finishFiring(const Scheduled& fired)
{
    m_firing.pop_back();
    reschedule(fired);
}

void HeadlessBackend::reschedule(const Scheduled& fired)
{
    // A timer stopped, or stopped and started again, by its own handler keeps what that did.
    auto entry = std::find_if(m_timers.begin(), m_timers.end(), [&](const Scheduled& s) { return s.sequence == fired.sequence; });
    if (entry == m_timers.end())
        return;
    const std::int64_t interval = fired.timer->interval();
    std::int64_t due = fired.due + interval;
    // Periods that went by while the loop was busy are skipped, not made up.
    if (due < m_now)
        due += (m_now - due + interval - 1) / interval * interval;
    entry->due = due;
}

void HeadlessBackend::chooseMotion(MotionMode mode, int refreshRate)
{
    m_motionMode = mode;
    m_refreshPeriod = 1'000'000 / std::max(refreshRate, 1);
}

void HeadlessBackend::motionStarted(Form& form)
{
    if (std::find(m_inMotion.begin(), m_inMotion.end(), &form) != m_inMotion.end())
        return;
    if (m_inMotion.empty())
        m_refreshDue = (clockMicroseconds() / m_refreshPeriod + 1) * m_refreshPeriod;
    m_inMotion.push_back(&form);
}

std::optional<std::int64_t> HeadlessBackend::nextRefresh() const
{
    if (m_inMotion.empty())
        return std::nullopt;
    return (m_refreshDue + 999) / 1000;
}

void HeadlessBackend::refresh()
{
    // A copy: showing a form may start or end the motion of others.
    const std::vector<Form*> forms = m_inMotion;
    for (Form* form : forms)
        if (!form->showMotion(clockMicroseconds()))
            std::erase(m_inMotion, form);
    while (m_refreshDue <= clockMicroseconds())
        m_refreshDue += m_refreshPeriod;
}

bool HeadlessBackend::onScreen(const Form& form) const
{
    return std::find(m_shown.begin(), m_shown.end(), &form) != m_shown.end();
}

void HeadlessBackend::click(Form& form, int x, int y)
{
    if (!form.visible())
        return;
    if (const FrameMapping mapping = form.mapping(); !mapping.identity()) {
        const auto hit = mapping.toFrame({ x, y });
        if (!hit)
            return;
        x = hit->x;
        y = hit->y;
    }
    const auto& controls = form.controls();
    // Later controls lie on top of earlier ones.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const Rect& b = (*it)->bounds();
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            (*it)->click();
            return;
        }
    }
}

void HeadlessBackend::timerStarted(Timer& timer)
{
    unschedule(timer);
    if (timer.interval() > 0)
        m_timers.push_back({ &timer, m_now + timer.interval(), m_nextSequence++ });
}

void HeadlessBackend::timerStopped(Timer& timer) { unschedule(timer); }

void HeadlessBackend::unschedule(const Timer& timer)
{
    std::erase_if(m_timers, [&](const Scheduled& s) { return s.timer == &timer; });
}

void HeadlessBackend::activateOtherProgram()
{
    if (Form* form = std::exchange(m_keyboard, nullptr))
        form->keyboardLost(KeyboardLoss::OtherProgram);
}

void HeadlessBackend::activate(Form& form)
{
    if (onScreen(form))
        m_keyboard = &form;
}

void HeadlessBackend::formShown(Form& form)
{
    if (!onScreen(form))
        m_shown.push_back(&form);
    m_keyboard = &form;
}

// A form the program hides itself keeps what it holds: the game goes on
// behind the title as before.
void HeadlessBackend::formHidden(Form& form)
{
    std::erase(m_shown, &form);
    std::erase(m_inMotion, &form);
    if (m_keyboard == &form)
        m_keyboard = nullptr;
}

void HeadlessBackend::surfaceChanged(Form&, const Rect&) { }

void HeadlessBackend::formDestroyed(Form& form)
{
    std::erase(m_shown, &form);
    std::erase(m_inMotion, &form);
    if (m_keyboard == &form)
        m_keyboard = nullptr;
}

void HeadlessBackend::messageBox(BoxKind kind, const std::string& title, const std::string& text)
{
    // The box takes the keyboard while it is open and gives it back when it closes.
    Form* owner = std::exchange(m_keyboard, nullptr);
    if (owner)
        owner->keyboardLost(KeyboardLoss::OwnBox);
    m_boxes.push_back({ kind, title, text });
    if (whileBoxOpen) {
        // A copy: boxes opened while this one is open may move the recorded ones.
        const Box box = m_boxes.back();
        whileBoxOpen(box);
    }
    if (owner && onScreen(*owner) && !m_keyboard)
        m_keyboard = owner;
}

void HeadlessBackend::playSound(const SoundClip& clip)
{
    const PlayedSound played { m_now, clip.name() };
    if (m_soundCount < SoundsKept)
        m_sounds.push_back(played);
    else
        m_sounds[m_soundCount % SoundsKept] = played;
    ++m_soundCount;
}

std::vector<HeadlessBackend::PlayedSound> HeadlessBackend::sounds() const
{
    std::vector<PlayedSound> inOrder = m_sounds;
    if (m_soundCount > SoundsKept)
        std::rotate(inOrder.begin(), inOrder.begin() + static_cast<std::ptrdiff_t>(m_soundCount % SoundsKept), inOrder.end());
    return inOrder;
}

void HeadlessBackend::clearSounds()
{
    m_sounds.clear();
    m_soundCount = 0;
}

void HeadlessBackend::playMusic(std::span<const std::uint8_t> bytes, const std::string& name)
{
    const ModuleMusic loaded(bytes, name);
    recordMusic({ m_now, MusicAction::Play, name });
}

void HeadlessBackend::pauseMusic(bool paused)
{
    recordMusic({ m_now, paused ? MusicAction::Pause : MusicAction::Resume, {} });
}

void HeadlessBackend::fadeOutMusic(std::chrono::milliseconds length)
{
    recordMusic({ m_now, MusicAction::FadeOut, {}, length });
}

void HeadlessBackend::recordMusic(MusicCall call)
{
    if (m_musicCalls.size() == MusicCallsKept)
        m_musicCalls.erase(m_musicCalls.begin());
    m_musicCalls.push_back(std::move(call));
}

void HeadlessBackend::rumble(Rumble kind)
{
    if (onRumble)
        onRumble(kind);
}

int HeadlessBackend::runLoop() { return m_quit ? m_exitStatus : 0; }

void HeadlessBackend::quit(int exitStatus)
{
    m_quit = true;
    m_exitStatus = exitStatus;
}

} // namespace platform
