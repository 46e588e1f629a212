// Counts how often a strip of the screen changes: reads the strip from the
// root window as fast as the X server answers, 4 ms apart at least, for a
// number of seconds, and compares each reading's bytes with the one before.
//   screen-changes SECONDS X Y WIDTH HEIGHT
// Prints "changes N reads M seconds S", S being the time the readings took.
// A screenshot tool takes a second a shot and more; this takes a few
// milliseconds a reading, far less than a display's refresh. Each reading
// holds the X server up, from the programs it shows among others: readings
// four times a refresh of 60 Hz see every frame.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "screen-changes: %s\n", what.c_str());
    std::exit(1);
}

long number(const char* text, long low, long high)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
        fail(std::string("'") + text + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

using ImageReply = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>;

ImageReply readStrip(xcb_connection_t* connection, xcb_window_t root, std::int16_t x, std::int16_t y, std::uint16_t width,
    std::uint16_t height)
{
    xcb_generic_error_t* error = nullptr;
    ImageReply reply(xcb_get_image_reply(connection,
                         xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, width, height, ~0u), &error),
        &std::free);
    if (error != nullptr) {
        const int code = error->error_code;
        std::free(error);
        fail("the X server refuses to read the strip (error " + std::to_string(code) + ")");
    }
    if (!reply)
        fail("the connection to the X server is lost");
    return reply;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        fail("usage: screen-changes SECONDS X Y WIDTH HEIGHT");
    const long seconds = number(argv[1], 1, 3600);
    const auto x = static_cast<std::int16_t>(number(argv[2], 0, 32767));
    const auto y = static_cast<std::int16_t>(number(argv[3], 0, 32767));
    const auto width = static_cast<std::uint16_t>(number(argv[4], 1, 32767));
    const auto height = static_cast<std::uint16_t>(number(argv[5], 1, 32767));

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        fail("no X server to connect to");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;

    using Clock = std::chrono::steady_clock;
    constexpr auto ReadingPeriod = std::chrono::milliseconds(4);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(seconds);
    std::vector<std::uint8_t> before;
    long changes = 0;
    long reads = 0;
    Clock::time_point last = start;
    while (last < end) {
        std::this_thread::sleep_until(last + ReadingPeriod);
        const ImageReply reply = readStrip(connection.get(), root, x, y, width, height);
        last = Clock::now();
        const std::uint8_t* bytes = xcb_get_image_data(reply.get());
        const auto length = static_cast<std::size_t>(xcb_get_image_data_length(reply.get()));
        if (reads > 0 && (length != before.size() || std::memcmp(bytes, before.data(), length) != 0))
            ++changes;
        before.assign(bytes, bytes + length);
        ++reads;
    }
    const double took = std::chrono::duration<double>(last - start).count();
    std::printf("changes %ld reads %ld seconds %.3f\n", changes, reads, took);
    return 0;
}
