/*
 * Checks that an exception thrown by an event handler ends that handler alone and becomes an error
 * box, while later events are still delivered. Handlers are made to fail through form calls,
 * clicks and steps of the headless clock, and the boxes recorded by the backend are then read
 * back. The rest covers the full stop added to error texts, and plain messages, which carry the
 * same title but get no full stop.
 */
#include "HeadlessApp.h"

#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/component/Form.h"
#include "platform/component/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

using ErrorEdge = HeadlessApp;

TEST_F(ErrorEdge, AnErrorEndsTheTimerHandlerAndTheNextEventsStillRun)
{
    Timer timer;
    timer.setInterval(50);
    int started = 0;
    int finished = 0;
    timer.onTimer = [&] {
        ++started;
        // Advancing 150 with an interval of 50 fires three times. The first run throws here, so
        // three runs start but two finish.
        if (started == 1)
            throw Error("File not found", 2);
        ++finished;
    };
    timer.setEnabled(true);
    backend.advance(150);

    EXPECT_EQ(started, 3);
    EXPECT_EQ(finished, 2);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(backend.boxes()[0].title, "Projecttest");
    EXPECT_EQ(backend.boxes()[0].text, "File not found.");
}

TEST_F(ErrorEdge, EveryDeliveredEventIsGuarded)
{
    Form* form = nullptr;
    application.createForm(form);
    // Covers the point (5, 5), so that the click event below lands on it.
    auto& picture = form->add<PictureBox>(Rect { 0, 0, 10, 10 }, std::make_unique<Bitmap>(10, 10));
    Timer timer;
    timer.setInterval(10);

    struct Event {
        const char* name;
        std::function<void()> deliver;
        // The error boxes, in the order they open.
        std::vector<std::string> boxes;
    };
    // The order matters: the form is shown before it gets keys and clicks, and close comes last
    // because closing the main form terminates the application.
    const std::vector<Event> events {
        { "show", [&] { form->show(); }, { "failed in show." } },
        // The error box takes the keyboard, which lets go of the key held
        // down: its key-up fails as well, in a box of its own.
        { "key down", [&] { form->keyDown(KeySpace, 0); }, { "failed in key up.", "failed in key down." } },
        { "key up", [&] { form->keyUp(KeySpace, 0); }, { "failed in key up." } },
        { "click", [&] { backend.click(*form, 5, 5); }, { "failed in click." } },
        { "timer", [&] { backend.advance(10); }, { "failed in timer." } },
        { "close", [&] { form->close(); }, { "failed in close." } },
    };
    // Builds a handler without arguments that throws a text naming its event. The key handlers
    // take arguments and so are written out below. The expected boxes end in a full stop that the
    // error box adds.
    const auto fail = [](const char* what) { return [what] { throw Error(std::string("failed in ") + what); }; };
    form->onShow = fail("show");
    form->onKeyDown = [](std::uint16_t, ShiftState) { throw Error("failed in key down"); };
    form->onKeyUp = [](std::uint16_t, ShiftState) { throw Error("failed in key up"); };
    picture.onClick = fail("click");
    timer.onTimer = fail("timer");
    form->onClose = fail("close");
    timer.setEnabled(true);

    for (const auto& event : events) {
        backend.clearBoxes();
        EXPECT_NO_THROW(event.deliver()) << event.name;
        std::vector<std::string> texts;
        for (const auto& box : backend.boxes())
            texts.push_back(box.text);
        EXPECT_EQ(texts, event.boxes) << event.name;
    }
    // The main form's close handler failed, yet the form closed and ended the program.
    EXPECT_TRUE(application.terminated());
}

