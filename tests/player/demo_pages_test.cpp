// The demo course's pages as a learner sees them, read from the screen dump of a preview
// of each step: the drawings leave no stray pixels where their modules place them, and
// the text counts what the next page shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::demoPackage;
using course::testing::playArguments;
using course::testing::readFile;
using course::testing::runCourse;
using course::testing::ScratchFolder;

constexpr int kWidth = 320;

// The graphics screen a preview of `step` leaves when `keys` run out, as colour numbers.
class DemoPage {
  public:
    DemoPage(const std::string& step, const std::string& keys) {
        std::vector<std::string> arguments =
            playArguments(demoPackage(), folder_.path() / "saves", keys);
        const fs::path dump = folder_.path() / "screen.dump";
        const fs::path text = folder_.path() / "screen.txt";
        arguments.insert(arguments.end(),
                         {"--step", step, "--dump", dump.string(), "--screen-text", text.string()});
        const CourseResult result = runCourse(arguments, folder_.path());
        EXPECT_EQ(result.status, 3) << result.err;
        pixels_ = readFile(dump);
        text_ = readFile(text);
        EXPECT_EQ(pixels_.size(), 64000u) << step << " is not on the graphics screen";
    }

    int at(int x, int y) const {
        return static_cast<unsigned char>(pixels_.at(static_cast<std::size_t>(y * kWidth + x)));
    }
    // The pixels of colours 1 to 3 in the rectangle, as "(x, y)" texts.
    std::vector<std::string> drawnIn(int x1, int y1, int x2, int y2) const {
        std::vector<std::string> drawn;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                if (at(x, y) != 0)
                    drawn.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
            }
        }
        return drawn;
    }
    const std::string& text() const { return text_; }

  private:
    ScratchFolder folder_;
    std::string pixels_;
    std::string text_;
};

// The course logo at (4, 1): between "CP" (rows 6-21) and "PLANNING" (rows 25-32) the
// badge's sales line is cleared away, all of it.
TEST(DemoPages, TheLogoHasNothingBetweenCpAndPlanning) {
    const DemoPage page("t1.page", "");
    EXPECT_THAT(page.drawnIn(8, 22, 79, 24), ::testing::IsEmpty());
    EXPECT_FALSE(page.drawnIn(12, 25, 79, 32).empty());
}

// After the pen animation over the words: nothing of the pen is left above the words
// (row 134), and the bold letters of FEATURES (from x 100, 9 pixels a letter) stand
// apart, each followed by an empty column; left of x 160, where the pen stays.
TEST(DemoPages, ThePenLeavesTheWordsCleanAndTheirLettersApart) {
    const DemoPage page("t4.words", "");
    EXPECT_THAT(page.drawnIn(96, 134, 159, 134), ::testing::IsEmpty());
    for (int letter = 0; letter < 6; ++letter) {
        const int gap = 100 + 9 * letter + 8;
        EXPECT_THAT(page.drawnIn(gap, 136, gap, 143), ::testing::IsEmpty())
            << "after letter " << letter + 1 << " of FEATURES";
    }
}

// The pen over the benefits keeps the lower part of the page before it: that page
// leaves nothing there, not even a stub of its frame.
TEST(DemoPages, TheBenefitsPageKeepsNoStubOfThePageBefore) {
    const DemoPage page("t4.bridge", " ");
    EXPECT_THAT(page.text(), HasSubstr("Benefits sell!"));
    EXPECT_THAT(page.drawnIn(0, 143, 150, 199), ::testing::IsEmpty());
}

// The spotlights of the showcase shine: below each lamp (rows 9-38 of the picture at
// (0, 0) and at (0, 135)) its beam stands once the animation is over.
TEST(DemoPages, BothSpotlightsShowTheirBeams) {
    const DemoPage page("t4.showcase", "  ");
    EXPECT_GT(page.drawnIn(20, 12, 44, 36).size(), 100u);
    EXPECT_GT(page.drawnIn(20, 147, 44, 171).size(), 100u);
}

// Lesson 1 promises the five facts the next page lists, one bullet each.
TEST(DemoPages, LessonOneListsTheFiveFactsOfTheNextPage) {
    const DemoPage lesson("t1.page", "");
    EXPECT_THAT(lesson.text(), HasSubstr("learn the five"));
    int bullets = 0;
    // Below the logo, which reaches row 6.
    for (int row = 7; row <= 25; ++row)
        bullets += lesson.at(40, 8 * (row - 1) + 4) != 0 ? 1 : 0;
    EXPECT_EQ(bullets, 5);
    const DemoPage facts("t1.facts", "");
    EXPECT_THAT(facts.text(), HasSubstr("FIVE FACTS"));
    EXPECT_THAT(facts.text(), HasSubstr("5."));
}

}  // namespace
