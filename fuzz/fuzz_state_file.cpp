// Fuzzes the state file reader; a state it accepts must be written and read back to the
// same state.
#include <cstdint>
#include <cstdlib>

#include "framework/course_error.h"
#include "framework/state_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    course::CourseState state;
    try {
        state = course::stateFromJson(fuzz::asText(data, size), "fuzz.json");
    } catch (const course::CourseError&) {
        return 0;
    }
    if (course::stateFromJson(course::stateToJson(state), "written.json") != state)
        std::abort();
    return 0;
}
