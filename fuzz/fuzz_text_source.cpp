// Fuzzes the course text source compiler; every record it makes must come back the same
// from its source line (a line of its own, so an all-blank record is an empty line).
#include <cstdint>
#include <cstdlib>

#include "framework/course_error.h"
#include "fuzz/fuzz_support.h"
#include "modules/common/check/record_notation.h"
#include "tools/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tools::CompiledText text;
    try {
        text = tools::compileCourseText(fuzz::asText(data, size), "fuzz.src");
    } catch (const course::CourseError&) {
        return 0;
    }
    for (const std::string& record : text.records) {
        if (record.size() != 40)
            std::abort();
        const tools::CompiledText again =
            tools::compileCourseText(course::check::decompileRecord(record) + "\n", "line.src");
        if (again.records.size() != 1 || again.records.front() != record)
            std::abort();
    }
    return 0;
}
