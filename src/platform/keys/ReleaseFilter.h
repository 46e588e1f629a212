#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

// Tells a held key's auto-repeat releases from real ones where the X server
// sends both. The server makes each auto-repeat as a release and a press of
// the same key with the same time stamp, one right after the other; so a
// release is known for what it is once the next event from the server has
// been seen.
//
// Two streams meet here. The server's events arrive first, in their order
// (serverPress, serverRelease, serverOther); the same key events reach the
// window later, and the window asks what to do with each release.
class ReleaseFilter {
public:
    enum class Decision {
        Deliver, // a real release
        Drop, // the first half of an auto-repeat
        Hold, // not known yet: wait for the next event from the server
    };

    void serverPress(std::uint32_t keycode, std::uint32_t time);
    void serverRelease(std::uint32_t keycode, std::uint32_t time);
    void serverOther();

    // Whether the last release from the server still waits for the event after it.
    bool undecided() const { return m_undecided.has_value(); }

    // A release reaching the window. Deliver or Drop settle it; Hold keeps it
    // until settleHeld says otherwise.
    Decision windowRelease(std::uint32_t keycode, std::uint32_t time);

    // What became of the held release, if any: Hold while the server has not
    // shown more; with `anotherKeyArrived` the window has seen a later key
    // event, which can only come after the server showed the one that decides.
    std::optional<Decision> settleHeld(bool anotherKeyArrived = false);

private:
    struct KeyAt {
        std::uint32_t keycode;
        std::uint32_t time;
        bool operator==(const KeyAt&) const = default;
    };
    struct Verdict {
        KeyAt release;
        bool autoRepeat;
    };

    void decide(bool autoRepeat);
    Decision decisionFor(const KeyAt& release) const;

    std::optional<KeyAt> m_undecided;
    // The latest decided releases; the window is never far behind the server.
    std::deque<Verdict> m_verdicts;
    std::optional<KeyAt> m_held;
};

} // namespace platform
