/*
 * Keeps the newest drawing of a window and redraws it with its named pictures shifted along their
 * last move. newFrame turns the previous placements into a sorted lookup, stores the new drawing
 * and has findMoves match the two by name. The caller then asks phase for a fraction of the move
 * and hands it to compose, which scales each move by it and paints band by band. Placements, moves
 * and offsets are parallel arrays indexed by drawing. The phase last composed is remembered, which
 * lets moving and newestPending tell whether the window is out of date.
 */
#include "platform/drawing/Motion.h"

#include "platform/drawing/DeferredDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace platform {

namespace {

bool before(const PictureId& a, const PictureId& b)
{
    return std::tie(a.group, a.index, a.repeat, a.occupant) < std::tie(b.group, b.index, b.repeat, b.occupant);
}

// The move of a picture that repeats every `period` pixels, the shortest way round.
std::int64_t shortestRound(std::int64_t move, std::int64_t period)
{
    // The remainder keeps the sign of the move, so a period is added to bring it into 0 to period
    // - 1. With a period of 640, a move of -630 becomes 10, and 630 becomes -10 on the next line.
    std::int64_t rest = ((move % period) + period) % period;
    return rest > period / 2 ? rest - period : rest;
}

// Whole periods that bring a repeating picture moved to `placed` back over
// all of `covered`, which it covered unmoved.
std::int64_t backOver(const ClipRect& placed, const ClipRect& covered, std::int64_t period)
{
    // Rounded up to whole periods so that no gap stays: with a period of 64, an edge 10 pixels
    // inside the covered area goes back by 64.
    if (placed.left > covered.left)
        return -((placed.left - covered.left + period - 1) / period) * period;
    if (placed.right < covered.right)
        return ((covered.right - placed.right + period - 1) / period) * period;
    return 0;
}

} // namespace

Motion::Motion(MotionMode mode)
    : m_mode(mode)
{
}

void Motion::newFrame(const DrawList& frame, const ClipRect& area, std::int64_t now)
{
    // When this is false m_before stays empty, so no picture gets a move.
    const bool continues = m_shown && now - m_time <= LongestGap && area.left == m_area.left && area.top == m_area.top
        && area.right == m_area.right && area.bottom == m_area.bottom;
    m_before.clear();
    if (continues) {
        // m_placements still holds the previous frame here; it must be read before the new
        // placements overwrite it.
        for (const DrawList::Placement& placement : m_placements)
            if (placement.id.named())
                m_before.push_back({ placement.id, placement.x, placement.y });
        std::stable_sort(m_before.begin(), m_before.end(), [](const Named& a, const Named& b) { return before(a.id, b.id); });
        // At least 1, because phase divides by it.
        m_interval = std::max<std::int64_t>(now - m_time, 1);
    }
    m_frame = frame;
    m_area = area;
    m_time = now;
    m_shown = true;
    m_frame.placements(m_placements);
    findMoves();
    m_composedPhase.reset();
}

void Motion::findMoves()
{
    m_moves.assign(m_placements.size(), {});
    m_anyMove = false;
    auto byId = [](const Named& named, const PictureId& id) { return before(named.id, id); };
    for (std::size_t i = 0; i < m_placements.size(); ++i) {
        const DrawList::Placement& now = m_placements[i];
        if (!now.id.named())
            continue;
        const auto found = std::lower_bound(m_before.begin(), m_before.end(), now.id, byId);
        if (found == m_before.end() || !(found->id == now.id))
            continue;
        // Sorting put equal names next to each other, so looking at one neighbour is enough.
        const bool twice = found + 1 != m_before.end() && found[1].id == now.id;
        const bool twiceNow = std::count_if(m_placements.begin(), m_placements.end(),
                                  [&](const DrawList::Placement& p) { return p.id == now.id; })
            > 1;
        if (twice || twiceNow)
            continue;
        std::int64_t dx = std::int64_t { now.x } - found->x;
        const std::int64_t dy = std::int64_t { now.y } - found->y;
        // Done before the length test, so that a wrapped jump counts by its short way round.
        if (now.id.repeat > 0)
            dx = shortestRound(dx, now.id.repeat);
        if (std::abs(dx) > LongestMove || std::abs(dy) > LongestMove)
            continue;
        m_moves[i] = { dx, dy };
        m_anyMove = m_anyMove || dx != 0 || dy != 0;
    }
}

void Motion::interrupt() { m_shown = false; }

double Motion::phase(std::int64_t now) const
{
    // Clamped, so a late next frame leaves the pictures at the end of their move. A quarter of the
    // interval in, Smooth gives -0.75 and Predicted 0.25.
    const double done = std::clamp(static_cast<double>(now - m_time) / static_cast<double>(m_interval), 0.0, 1.0);
    switch (m_mode) {
    case MotionMode::Smooth:
        return done - 1.0;
    case MotionMode::Predicted:
        return done;
    case MotionMode::Tick:
        break;
    }
    return 0.0;
}

bool Motion::moving(std::int64_t now) const
{
    // Turns false once the clamped phase stops changing after the last compose.
    return m_shown && (!m_composedPhase || (m_anyMove && phase(now) != *m_composedPhase));
}

bool Motion::newestPending() const
{
    return m_shown && (!m_composedPhase || (m_anyMove && *m_composedPhase != 0.0));
}

DrawList::Offset Motion::offsetAt(std::size_t item, double phase) const
{
    const DrawList::Offset move = m_moves[item];
    DrawList::Offset offset { std::llround(phase * static_cast<double>(move.dx)), std::llround(phase * static_cast<double>(move.dy)) };
    const DrawList::Placement& placement = m_placements[item];
    if (placement.id.repeat > 0 && offset.dx != 0) {
        // Only the part inside the area has to stay covered.
        const ClipRect covered = placement.bounds.intersect(m_area);
        offset.dx += backOver(placement.bounds.moved(offset.dx, 0), covered, placement.id.repeat);
    }
    return offset;
}

ClipRect Motion::compose(Bitmap& window, double phase)
{
    const ClipRect written = m_area.intersect({ 0, 0, window.width(), window.height() });
    if (!m_shown || written.empty())
        return {};
    m_offsets.resize(m_moves.size());
    for (std::size_t i = 0; i < m_moves.size(); ++i)
        m_offsets[i] = offsetAt(i, phase);
    m_composedPhase = phase;

    // A band at a time, each copied to the window while still in the cache.
    constexpr std::int64_t BandRows = DeferredDrawing::BandRows;
    if (m_band.width() < written.right)
        m_band.setSize(static_cast<int>(written.right), static_cast<int>(BandRows));
    for (std::int64_t top = written.top; top < written.bottom; top += BandRows) {
        const ClipRect band = written.intersect({ written.left, top, written.right, top + BandRows });
        // Window row top is row 0 of the band, while columns keep their window positions.
        m_frame.drawMoved(m_band, band, top, m_offsets);
        for (auto y = band.top; y < band.bottom; ++y)
            std::memcpy(window.row(static_cast<int>(y)) + band.left, m_band.row(static_cast<int>(y - top)) + band.left,
                static_cast<std::size_t>(band.width()) * sizeof(Pixel));
    }
    return written;
}

} // namespace platform
