// `course module` as a user runs it: one module alone meets the keyboard the player gives
// its modules, so a function key is one extended key, not a text BASIC would type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

using ::testing::HasSubstr;

struct PauseKeysCase {
    const char* name;
    const char* keys;
    int status;  // 0 handed off, 3 the keys ran out while the pause waited
};

class ModuleCommandKeys : public ::testing::TestWithParam<PauseKeysCase> {};

// setupnames' page pause of kind 1 ends on the space bar only. F1 with its soft-key text
// would type "LIST ", whose blank ends it.
TEST_P(ModuleCommandKeys, AFunctionKeyTypesNoTextOfItsOwn) {
    const PauseKeysCase& c = GetParam();
    const ScratchFolder folder;
    const auto state = folder.write(
        "state.json",
        R"({"valTrue": -1, "nextProgram": "driver", "pauseMode": 1, "promptPos": "2539"})");
    const CourseResult result = runCourse(
        {"module", "setupnames", "--state", state.string(), "--keys", c.keys}, folder.path());
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ModuleCommandKeys,
    ::testing::Values(PauseKeysCase{"space_bar", " ", 0}, PauseKeysCase{"function_key", "{F1}", 3},
                      PauseKeysCase{"every_function_key",
                                    "{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}", 3},
                      PauseKeysCase{"function_key_then_space", "{F1} ", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleCommandHelp, SaysTheModuleRunsAsThePlayerRunsIt) {
    const ScratchFolder folder;
    const CourseResult result = runCourse({"module", "--help"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("The module runs as `course play` runs it: no function key "
                                      "types a text of its own"));
}

}  // namespace
}  // namespace course::testing
