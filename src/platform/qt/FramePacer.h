#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Form;

// Shows the forms in motion at each refresh of the display, on a steady grid
// of refreshes from a monotonic clock. A refresh the loop reaches later than
// one period after its time is skipped, and so is every other that went by
// meanwhile: none is made up. It sleeps while nothing moves.
class FramePacer {
public:
    // `refreshRate` gives the display's refresh in frames a second, or 0 where unknown.
    explicit FramePacer(std::function<double()> refreshRate);

    // Microseconds on the steady clock.
    static std::int64_t now();

    void start(Form& form);
    void forget(Form& form);

private:
    void refresh();
    void sleepUntilDue();

    std::function<double()> m_refreshRate;
    QTimer m_timer;
    std::vector<Form*> m_forms;
    std::int64_t m_period = 1'000'000 / 60;
    std::int64_t m_due = 0;
};

} // namespace platform
