#pragma once

#include "platform/qt/DisplayRefreshes.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Form;

// Shows the forms in motion at each refresh of the display, on a steady grid
// of refreshes from a monotonic clock. A refresh the loop reaches later than
// one period after its time is skipped, and so is every other that went by
// meanwhile: none is made up. It sleeps while nothing moves.
//
// Where the window system shows the frames at the refreshes itself and tells
// when (Present on X11), the grid follows the refreshes it reports: the pacer
// wakes just after one, composes the frame for the next, and skips a refresh
// while the frame before still waits for its own, so none is ever queued.
class FramePacer {
public:
    // `refreshRate` gives the display's refresh in frames a second, or 0 where
    // unknown; `refreshesOf` a form's reported refreshes, or null.
    FramePacer(std::function<double()> refreshRate, std::function<DisplayRefreshes*(Form&)> refreshesOf);

    // Microseconds on the steady clock.
    static std::int64_t now();

    void start(Form& form);
    void forget(Form& form);

private:
    void refresh();
    // At the display's own refreshes: composes now for the next one, or waits.
    void refreshReported(DisplayRefreshes& display);
    // Shows each form in motion as it is to look at `shownAt`.
    void showForms(std::int64_t shownAt);
    // The display refreshes of the first form in motion that has them.
    DisplayRefreshes* displayRefreshes() const;
    void sleepUntilDue();

    std::function<double()> m_refreshRate;
    std::function<DisplayRefreshes*(Form&)> m_refreshesOf;
    QTimer m_timer;
    std::vector<Form*> m_forms;
    std::int64_t m_period = 1'000'000 / 60;
    std::int64_t m_due = 0;
};

} // namespace platform
