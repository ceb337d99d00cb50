// course text build SRC OUT / course text dump FILE: compiles course text sources to the
// record file and prints a record file back in source notation.
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "app/commands.h"
#include "framework/atomic_file.h"
#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "tools/text_source.h"

namespace {

void buildText(const std::filesystem::path& source, const std::filesystem::path& output) {
    const tools::CompiledText text = tools::compileCourseText(
        course::readWholeFile(source, course::kTextSourceLimit), source.string());
    std::string records;
    for (const std::string& record : text.records)
        records += record;
    course::writeFileAtomically(output, records);
    course::writeLabels(output, text.labels);
}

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

// The dump compiles back to the same records and labels.
void dumpText(const std::filesystem::path& file, bool numbers) {
    course::CourseText text(file);
    const std::multimap<int, std::string> labels = labelsOf(file);
    for (int n = 1; n <= text.recordCount(); ++n) {
        const auto [first, last] = labels.equal_range(n);
        for (auto label = first; label != last; ++label)
            std::cout << "@label " << label->second << '\n';
        if (numbers)
            std::cout << n << '\t';
        std::cout << tools::decompileRecord(text.read(n)) << '\n';
    }
}

}  // namespace

void addTextCommand(CLI::App& app) {
    CLI::App* text =
        app.add_subcommand("text", "Compile course text sources, or dump a record file");
    text->require_subcommand(1);

    struct BuildOptions {
        std::string source;
        std::string output;
    };
    auto build = std::make_shared<BuildOptions>();
    CLI::App* buildCommand =
        text->add_subcommand("build", "Compile SRC to the 40-byte record file OUT");
    buildCommand->add_option("SRC", build->source, "Course text source (UTF-8)")->required();
    buildCommand->add_option("OUT", build->output, "Record file to write")->required();
    buildCommand->callback([build] { buildText(build->source, build->output); });

    struct DumpOptions {
        std::string file;
        bool numbers = false;
    };
    auto dump = std::make_shared<DumpOptions>();
    CLI::App* dumpCommand = text->add_subcommand("dump", "Print a record file in source notation");
    dumpCommand->add_option("FILE", dump->file, "Course text record file")->required();
    dumpCommand->add_flag("--numbers", dump->numbers, "Put each record's number before it");
    dumpCommand->callback([dump] { dumpText(dump->file, dump->numbers); });
}
