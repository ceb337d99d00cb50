// Idle polling begins with an empty poll, and ends with anything else the program does
// or anything that changes on the screen while it polls.
#include "pc/idle_polling.h"

namespace pc {

bool IdlePolling::timeSpent(std::uint64_t changeCount) {
    const bool afterPoll = pollPending_;
    pollPending_ = false;
    if (!afterPoll) {
        idle_ = false;
    } else if (!idle_) {
        idle_ = true;
        idleChange_ = changeCount;
    } else if (changeCount != idleChange_) {
        idle_ = false;
    }
    return afterPoll;
}

}  // namespace pc
