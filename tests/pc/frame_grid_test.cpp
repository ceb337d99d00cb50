// The 60 Hz frame grid: while the screen animates, frames fall on fixed points whatever
// the lateness of the one before, a change waits for the first point at or after its
// moment, and a frame far behind skips to the point nearest the present; a change after
// stillness goes out at its own moment and starts the grid again.
#include <gtest/gtest.h>

#include "pc/frame_grid.h"

namespace {

using pc::FrameGrid;

TEST(FrameGridTest, PointsStayOnSixtyAHertzWithoutDrift) {
    EXPECT_EQ(FrameGrid::point(1), 16'666);
    EXPECT_EQ(FrameGrid::point(2), 33'333);
    EXPECT_EQ(FrameGrid::point(3), 50'000);
    // An hour on: still exactly 60 points a second.
    EXPECT_EQ(FrameGrid::point(60 * 3600), 3'600'000'000);
}

// The grid while the screen animates: the fixture's grid starts with a frame after
// stillness at point 99, and the frame before the one asked about followed it within a
// frame, at `presentedAt`.
TEST(FrameGridTest, WhileTheScreenAnimatesTheNextFrameIsDueOnTheGrid) {
    const pc::Microseconds p99 = FrameGrid::point(99);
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
        {"a change ahead waits for the point at or after it", p100 + 3'000, p100 + 18'000,
         p100 + 4'000, FrameGrid::point(102)},
        {"a change exactly on a point goes out on it", p100 + 1'000, FrameGrid::point(101),
         p100 + 1'000, FrameGrid::point(101)},
        {"3 ms behind: the frame goes out at once, on its point", p100, p100 + 5'000,
         FrameGrid::point(101) + 3'000, FrameGrid::point(101)},
        {"10 ms behind: skips to the next point", p100, p100 + 5'000,
         FrameGrid::point(101) + 10'000, FrameGrid::point(102)},
    };
    for (const Case& test : cases) {
        FrameGrid grid;
        grid.presented(p99, p99);
        grid.presented(p99 + 6'000, test.presentedAt);
        EXPECT_EQ(grid.due(test.changeMoment, test.now), test.due) << test.name;
    }
}

// A change after a frame or more of stillness: due at its own moment, not at a point.
TEST(FrameGridTest, AChangeAfterStillnessIsDueAtItsOwnMoment) {
    const pc::Microseconds p100 = FrameGrid::point(100);
    struct Case {
        const char* name;
        pc::Microseconds changeMoment;
        pc::Microseconds now;
    };
    const Case cases[] = {
        {"a frame still, then a change", p100 + 16'667, p100 + 16'700},
        {"a second still, then a change early in a frame", p100 + 1'002'000, p100 + 1'002'000},
        {"a change the program made ahead of the wall clock", p100 + 30'000, p100 + 25'000},
        {"a change made a while ago, seen late", p100 + 20'000, p100 + 90'000},
    };
    for (const Case& test : cases) {
        FrameGrid grid;
        grid.presented(p100, p100);
        EXPECT_EQ(grid.due(test.changeMoment, test.now), test.changeMoment) << test.name;
    }
    // The first frame of all has nothing before it.
    EXPECT_EQ(FrameGrid{}.due(1'234'567, 1'234'600), 1'234'567);
}

// A frame that went out at once starts the grid again: an animation that begins after
// stillness keeps a whole frame between its first frames, and its points follow from
// that first frame without drift.
TEST(FrameGridTest, AFrameAfterStillnessStartsTheGrid) {
    const pc::Microseconds first = FrameGrid::point(100) + 7'123;
    FrameGrid grid;
    grid.presented(FrameGrid::point(40), FrameGrid::point(40));
    grid.presented(first - 300, first);
    EXPECT_EQ(grid.due(first + 2'000, first + 2'500), first + FrameGrid::point(1));
    grid.presented(first + 2'000, first + FrameGrid::point(1) + 1'500);
    EXPECT_EQ(grid.due(first + 20'000, first + 21'000), first + FrameGrid::point(2));
    grid.presented(first + 20'000, first + FrameGrid::point(2) - 100);
    EXPECT_EQ(grid.due(first + 40'000, first + 40'000), first + FrameGrid::point(3));
}

}  // namespace
