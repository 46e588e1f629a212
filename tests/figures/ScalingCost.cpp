// What showing one 1300 x 800 frame costs the game and the X server together,
// in each way a frame can reach a screen-filling window: unscaled, scaled by
// the server's RENDER extension (nearest for a whole-number scale, bilinear
// for fit), or scaled here into a screen-sized shared buffer that the server
// then copies. Run on the X server named by DISPLAY, whose process id is the
// first argument. Prints one line per way: CPU per frame of this process and
// of the server, each as multiples of one plain 1300 x 800 memcpy, and their
// sum per screen pixel shown as a multiple of the unscaled way's.

#include "platform/drawing/FrameMapping.h"

#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::FrameMapping;
using platform::Rect;
using platform::Scaling;

constexpr int FrameWidth = 1300;
constexpr int FrameHeight = 800;

// CPU time, not wall time: what this process spends asleep in sync(), waiting for the server, is
// not counted.
double processMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The kernel counts in clock ticks. At 100 ticks a second one tick is 10,000 us, so a difference
// means something only over many frames: spread over 200 of them, a tick is still 50 us each. Work
// the server does for other clients is counted too.
double serverMicroseconds(int pid)
{
    // The command's name may itself hold spaces and parentheses, so fields are counted from the
    // last closing parenthesis; two characters on, the first field after it begins.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // Fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    std::size_t at = text.rfind(')') + 2;
    double utime = 0, stime = 0;
    for (int field = 1; field <= 13; ++field) {
        std::size_t end = text.find(' ', at);
        if (field == 12)
            utime = std::stod(text.substr(at, end - at));
        if (field == 13)
            stime = std::stod(text.substr(at, end - at));
        at = end + 1;
    }
    return (utime + stime) * 1e6 / double(sysconf(_SC_CLK_TCK));
}

// The median of 21 batches of 20 copies each, so a few disturbed batches do not move the yardstick
// that every figure is divided by.
double memcpyMicroseconds()
{
    std::vector<std::uint32_t> from(FrameWidth * FrameHeight, 0xFF102030u), to(from.size());
    std::vector<double> times;
    for (int batch = 0; batch < 21; ++batch) {
        const double begin = processMicroseconds();
        for (int i = 0; i < 20; ++i) {
            // The source changes before each copy, and the empty asm below claims to read the
            // result; otherwise the compiler could drop copies whose outcome nobody uses.
            from[std::size_t(i)] ^= 1u;
            std::memcpy(to.data(), from.data(), from.size() * 4);
            asm volatile("" : : "r"(to.data()) : "memory");
        }
        times.push_back((processMicroseconds() - begin) / 20);
    }
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10];
}

// One piece of memory under two names: pixels is where this process writes it, segment is the id
// by which the server reads it. Pixels written here need no sending.
struct Shared {
    std::uint32_t* pixels;
    std::uint32_t segment;
};

// Four bytes a pixel. xcb closes the descriptor once it has passed it to the server, so it is not
// closed here; the mapping outlives it and stays until the process ends.
Shared sharedBuffer(xcb_connection_t* c, std::size_t pixels)
{
    const int fd = memfd_create("figure", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(pixels * 4)) != 0)
        std::exit(1);
    void* memory = mmap(nullptr, pixels * 4, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const std::uint32_t segment = xcb_generate_id(c);
    xcb_shm_attach_fd(c, segment, fd, 0);
    return { static_cast<std::uint32_t*>(memory), segment };
}

