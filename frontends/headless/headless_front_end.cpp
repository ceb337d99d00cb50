// Playing a key script back against the program's polls, in virtual time.
// Typed-ahead keys land the moment the script reaches them; the others wait for a poll.
#include "frontends/headless/headless_front_end.h"

#include <algorithm>

#include "pc/console.h"

namespace headless {

void HeadlessFrontEnd::start(pc::Console& console) {
    advance(console);
}

void HeadlessFrontEnd::timePassed(pc::Console& console) {
    advance(console);
}

void HeadlessFrontEnd::keyboardEmpty(pc::Console& console, bool blocking) {
    advance(console);
    const pc::Microseconds now = console.clock().now();
    if (!scriptDone()) {
        // Either the next key is for this wait, or a {wait} still holds it back.
        if (now >= notBefore_)
            typeNextKey(console);
        return;
    }
    if (blocking) {
        throw pc::InputEnded("key script ran out while the program waited for a key (waitKey)");
    }
    noticeIdlePoll(now);
}

void HeadlessFrontEnd::advance(pc::Console& console) {
    while (!scriptDone()) {
        std::size_t after = next_;
        const KeyStep step = script_.next(after);
        const pc::Microseconds now = console.clock().now();
        if (step.kind == KeyStep::Kind::Wait) {
            notBefore_ = std::max(notBefore_, now) + step.wait;
            next_ = after;
        } else if (now < notBefore_ || step.kind == KeyStep::Kind::TypeOnWait) {
            return;
        } else {
            // A typed-ahead key that finds the buffer full is lost, as on the PC.
            console.keyboard().press(step.key);
            next_ = after;
        }
    }
}

void HeadlessFrontEnd::typeNextKey(pc::Console& console) {
    console.keyboard().press(script_.next(next_).key);
    advance(console);
}

void HeadlessFrontEnd::noticeIdlePoll(pc::Microseconds now) {
    if (!idleSince_ || now - lastIdlePoll_ > kBusyWaitGap)
        idleSince_ = now;
    lastIdlePoll_ = now;
    if (now - *idleSince_ >= kLongestIdlePolling) {
        throw pc::InputEnded("key script ran out while the program waited for a key (pollKey)");
    }
}

}  // namespace headless
