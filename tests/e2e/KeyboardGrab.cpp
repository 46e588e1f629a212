// Takes the keyboard from whichever window has it for a moment, as a
// screenshot key or a launcher does, and lets the keys held go meanwhile: their
// releases come to this program, not to the window that had the keyboard.
//   keyboard-grab [--repeat-held] MILLISECONDS
// With --repeat-held the window that has the keyboard first gets one more
// press of each held key, as the server's auto-repeat sends it, right before
// the grab: it reads the repeat and the loss of the keyboard together. (The
// server cannot be asked for an auto-repeat at a given moment; the press is
// sent as an event of this program's.)
// Prints "grabbed" once the keyboard is its own and "ungrabbed" when it gave it back.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "keyboard-grab: %s\n", what);
    std::exit(1);
}

// Every request sent so far has been handled once this returns.
void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

std::vector<std::uint8_t> heldKeys(xcb_connection_t* connection)
{
    std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!keymap)
        fail("no keymap");
    std::vector<std::uint8_t> held;
    for (unsigned keycode = 8; keycode < 256; ++keycode)
        if (keymap->keys[keycode / 8] & (1u << (keycode % 8)))
            held.push_back(static_cast<std::uint8_t>(keycode));
    return held;
}

void fakeRelease(xcb_connection_t* connection, std::uint8_t keycode)
{
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void sendRepeat(xcb_connection_t* connection, xcb_window_t root, std::uint8_t keycode)
{
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        fail("no window has the keyboard");
    xcb_key_press_event_t press {};
    press.response_type = XCB_KEY_PRESS;
    press.detail = keycode;
    press.root = root;
    press.event = focus->focus;
    press.child = XCB_NONE;
    press.same_screen = 1;
    xcb_send_event(connection, false, focus->focus, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char*>(&press));
}

} // namespace

int main(int argc, char** argv)
{
    bool repeatHeld = false;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--repeat-held") == 0) {
        repeatHeld = true;
        ++arg;
    }
    if (arg + 1 != argc)
        fail("usage: keyboard-grab [--repeat-held] MILLISECONDS");
    const int milliseconds = std::atoi(argv[arg]);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        fail("no X server");
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
    if (!xtest || !xtest->present)
        fail("the X server has no XTEST extension");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    const std::vector<std::uint8_t> held = heldKeys(connection);
    if (repeatHeld)
        for (std::uint8_t keycode : held)
            sendRepeat(connection, root, keycode);
    std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> grab(
        xcb_grab_keyboard_reply(connection,
            xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr),
        &std::free);
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS)
        fail("the keyboard could not be grabbed");
    std::puts("grabbed");
    std::fflush(stdout);

    for (std::uint8_t keycode : held)
        fakeRelease(connection, keycode);
    roundTrip(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));

    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    roundTrip(connection);
    std::puts("ungrabbed");
    xcb_disconnect(connection);
    return 0;
}
