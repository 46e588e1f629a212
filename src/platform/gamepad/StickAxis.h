#pragma once

namespace platform {

// Where one axis of a stick (or a trigger) points, read from its position
// -32768..32767: it points once it is beyond a quarter of its travel, and
// stops pointing only once it is back within a fifth, so that a stick resting
// near the edge of the dead zone does not chatter.
class StickAxis {
public:
    enum Side {
        Negative = -1,
        Centre = 0,
        Positive = 1,
    };

    static constexpr int PointsBeyond = 32768 / 4;
    static constexpr int CentredWithin = 32768 / 5;

    // Takes the axis's new position; returns where it points now.
    Side move(int position);
    Side side() const { return m_side; }

private:
    Side m_side = Centre;
};

} // namespace platform
