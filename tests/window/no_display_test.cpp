// `course play` on a machine without a display, as a learner meets it: one message of the
// program's own saying why and how to go on headless, and no line from a display library
// before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_process.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using course::testing::CourseLimits;
using course::testing::CourseResult;
using course::testing::runCourse;
using course::testing::ScratchFolder;

struct NoDisplayCase {
    std::string name;
    // DISPLAY and WAYLAND_DISPLAY as the case has them; unset when empty.
    std::string display;
    std::string waylandDisplay;
    std::string why;
};

class PlayWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(PlayWithoutDisplay, SaysWhyInTheProgramsOwnWordsOnly) {
    const NoDisplayCase& given = GetParam();
    const ScratchFolder folder;
    CourseLimits limits;
    const auto setOrRemove = [&](const char* name, const std::string& value) {
        limits.environment[name] = value.empty() ? std::nullopt : std::optional(value);
    };
    setOrRemove("DISPLAY", given.display);
    setOrRemove("WAYLAND_DISPLAY", given.waylandDisplay);
    limits.environment["XDG_RUNTIME_DIR"] = std::nullopt;
    limits.environment["SDL_VIDEODRIVER"] = std::nullopt;
    const CourseResult result = runCourse(
        {"play", "--learner", "Pat Lee", "--state-dir", (folder.path() / "state").string()},
        folder.path(), limits);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, StartsWith("course: no display could be opened (" + given.why + ")\n"));
    EXPECT_THAT(result.err, HasSubstr("--front headless"));
    EXPECT_THAT(result.err, Not(HasSubstr("XDG_RUNTIME_DIR")));
}

// No X server listens on display 1789, and no Wayland socket is there for wl-none.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayWithoutDisplay,
    ::testing::Values(NoDisplayCase{"NothingNamed", "", "",
                                    "neither DISPLAY nor WAYLAND_DISPLAY names one"},
                      NoDisplayCase{"AnXDisplayThatIsNotThere", ":1789", "",
                                    "the X display :1789 cannot be reached"},
                      NoDisplayCase{"AWaylandDisplayThatIsNotThere", "", "wl-none",
                                    "the Wayland display wl-none cannot be reached"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
