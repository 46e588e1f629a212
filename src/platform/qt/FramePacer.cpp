#include "platform/qt/FramePacer.h"

#include "platform/component/Form.h"
#include "platform/qt/RefreshStep.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// Where the window system names no rate, or one past belief.
constexpr double UsualRefreshRate = 60.0;

} // namespace

FramePacer::FramePacer(std::function<double()> refreshRate, std::function<DisplayRefreshes*(Form&)> refreshesOf)
    : m_refreshRate(std::move(refreshRate))
    , m_refreshesOf(std::move(refreshesOf))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { refresh(); });
}

std::int64_t FramePacer::now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FramePacer::start(Form& form)
{
    if (std::find(m_forms.begin(), m_forms.end(), &form) != m_forms.end())
        return;
    m_forms.push_back(&form);
    if (m_timer.isActive())
        return;
    double rate = m_refreshRate();
    if (!(rate >= 1.0 && rate <= 1000.0))
        rate = UsualRefreshRate;
    m_period = static_cast<std::int64_t>(1'000'000.0 / rate);
    m_due = now() + m_period;
    sleepUntilDue();
}

void FramePacer::forget(Form& form)
{
    std::erase(m_forms, &form);
    if (m_forms.empty())
        m_timer.stop();
}

void FramePacer::refresh()
{
    if (DisplayRefreshes* display = displayRefreshes()) {
        refreshReported(*display);
        return;
    }
    const std::int64_t woken = now();
    if (woken - m_due <= m_period)
        showForms(now());
    if (m_forms.empty())
        return;
    // The next refresh of the grid still ahead; those passed are not made up.
    m_due += ((now() - m_due) / m_period + 1) * m_period;
    sleepUntilDue();
}

void FramePacer::refreshReported(DisplayRefreshes& display)
{
    const std::optional<DisplayRefreshes::Refresh> reported = display.latest();
    if (reported && reported->period > 0)
        m_period = reported->period;
    const RefreshStep step = RefreshStep::at(now(), reported, m_due, m_period, display.frameWaiting());
    if (step.composeFor)
        showForms(*step.composeFor);
    if (m_forms.empty())
        return;
    // Composing past the refresh it was for wakes the pacer at once for the next.
    m_due = step.wakeAt;
    sleepUntilDue();
}

void FramePacer::showForms(std::int64_t shownAt)
{
    // A copy: showing a form may start or end the motion of others.
    const std::vector<Form*> forms = m_forms;
    for (Form* form : forms)
        if (!form->showMotion(shownAt))
            std::erase(m_forms, form);
}

DisplayRefreshes* FramePacer::displayRefreshes() const
{
    for (Form* form : m_forms)
        if (DisplayRefreshes* display = m_refreshesOf(*form))
            return display;
    return nullptr;
}

void FramePacer::sleepUntilDue()
{
    const std::int64_t wait = std::max<std::int64_t>(m_due - now(), 0);
    // Qt's timers count whole milliseconds: woken up to one early, the
    // refresh is shown at most that much ahead of its time.
    m_timer.start(static_cast<int>(wait / 1000));
}

} // namespace platform
