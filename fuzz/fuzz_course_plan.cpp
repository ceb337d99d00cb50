// Fuzzes the course plan reader: the bytes are course.toml in a folder that also holds the
// demo course's text (compiled from its source, with its labels) and a logo picture.
#include <cstdint>

#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "fuzz/fuzz_support.h"
#include "modules/registry.h"
#include "player/plan_reader.h"
#include "tools/text_source.h"

namespace {

const std::filesystem::path& courseFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = fuzz::scratchFolder() / "course";
        std::filesystem::create_directories(path);
        const tools::CompiledText text = tools::compileCourseText(
            course::readWholeFile(COURSE_DEMO_SOURCE "/text/course.src", course::kTextSourceLimit),
            "course.src");
        std::string records;
        for (const std::string& record : text.records)
            records += record;
        fuzz::writeFile(path / "course.txt", records);
        course::writeLabels(path / "course.txt", text.labels);
        // A logo that fills the state's room for it.
        fuzz::writeFile(path / "KLGO.SCR", fuzz::solidPictureFile(40, 49, 2));
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path plan = courseFolder() / "course.toml";
    fuzz::writeFile(plan, fuzz::asText(data, size));
    try {
        player::readCoursePlan(plan, course::moduleTable());
    } catch (const course::CourseError&) {
    }
    return 0;
}
