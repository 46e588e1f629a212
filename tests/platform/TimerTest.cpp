/*
 * Drives Timer on a simulated clock: backend.advance() moves the time in milliseconds and fires
 * what falls due on the way, so no test waits for real. Each test sets an interval and a handler,
 * switches the timer on, advances, and compares the events list with exact "name@time" strings.
 * Where starting and stopping matter, it also compares backend.log, which shows whether a call
 * really touched the schedule. The later tests let handlers act on their own timer, open boxes
 * that advance the clock from inside, and push the clock to its limits.
 */
#include "HeadlessApp.h"

#include "platform/component/Application.h"
#include "platform/component/Timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class TimerRules : public HeadlessApp {
protected:
    // Each event as "name@time".
    std::vector<std::string> events;

    // The handler takes its own copy of the name but reaches events and backend through the
    // fixture, so it must not run after the fixture is gone. It replaces any handler set before.
    void record(Timer& timer, const std::string& name)
    {
        timer.onTimer = [this, name] { events.push_back(name + "@" + std::to_string(backend.now())); };
    }
};

TEST_F(TimerRules, ANewTimerIsOffWithOneSecond)
{
    Timer timer;
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    record(timer, "t");
    backend.advance(5000);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimerRules, FirstEventComesOneIntervalAfterSwitchingOn)
{
    Timer timer;
    timer.setInterval(50);
    record(timer, "t");
    // Time that passes while the timer is off does not count: switched on at 30, it is first due
    // at 80, not at 50.
    backend.advance(30);
    timer.setEnabled(true);
    // Stops at 79, one millisecond short of the first event, so the next step of 1 proves the
    // exact moment.
    backend.advance(49);
    EXPECT_TRUE(events.empty());
    backend.advance(1);
    backend.advance(100);
    EXPECT_EQ(events, (std::vector<std::string> { "t@80", "t@130", "t@180" }));
}

TEST_F(TimerRules, SwitchingOnAgainKeepsThePhase)
{
    Timer timer;
    timer.setInterval(50);
    record(timer, "t");
    timer.setEnabled(true);
    backend.advance(30);
    // Has to be a no-op. A restart here would move the event from 50 to 80 and add entries to the
    // log.
    timer.setEnabled(true);
    backend.advance(20);
    EXPECT_EQ(events, (std::vector<std::string> { "t@50" }));
    EXPECT_EQ(backend.log, (std::vector<std::string> { "started" }));
}

TEST_F(TimerRules, SwitchingOffAndOnStartsAFreshPeriod)
{
    Timer timer;
    timer.setInterval(50);
    record(timer, "t");
    timer.setEnabled(true);
    backend.advance(30);
    timer.setEnabled(false);
    // The second switching off must leave no trace: the log below holds a single "stopped".
    timer.setEnabled(false);
    backend.advance(40);
    EXPECT_TRUE(events.empty());
    timer.setEnabled(true);
    // From 70 to 170. The 30 ms that had run before the stop are forgotten, so the events come at
    // 70 + 50 and 70 + 100.
    backend.advance(100);
    EXPECT_EQ(events, (std::vector<std::string> { "t@120", "t@170" }));
    EXPECT_EQ(backend.log, (std::vector<std::string> { "started", "stopped", "started" }));
}

TEST_F(TimerRules, ANewIntervalRestartsARunningTimer)
{
    Timer timer;
    timer.setInterval(50);
    record(timer, "t");
    timer.setEnabled(true);
    backend.advance(30);
    // Setting the interval it already has keeps the phase, so the event still comes at 50 and the
    // log gets no entry.
    timer.setInterval(50);
    backend.advance(20);
    // A different value does restart: at 50 the timer is stopped and started, and is next due at
    // 150.
    timer.setInterval(100);
    backend.advance(100);
    EXPECT_EQ(events, (std::vector<std::string> { "t@50", "t@150" }));
    EXPECT_EQ(backend.log, (std::vector<std::string> { "started", "stopped", "started" }));

    // On a stopped timer a new interval only waits for the next switching on.
    timer.setEnabled(false);
    timer.setInterval(20);
    // The fourth entry is the "stopped" of switching off; the new interval adds none.
    EXPECT_EQ(backend.log.size(), 4u);
}

TEST_F(TimerRules, EventsDueTogetherFireInSchedulingOrder)
{
    Timer slow, fast, late;
    slow.setInterval(100);
    fast.setInterval(50);
    late.setInterval(30);
    record(slow, "slow");
    record(fast, "fast");
    record(late, "late");
    slow.setEnabled(true);
    fast.setEnabled(true);
    backend.advance(20);
    late.setEnabled(true); // due at 50, together with fast, but scheduled after it
    backend.advance(80);
    // Order follows when each event was scheduled, not the order of declaration or interval. At
    // 100 slow goes first because it has been waiting since 0, while fast was scheduled anew at
    // 50.
    EXPECT_EQ(events, (std::vector<std::string> { "fast@50", "late@50", "late@80", "slow@100", "fast@100" }));
}

TEST_F(TimerRules, NoIntervalMeansNoEvents)
{
    Timer timer;
    record(timer, "t");
    timer.setInterval(0);
    timer.setEnabled(true);
    backend.advance(1000);
    // Enabled is the wish, not the running state: with interval 0 the timer stays enabled though
    // nothing is due.
    EXPECT_TRUE(timer.enabled());
    EXPECT_TRUE(events.empty());
    // The timer is still enabled, so a usable interval sets it going from now, 1000, without
    // another setEnabled call.
    timer.setInterval(300);
    backend.advance(300);
    EXPECT_EQ(events, (std::vector<std::string> { "t@1300" }));
}

