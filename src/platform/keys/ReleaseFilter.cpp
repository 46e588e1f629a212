/*
 * Sorts key releases into real ones and halves of auto-repeats by matching each against the server
 * event that follows it. The server side keeps at most one undecided release, and its next event
 * turns that into a stored verdict. The window side looks its own releases up by keycode and time,
 * so the server calls for an event must come before the window's.
 */
#include "platform/keys/ReleaseFilter.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::size_t verdictsKept = 64;
}

void ReleaseFilter::decide(bool autoRepeat)
{
    if (!m_undecided)
        return;
    m_verdicts.push_back({ *m_undecided, autoRepeat });
    if (m_verdicts.size() > verdictsKept)
        m_verdicts.pop_front();
    m_undecided.reset();
}

void ReleaseFilter::serverPress(std::uint32_t keycode, std::uint32_t time)
{
    // With keycode 38 released at 1000, a press of 38 at 1000 makes it an auto-repeat; a press at
    // 1005 or of another key makes it real.
    decide(m_undecided == KeyAt { keycode, time });
}

void ReleaseFilter::serverRelease(std::uint32_t keycode, std::uint32_t time)
{
    // Settles the earlier release before its slot is overwritten: one followed by another release
    // is real.
    decide(false);
    m_undecided = KeyAt { keycode, time };
}

void ReleaseFilter::serverOther()
{
    decide(false);
}

ReleaseFilter::Decision ReleaseFilter::decisionFor(const KeyAt& release) const
{
    if (m_undecided == release)
        return Decision::Hold;
    // Searched from the newest, so a repeated keycode and time finds its latest verdict.
    auto found = std::find_if(m_verdicts.rbegin(), m_verdicts.rend(),
        [&](const Verdict& verdict) { return verdict.release == release; });
    // A release the server side never saw is not half of an auto-repeat.
    if (found == m_verdicts.rend() || !found->autoRepeat)
        return Decision::Deliver;
    return Decision::Drop;
}

ReleaseFilter::Decision ReleaseFilter::windowRelease(std::uint32_t keycode, std::uint32_t time)
{
    const KeyAt release { keycode, time };
    const Decision decision = decisionFor(release);
    if (decision == Decision::Hold)
        m_held = release;
    return decision;
}

std::optional<ReleaseFilter::Decision> ReleaseFilter::settleHeld(bool anotherKeyArrived)
{
    if (!m_held)
        return std::nullopt;
    // Looked up again, as the server may have decided the release since it was held.
    Decision decision = decisionFor(*m_held);
    if (decision == Decision::Hold) {
        if (!anotherKeyArrived)
            return decision;
        // Keys must reach the game in their order; a release that cannot be
        // told apart goes first.
        decision = Decision::Deliver;
    }
    m_held.reset();
    return decision;
}

} // namespace platform
