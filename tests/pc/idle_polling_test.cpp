// Idle polling: an empty poll begins it; work of the program's own or a change on the
// screen ends it.
#include "pc/idle_polling.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

TEST(IdlePollingTest, BeginsWithRepeatedEmptyPollsAndEndsWithWorkOrAChange) {
    // Each step: whether the time spent followed an empty poll, the change count then,
    // and whether the program is idle polling afterwards.
    struct Step {
        bool afterPoll;
        std::uint64_t changeCount;
        bool idle;
    };
    const std::vector<Step> steps = {
        {true, 5, true},    // polls begin: idle from the screen as it is
        {true, 5, true},    // still nothing but polls
        {true, 6, false},   // the screen changed under the polls
        {true, 6, true},    // polling again over the new screen
        {false, 6, false},  // the program did work of its own
        {false, 7, false}, {true, 7, true},
    };
    IdlePolling polling;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].afterPoll)
            polling.pollFoundNothing();
        EXPECT_EQ(polling.timeSpent(steps[i].changeCount), steps[i].afterPoll) << "step " << i;
        EXPECT_EQ(polling.idle(), steps[i].idle) << "step " << i;
    }
}

}  // namespace
}  // namespace pc