TEST_F(ErrorEdge, AnyExceptionEndsOnlyItsHandler)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string box;
    };
    // bad_array_new_length derives from bad_alloc and so shares its text. A thrown int carries no
    // message, so its box can name no cause.
    const std::vector<Case> cases {
        { "memory", [] { throw std::bad_alloc(); }, "Not enough memory." },
        { "array too long", [] { throw std::bad_array_new_length(); }, "Not enough memory." },
        { "library error", [] { throw std::out_of_range("vector index"); }, "Unexpected error: vector index." },
        { "anything else", [] { throw 42; }, "Unexpected error." },
    };

    // A timer whose handler fails in each way in turn, and goes on firing.
    Timer timer;
    timer.setInterval(10);
    std::size_t runs = 0;
    timer.onTimer = [&] {
        if (runs < cases.size())
            cases[runs++].fail();
        else
            ++runs;
    };
    timer.setEnabled(true);
    for (const Case& c : cases) {
        backend.clearBoxes();
        EXPECT_NO_THROW(backend.advance(10)) << c.name;
        ASSERT_EQ(backend.boxes().size(), 1u) << c.name;
        EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error) << c.name;
        EXPECT_EQ(backend.boxes()[0].text, c.box) << c.name;
    }
    // One more tick after the failures: the handler now returns normally, so no box may open and
    // the count ends one above the number of cases.
    backend.clearBoxes();
    backend.advance(10);
    EXPECT_EQ(runs, cases.size() + 1);
    EXPECT_TRUE(backend.boxes().empty());
}

TEST_F(ErrorEdge, ABoxThatFailsToShowEndsNoMore)
{
    // Memory so short that even the error box fails: the event still ends quietly.
    backend.whileBoxOpen = [](const HeadlessBackend::Box&) { throw std::bad_alloc(); };
    // Two failures are nested here: the Error opens a box, and the open box throws bad_alloc.
    // Neither may leave deliver.
    EXPECT_NO_THROW(application.deliver([] { throw Error("File not found", 2); }));
    // The box was recorded before its callback threw, and the second failure opens no box of its
    // own.
    EXPECT_EQ(backend.boxes().size(), 1u);
}

struct StopCase {
    const char* text;
    const char* shown;
};

// HeadlessApp is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FullStopRule : public HeadlessApp, public ::testing::WithParamInterface<StopCase> { };

TEST_P(FullStopRule, IsAppendedWhenTheLastCharacterSortsAfterIt)
{
    application.showError(GetParam().text);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, GetParam().shown);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
}

// The last character is compared with '.' by its code, not by its meaning. '/' and '?' sort after
// it and get a stop, giving "Why?.", while '!', ',', '-' and the space sort before it and get
// none. In UTF-8 the Russian word ends in a byte above 127, which has to be compared as unsigned
// to sort after the dot. An empty text has no last character and stays empty.
INSTANTIATE_TEST_SUITE_P(ErrorBox, FullStopRule,
    ::testing::Values(StopCase { "File access denied", "File access denied." },
        StopCase { "I/O error 32", "I/O error 32." },
        StopCase { "Already stopped.", "Already stopped." },
        StopCase { "Why?", "Why?." },
        StopCase { "Slash/", "Slash/." },
        StopCase { "Dash-", "Dash-" },
        StopCase { "Comma,", "Comma," },
        StopCase { "Bang!", "Bang!" },
        StopCase { "Space ", "Space " },
        StopCase { "", "" },
        StopCase { "Ошибка", "Ошибка." }));

TEST_F(ErrorEdge, MessagesAreInformationBoxesWithTheTitle)
{
    // The free function is given no application, yet its box must carry the title of the current
    // one.
    ShowMessage("Hello");
    application.showMessage("Again");
    ASSERT_EQ(backend.boxes().size(), 2u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Information);
    EXPECT_EQ(backend.boxes()[0].title, "Projecttest");
    // An error box would have added a full stop after this last letter; a message is shown as
    // given.
    EXPECT_EQ(backend.boxes()[0].text, "Hello");
    EXPECT_EQ(backend.boxes()[1].text, "Again");
}

} // namespace