// The server handles a connection's requests in order, so the reply to this cheap question means
// that everything sent before it has been dealt with.
void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// Whole-number scale: each pixel repeated across, each row copied down. The
// scale is a constant of each instance, so the compiler vectorises the
// repeat (for 2: one 64-bit pair of pixels per source pixel).
template<int Scale>
void scaleNearestBy(const std::uint32_t* from, std::uint32_t* to, int toStride, const Rect& t)
{
    // The stride counts pixels, not bytes, and nothing is clipped, so the scaled frame must fit in
    // the buffer. With Scale 2 and t.top 5, source row 3 is written to row 5 + 3 * 2 = 11 and then
    // copied to row 12.
    for (int y = 0; y < FrameHeight; ++y) {
        std::uint32_t* __restrict row = to + std::size_t(t.top + y * Scale) * std::size_t(toStride) + t.left;
        const std::uint32_t* __restrict source = from + std::size_t(y) * FrameWidth;
        if constexpr (Scale == 1) {
            std::memcpy(row, source, FrameWidth * 4);
        } else {
            for (int x = 0; x < FrameWidth; ++x)
                for (int k = 0; k < Scale; ++k)
                    row[x * Scale + k] = source[x];
        }
        // The finished row is copied down, so the repeat across runs once per source row whatever
        // the scale.
        for (int k = 1; k < Scale; ++k)
            std::memcpy(row + std::size_t(k) * std::size_t(toStride), row, std::size_t(FrameWidth * Scale) * 4);
    }
}

// Picks the instance for a scale that is known only at run time.
void scaleNearest(const std::uint32_t* from, std::uint32_t* to, int toStride, const Rect& t, int scale)
{
    switch (scale) {
    case 1: scaleNearestBy<1>(from, to, toStride, t); break;
    case 2: scaleNearestBy<2>(from, to, toStride, t); break;
    case 3: scaleNearestBy<3>(from, to, toStride, t); break;
    default: scaleNearestBy<4>(from, to, toStride, t); break;
    }
}

