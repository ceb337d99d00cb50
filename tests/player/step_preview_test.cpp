// `course play --step ID` as an author previews one page: the course starts at that step
// with a fresh course state, whatever the learner's save says, and leaves the save and the
// results log as they were; headless screenshots take --scale and --aspect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/course_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using course::testing::CourseLimits;
using course::testing::CourseProcess;
using course::testing::CourseResult;
using course::testing::demoPackage;
using course::testing::filesUnder;
using course::testing::playArguments;
using course::testing::readFile;
using course::testing::runCourse;
using course::testing::ScratchFolder;

std::vector<std::string> previewArguments(const fs::path& stateDir, const std::string& step,
                                          const std::vector<std::string>& more = {},
                                          const std::string& keys = "") {
    std::vector<std::string> arguments = playArguments(demoPackage(), stateDir, keys);
    arguments.insert(arguments.end(), {"--step", step});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct PreviewCase {
    std::string step;
    std::string shown;  // a line of the step's page
    std::string keys;   // what the page asks for before it shows that line
};

class StepPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(StepPreview, StartsAtTheStepAndLeavesTheSaveAndTheResultsAsTheyWere) {
    ScratchFolder folder;
    const fs::path saves = folder.path() / "saves";
    // Pat Lee has begun the course: a save at an early step, lines in the results log.
    runCourse(playArguments(demoPackage(), saves, "  "), folder.path());
    const auto before = filesUnder(saves);
    ASSERT_FALSE(before.empty());

    const fs::path screen = folder.path() / "screen.txt";
    const CourseResult result =
        runCourse(previewArguments(saves, GetParam().step, {"--screen-text", screen.string()},
                                   GetParam().keys),
                  folder.path());
    // The preview waits at the page after the step, and the key script ends there.
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_THAT(readFile(screen), HasSubstr(GetParam().shown));
    EXPECT_THAT(readFile(screen), Not(HasSubstr("Welcome back")));
    EXPECT_EQ(filesUnder(saves), before);
}

INSTANTIATE_TEST_SUITE_P(
    DemoSteps, StepPreview,
    ::testing::Values(PreviewCase{"t1.page", "1. CUSTOMER CHARACTERISTICS", ""},
                      PreviewCase{"t3.page", "3. THE CUSTOMER'S SITUATION", ""},
                      // Fresh: no quiz has been taken.
                      PreviewCase{"closing", "Quizzes passed: none taken", ""},
                      // Its entry pause takes a key and blanks a prompt
                      // that no page before it left.
                      PreviewCase{"t4.showcase", "SHOW THE BENEFIT", " "}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) {
        std::string name = info.param.step;
        std::erase(name, '.');
        return name;
    });

TEST(StepPreviewNothingSaved, ALearnerWithoutASaveGetsNoneAndNoResults) {
    ScratchFolder folder;
    const fs::path saves = folder.path() / "saves";
    EXPECT_EQ(runCourse(previewArguments(saves, "t1.page"), folder.path()).status, 3);
    EXPECT_TRUE(filesUnder(saves).empty());
}

TEST(StepPreviewNothingSaved, AStepThePlanLacksIsAMistakeNamingItsSteps) {
    ScratchFolder folder;
    const CourseResult result =
        runCourse(previewArguments(folder.path() / "saves", "t9.page"), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("--step t9.page: "));
    EXPECT_THAT(result.err, HasSubstr("has no such step; its steps are setup, signon, menu,"));
}

// In the window (SDL's offscreen driver stands in for a display): the preview shows its
// page, and closing the window then leaves no save behind.
TEST(StepPreviewInTheWindow, ShowsThePageAndSavesNothing) {
    if (!course::testing::kWindowBuilt)
        GTEST_SKIP() << "the course is built without its window (COURSE_WINDOW=OFF)";
    ScratchFolder folder;
    const fs::path saves = folder.path() / "saves";
    const fs::path frames = folder.path() / "frames.log";
    CourseLimits limits;
    limits.environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
    CourseProcess play({"play", demoPackage().string(), "--step", "t1.page", "--learner", "Pat Lee",
                        "--state-dir", saves.string(), "--frame-log", frames.string()},
                       folder.path(), limits);
    // The page is on screen once a frame with content has been presented.
    bool shown = false;
    for (int tries = 0; tries < 300 && !shown; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = readFile(frames).find("content") != std::string::npos;
    }
    play.kill();
    play.wait();
    EXPECT_TRUE(shown) << "no frame with content in 30 seconds";
    EXPECT_TRUE(filesUnder(saves).empty());
}

struct PngSize {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgb;
};

PngSize readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngSize read;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return read;
    image.format = PNG_FORMAT_RGB;
    read.width = image.width;
    read.height = image.height;
    read.rgb.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, read.rgb.data(), 0, nullptr);
    return read;
}

struct ShapeCase {
    std::string name;
    std::vector<std::string> options;
    png_uint_32 width;
    png_uint_32 height;
};

class ScreenshotShape : public ::testing::TestWithParam<ShapeCase> {};

// Each shaped screenshot is the plain one with every pixel taken from the screen pixel
// under it: rows 1.2 pixels tall at 4:3, as the window shows them.
TEST_P(ScreenshotShape, ScalesThePixelsAsTheWindowShowsThem) {
    ScratchFolder folder;
    const fs::path plain = folder.path() / "plain.png";
    const fs::path shaped = folder.path() / "shaped.png";
    runCourse(
        previewArguments(folder.path() / "saves", "t1.page", {"--screenshot", plain.string()}),
        folder.path());
    std::vector<std::string> options = {"--screenshot", shaped.string()};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    const CourseResult result =
        runCourse(previewArguments(folder.path() / "saves", "t1.page", options), folder.path());
    ASSERT_EQ(result.status, 3) << result.err;

    const PngSize screen = readPng(plain);
    const PngSize picture = readPng(shaped);
    ASSERT_EQ(screen.width, 320u);
    ASSERT_EQ(screen.height, 200u);
    ASSERT_EQ(picture.width, GetParam().width);
    ASSERT_EQ(picture.height, GetParam().height);
    int differing = 0;
    for (png_uint_32 y = 0; y < picture.height; ++y) {
        for (png_uint_32 x = 0; x < picture.width; ++x) {
            const std::size_t from = 3 * ((y * screen.height / picture.height) * screen.width +
                                          x * screen.width / picture.width);
            const std::size_t at = 3 * (y * picture.width + x);
            differing += screen.rgb[from] != picture.rgb[at] ||
                         screen.rgb[from + 1] != picture.rgb[at + 1] ||
                         screen.rgb[from + 2] != picture.rgb[at + 2];
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenshotShape,
    ::testing::Values(ShapeCase{"Plain", {}, 320, 200},
                      ShapeCase{"Scale3", {"--scale", "3"}, 960, 600},
                      ShapeCase{"FourByThree", {"--aspect", "4:3"}, 320, 240},
                      ShapeCase{
                          "Scale3FourByThree", {"--scale", "3", "--aspect", "4:3"}, 960, 720}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
