#pragma once

#include <cstdint>

namespace platform {

class Canvas;

// Who a picture is, from one frame to the next: the same object drawn again
// by a later tick carries the same identity, so that a frame shown between
// two ticks can place it between its two places. Group 0 is no one: such a
// drawing is shown where its tick put it. A picture that repeats every
// `repeat` pixels across (a tiled background) moves by the shortest way
// round its period. Objects that hold one slot in turn (the shots of a pool)
// differ by `occupant`: a slot's next object is another picture, however near
// the one before it appears.
struct PictureId {
    std::uint32_t group = 0;
    std::int32_t index = 0;
    std::int32_t repeat = 0;
    std::uint32_t occupant = 0;

    bool named() const { return group != 0; }
    friend bool operator==(const PictureId&, const PictureId&) = default;
};

// Names what is drawn on `canvas` while it lasts; the name before comes back after.
class PictureScope {
public:
    PictureScope(Canvas& canvas, PictureId id);
    ~PictureScope();
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;

private:
    Canvas& m_canvas;
    PictureId m_before;
};

} // namespace platform
