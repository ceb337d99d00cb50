// course text build SRC OUT / course text dump FILE: compiles course text sources to the
// record file and prints a record file back in source notation.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "app/commands.h"
#include "framework/atomic_file.h"
#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "modules/common/check/record_notation.h"
#include "tools/output_guard.h"
#include "tools/text_source.h"

namespace app {
namespace {

// The labels that `text build` wrote beside the record file, by record number.
std::multimap<int, std::string> labelsOf(const std::filesystem::path& file) {
    const std::filesystem::path labelsFile = course::labelsFileOf(file);
    std::multimap<int, std::string> labels;
    if (!std::filesystem::exists(labelsFile))
        return labels;
    const std::optional<std::map<std::string, int>> names = course::readLabels(file);
    if (!names)
        throw course::CourseError(labelsFile.string() + ": cannot be read");
    for (const auto& [name, record] : *names)
        labels.emplace(record, name);
    return labels;
}

}  // namespace

void runTextBuild(const TextBuildOptions& options) {
    const std::filesystem::path output = options.output;
    tools::OutputGuard guard;
    guard.protectFile(options.source, "the course text source");
    guard.checkFile(output);
    guard.checkFile(course::labelsFileOf(output));
    const tools::CompiledText text = tools::compileCourseText(
        course::readWholeFile(options.source, course::kTextSourceLimit), options.source);
    std::string records;
    for (const std::string& record : text.records)
        records += record;
    course::writeFileAtomically(output, records);
    course::writeLabels(output, text.labels);
}

// The dump compiles back to the same records and labels.
void runTextDump(const TextDumpOptions& options) {
    course::CourseText text(options.file);
    const std::multimap<int, std::string> labels = labelsOf(options.file);
    for (int n = 1; n <= text.recordCount(); ++n) {
        const auto [first, last] = labels.equal_range(n);
        for (auto label = first; label != last; ++label)
            std::cout << "@label " << label->second << '\n';
        if (options.numbers)
            std::cout << n << '\t';
        std::cout << course::check::decompileRecord(text.read(n)) << '\n';
    }
}

}  // namespace app
