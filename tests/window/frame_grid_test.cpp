// The 60 Hz frame grid: frames fall on fixed points whatever the lateness of the one
// before, a change waits for the first point at or after its moment, and a frame far
// behind skips to the point nearest the present.
#include <gtest/gtest.h>

#include "frontends/window/frame_grid.h"

namespace {

using window::FrameGrid;

TEST(FrameGridTest, PointsStayOnSixtyAHertzWithoutDrift) {
    EXPECT_EQ(FrameGrid::point(1), 16'666);
    EXPECT_EQ(FrameGrid::point(2), 33'333);
    EXPECT_EQ(FrameGrid::point(3), 50'000);
    // An hour on: still exactly 60 points a second.
    EXPECT_EQ(FrameGrid::point(60 * 3600), 3'600'000'000);
}

TEST(FrameGridTest, TheNextFrameIsDueOnTheGridWhateverTheLastOnesLateness) {
    const pc::Microseconds p100 = FrameGrid::point(100);
    struct Case {
        const char* name;
        pc::Microseconds presentedAt;
        pc::Microseconds changeMoment;
        pc::Microseconds now;
        pc::Microseconds due;
    };
    const Case cases[] = {
        {"on time", p100, p100 + 5'000, p100 + 1'000, FrameGrid::point(101)},
        {"the last frame 3 ms late: no drift", p100 + 3'000, p100 + 5'000, p100 + 4'000,
         FrameGrid::point(101)},
        {"the last frame a little early", p100 - 150, p100 + 5'000, p100, FrameGrid::point(101)},
        {"a change ahead waits for the point at or after it", p100, p100 + 20'000, p100 + 1'000,
         FrameGrid::point(102)},
        {"a change exactly on a point goes out on it", p100, FrameGrid::point(103), p100,
         FrameGrid::point(103)},
        {"3 ms behind: the frame goes out at once, on its point", p100, p100 + 5'000,
         FrameGrid::point(101) + 3'000, FrameGrid::point(101)},
        {"10 ms behind: skips to the next point", p100, p100 + 5'000,
         FrameGrid::point(101) + 10'000, FrameGrid::point(102)},
        {"a second of stillness, then a change early in a frame", p100, p100 + 1'002'000,
         p100 + 1'002'000, FrameGrid::point(161)},
    };
    for (const Case& test : cases) {
        FrameGrid grid;
        grid.presented(test.presentedAt);
        EXPECT_EQ(grid.due(test.changeMoment, test.now), test.due) << test.name;
    }
}

}  // namespace