TEST_F(TimerRules, DestroyingARunningTimerStopsIt)
{
    auto timer = std::make_unique<Timer>();
    timer->setInterval(10);
    timer->setEnabled(true);
    timer.reset();
    EXPECT_EQ(backend.log, (std::vector<std::string> { "started", "stopped" }));
    // Runs past the ten periods the timer would have had; an entry left in the schedule would be
    // reached here.
    backend.advance(100);
}

TEST_F(TimerRules, AHandlerMayStopOrRestartItsOwnTimer)
{
    Timer stopper, restarter;
    stopper.setInterval(10);
    restarter.setInterval(40);
    stopper.onTimer = [&] {
        events.push_back("stop@" + std::to_string(backend.now()));
        stopper.setEnabled(false);
    };
    restarter.onTimer = [&] {
        events.push_back("restart@" + std::to_string(backend.now()));
        // The period restarts from inside the handler: at 40 the interval becomes 25, due at 65;
        // there it becomes 40 again, due at 105, beyond the end of the test.
        restarter.setInterval(restarter.interval() == 40 ? 25 : 40);
    };
    stopper.setEnabled(true);
    restarter.setEnabled(true);
    backend.advance(100);
    EXPECT_EQ(events, (std::vector<std::string> { "stop@10", "restart@40", "restart@65" }));
}

// A handler that opens a box which stays open for 175 ms: the other timer
// goes on firing inside it; the busy timer is not entered again, and its
// periods that went by meanwhile are skipped.
TEST_F(TimerRules, MissedEventsAreNotMadeUp)
{
    Timer busy, other;
    busy.setInterval(50);
    other.setInterval(20);
    record(other, "other");
    busy.onTimer = [&] {
        events.push_back("busy@" + std::to_string(backend.now()));
        if (backend.now() == 50)
            ShowMessage("wait");
    };
    // Advances the clock from inside the outer advance: the box opens at 50 and closes at 225.
    // Busy's events at 100, 150 and 200 fall in that time and are dropped, and it goes on in its
    // old rhythm at 250.
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) { backend.advance(175); };
    busy.setEnabled(true);
    other.setEnabled(true);
    backend.advance(300);

    EXPECT_EQ(events,
        (std::vector<std::string> { "other@20", "other@40", "busy@50", "other@60", "other@80", "other@100", "other@120",
            "other@140", "other@160", "other@180", "other@200", "other@220", "other@240", "busy@250", "other@260",
            "other@280", "busy@300", "other@300" }));
    // The outer advance runs to a fixed end, so the 175 ms spent in the box are part of the 300,
    // not added to them.
    EXPECT_EQ(backend.now(), 300);
}

TEST_F(TimerRules, AHandlerThatTakesExactlyOnePeriodFiresAgainAtOnce)
{
    Timer busy;
    busy.setInterval(50);
    busy.onTimer = [&] {
        events.push_back("busy@" + std::to_string(backend.now()));
        if (backend.now() == 50)
            ShowMessage("wait");
    };
    // The box closes at 100, just when the next event is due. That one is not yet missed, so it
    // fires at 100 and the rhythm holds.
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) { backend.advance(50); };
    busy.setEnabled(true);
    backend.advance(150);
    EXPECT_EQ(events, (std::vector<std::string> { "busy@50", "busy@100", "busy@150" }));
}

} // namespace

namespace {

using HeadlessClock = TimerRules;

// The alias gives these tests a suite name of their own while they share the fixture, its events
// and record().
TEST_F(HeadlessClock, ATimerMayBeDestroyedByItsOwnHandler)
{
    auto timer = std::make_unique<Timer>();
    Timer other;
    other.setInterval(30);
    record(other, "other");
    timer->setInterval(20);
    timer->onTimer = [&] {
        events.push_back("last@" + std::to_string(backend.now()));
        // Comes last in the handler: nothing captured is touched once the timer is gone. The other
        // timer must keep firing afterwards.
        timer.reset();
    };
    timer->setEnabled(true);
    other.setEnabled(true);
    backend.advance(70);
    EXPECT_EQ(events, (std::vector<std::string> { "last@20", "other@30", "other@60" }));
}

TEST_F(HeadlessClock, BoxesOpenedInsideBoxesAreRecordedInOrder)
{
    std::vector<std::string> seen;
    // Runs again for each box opened inside it. Only the text "outer" opens more, which ends the
    // nesting.
    backend.whileBoxOpen = [&](const HeadlessBackend::Box& box) {
        if (box.text == "outer") {
            ShowMessage("inner");
            application.showError("Inner error");
        }
        // Read after the inner boxes: the box must still be intact.
        seen.push_back(box.text);
    };
    ShowMessage("outer");
    EXPECT_EQ(seen, (std::vector<std::string> { "inner", "Inner error.", "outer" }));
    ASSERT_EQ(backend.boxes().size(), 3u);
    // The list is in order of opening, so the outer box is first, whereas seen is filled as the
    // boxes finish and has it last.
    EXPECT_EQ(backend.boxes()[0].text, "outer");
    EXPECT_EQ(backend.boxes()[2].kind, BoxKind::Error);
    backend.clearBoxes();
    EXPECT_TRUE(backend.boxes().empty());
}

TEST_F(HeadlessClock, TheClockOnlyMovesForward)
{
    backend.advance(-50);
    EXPECT_EQ(backend.now(), 0);
    // The first call reaches the largest time there is; the second must stay there instead of
    // overflowing.
    backend.advance(INT64_MAX);
    backend.advance(INT64_MAX);
    EXPECT_EQ(backend.now(), INT64_MAX);
}

} // namespace