// Bilinear, in two passes with weights out of 256: rows blended down into one
// line (the compiler's vector code), then that line stretched across, the
// red-blue and the green-alpha halves of each pixel blended at once.
void scaleBilinear(const std::uint32_t* from, std::uint32_t* to, int toStride, const Rect& t)
{
    const int width = t.right - t.left, height = t.bottom - t.top;
    // Kept between calls so that, after the first frame of a size, no allocation is measured. They
    // are shared, so two threads must not scale at once.
    static std::vector<std::uint32_t> line;
    static std::vector<int> column;
    static std::vector<std::uint32_t> across;
    line.resize(std::size_t(FrameWidth) + 1);
    column.resize(std::size_t(width));
    across.resize(std::size_t(width));
    // Pixel centres are matched, not left edges. At a width of 1950, x = 1 gives 1.5 * 1300 / 1950
    // - 0.5 = 0.5: column 0 with a weight of 128 for its right neighbour. At x = 0 the result is
    // negative and is raised to 0.
    for (int x = 0; x < width; ++x) {
        const double s = std::max(0.0, (x + 0.5) * FrameWidth / width - 0.5);
        // Stops one short of the last column, because the blend also reads the column after this
        // one.
        column[std::size_t(x)] = std::min(int(s), FrameWidth - 2);
        across[std::size_t(x)] = std::uint32_t(std::lround((s - column[std::size_t(x)]) * 256));
    }
    for (int y = 0; y < height; ++y) {
        // The same matching of centres for rows; y0 stops at the last row but one because b is the
        // row below it.
        const double s = std::max(0.0, (y + 0.5) * FrameHeight / height - 0.5);
        const int y0 = std::min(int(s), FrameHeight - 2);
        const std::uint32_t down = std::uint32_t(std::lround((s - y0) * 256));
        const auto* __restrict a = reinterpret_cast<const std::uint8_t*>(from + std::size_t(y0) * FrameWidth);
        const auto* __restrict b = a + FrameWidth * 4;
        auto* __restrict blended = reinterpret_cast<std::uint8_t*>(line.data());
        // Works byte by byte, so channels need no unpacking: 100 over 200 with down = 64 gives
        // (100 * 192 + 200 * 64) >> 8 = 125.
        for (int i = 0; i < FrameWidth * 4; ++i)
            blended[i] = std::uint8_t((a[i] * (256 - down) + b[i] * down) >> 8);
        std::uint32_t* __restrict row = to + std::size_t(t.top + y) * std::size_t(toStride) + t.left;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = line[std::size_t(column[std::size_t(x)])], q = line[std::size_t(column[std::size_t(x)]) + 1];
            const std::uint32_t w = across[std::size_t(x)], v = 256 - w;
            // The mask leaves an empty byte above red and above blue, which gives each product
            // room: 255 * 256 = 65280 still fits in 16 bits.
            const std::uint32_t redBlue = (((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
            // Green and alpha are moved down to get the same gaps. Their products then already
            // stand 8 bits up, where these channels belong, so a mask replaces the shift.
            const std::uint32_t greenAlpha = ((((p >> 8) & 0xFF00FFu) * v + ((q >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
            row[x] = redBlue | greenAlpha;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: scaling_cost SERVER-PID [FRAMES]\n");
        return 2;
    }
    const int serverPid = std::atoi(argv[1]);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int sw = screen->width_in_pixels, sh = screen->height_in_pixels;

    const std::uint32_t window = xcb_generate_id(c);
    // The values follow the order of the mask's bits, background first. The 1 is
    // override-redirect: a window manager neither moves nor frames the window.
    const std::uint32_t values[] = { screen->black_pixel, 1 };
    xcb_create_window(c, 24, window, screen->root, 0, 0, std::uint16_t(sw), std::uint16_t(sh), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, window);
    const std::uint32_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);

    // This one segment feeds all the ways: put directly, read by RENDER through a pixmap, or read
    // by the scalers here, which write into big.
    const Shared frame = sharedBuffer(c, std::size_t(FrameWidth) * FrameHeight);
    const Shared big = sharedBuffer(c, std::size_t(sw) * std::size_t(sh));
    for (int i = 0; i < FrameWidth * FrameHeight; ++i)
        frame.pixels[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);

    // RENDER: the frame's segment as a pixmap, scaled onto the window.
    xcb_render_pictformat_t format = 0;
    // Looks up the picture format of the root's visual. The window is created with that visual,
    // and the pixmap has the same depth, so both pictures use it.
    auto* formats = xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr);
    for (auto s = xcb_render_query_pict_formats_screens_iterator(formats); s.rem; xcb_render_pictscreen_next(&s))
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d))
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem; xcb_render_pictvisual_next(&v))
                if (v.data->visual == screen->root_visual)
                    format = v.data->format;
    std::free(formats);
    const std::uint32_t pixmap = xcb_generate_id(c);
    // The pixmap lies on the shared segment itself, so a pixel written to the frame is in the
    // pixmap without an upload.
    xcb_shm_create_pixmap(c, pixmap, window, FrameWidth, FrameHeight, 24, frame.segment, 0);
    const std::uint32_t source = xcb_generate_id(c), target = xcb_generate_id(c);
    // Bilinear samples beyond the frame's edge take the edge pixel; without a repeat they would
    // blend with transparent black.
    const std::uint32_t pad = XCB_RENDER_REPEAT_PAD;
    xcb_render_create_picture(c, source, pixmap, format, XCB_RENDER_CP_REPEAT, &pad);
    xcb_render_create_picture(c, target, window, format, 0, nullptr);
    sync(c);

    // From here on the plain name memcpy means this number, the divisor of the costs below.
    const double memcpy = memcpyMicroseconds();
    struct Way {
        const char* name;
        Scaling scaling;
        bool render;
    };
    // The unscaled way must stay first: its cost per pixel is what each row's last column is
    // divided by.
    const Way ways[] = {
        { "none (put, unscaled)", Scaling::None, false },
        { "integer, RENDER nearest", Scaling::Integer, true },
        { "integer, own scaler", Scaling::Integer, false },
        { "fit, RENDER bilinear", Scaling::Fit, true },
        { "fit, own scaler", Scaling::Fit, false },
    };
    std::printf("screen %dx%d, %d frames a way, one 1300 x 800 memcpy = %.1f us\n", sw, sh, frames, memcpy);
    std::printf("%-26s %7s %9s %9s %9s %14s\n", "way", "shown", "game", "server", "together", "per pixel/none");
    double nonePerPixel = 0;
    for (const Way& way : ways) {
        const FrameMapping mapping(way.scaling, { FrameWidth, FrameHeight }, { sw, sh });
        const Rect t = way.scaling == Scaling::None ? Rect { 0, 0, FrameWidth, FrameHeight } : mapping.target();
        // Only what lands on the screen counts as shown: on a screen 1280 wide, the unscaled frame
        // counts 1280 columns, not 1300.
        const int shownWidth = std::min(t.right, sw) - std::max(t.left, 0);
        const int shownHeight = std::min(t.bottom, sh) - std::max(t.top, 0);
        if (way.render) {
            // RENDER's transform leads from the target back to the source, so it holds the inverse
            // of the scale. Shown 2600 wide, the frame gives 1300 / 2600 = 0.5, which is 32768 in
            // 16.16 fixed point; the last 65536 is 1.0.
            const double across = double(FrameWidth) / (t.right - t.left), down = double(FrameHeight) / (t.bottom - t.top);
            const xcb_render_transform_t transform { xcb_render_fixed_t(std::lround(across * 65536)), 0, 0, 0,
                xcb_render_fixed_t(std::lround(down * 65536)), 0, 0, 0, 65536 };
            xcb_render_set_picture_transform(c, source, transform);
            const char* filter = mapping.smooth() ? "bilinear" : "nearest";
            xcb_render_set_picture_filter(c, source, std::uint16_t(std::strlen(filter)), filter, 0, nullptr);
        }
        // Lets the server finish the setup and the previous way's work before the clocks are read.
        sync(c);
        const double gameBefore = processMicroseconds(), serverBefore = serverMicroseconds(serverPid);
        for (int f = 0; f < frames; ++f) {
            // A new frame: the game has written its pixels.
            frame.pixels[f % (FrameWidth * FrameHeight)] ^= 0x10101u;
            if (way.scaling == Scaling::None) {
                xcb_shm_put_image(c, window, gc, FrameWidth, FrameHeight, 0, 0, FrameWidth, FrameHeight, 0, 0, 24,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, frame.segment, 0);
            } else if (way.render) {
                xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, source, 0, target, 0, 0, 0, 0, std::int16_t(t.left),
                    std::int16_t(t.top), std::uint16_t(t.right - t.left), std::uint16_t(t.bottom - t.top));
            } else {
                const int scale = (t.right - t.left) / FrameWidth;
                if (way.scaling == Scaling::Integer)
                    scaleNearest(frame.pixels, big.pixels, sw, t, scale);
                else
                    scaleBilinear(frame.pixels, big.pixels, sw, t);
                // The full buffer size tells the server the row length, but only the target's
                // rectangle is copied, to the same place it has in the buffer. The borders around
                // it cost nothing.
                xcb_shm_put_image(c, window, gc, std::uint16_t(sw), std::uint16_t(sh), std::uint16_t(t.left),
                    std::uint16_t(t.top), std::uint16_t(t.right - t.left), std::uint16_t(t.bottom - t.top),
                    std::int16_t(t.left), std::int16_t(t.top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, big.segment, 0);
            }
            // Waits after each frame, so the server's work falls inside the measured span and the
            // next frame does not overwrite pixels still to be read.
            sync(c);
        }
        const double game = (processMicroseconds() - gameBefore) / frames / memcpy;
        const double server = (serverMicroseconds(serverPid) - serverBefore) / frames / memcpy;
        const double pixels = double(shownWidth) * shownHeight;
        // If a way costs 8 memcpys for four times the frame's pixels and the unscaled one 2 for
        // one frame's, both come to 2 per frame's worth of pixels, and the last column prints
        // 1.00x.
        const double perPixel = (game + server) / pixels;
        if (way.scaling == Scaling::None)
            nonePerPixel = perPixel;
        std::printf("%-26s %6.2fx %8.2fx %8.2fx %8.2fx %13.2fx\n", way.name, pixels / (FrameWidth * FrameHeight), game,
            server, game + server, perPixel / nonePerPixel);
    }
    // Closing the connection makes the server release the window, the pictures and its hold on
    // both segments.
    xcb_disconnect(c);
    return 0;
}
