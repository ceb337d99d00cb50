// `course progress [COURSE]`: what a trainer reads from a course's results log (or, with
// --lrs, from the statements a Learning Record Store keeps of it): a summary
// a learner (the default), one learner's history (--learner), how each quiz's questions
// went (--questions), as a table, as CSV or JSON for other tools, or as one
// self-contained web page with charts (--html). The records stream from their source into
// the report; only the report's summaries are kept.
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/progress_forms.h"
#include "app/progress_page.h"
#include "app/record_store.h"
#include "app/record_store_source.h"
#include "app/usage_error.h"
#include "framework/course_error.h"
#include "framework/printable_text.h"
#include "packaging/cmi5_course_structure.h"
#include "player/plan_reader.h"
#include "player/progress_store.h"
#include "report/course_names.h"
#include "report/report_time.h"
#include "report/results_log_reader.h"
#include "tools/output_guard.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The plan COURSE names; none when it names no file or folder and is taken as a course id
// (the report then names steps by their ids, having no plan to take titles from).
std::optional<player::CoursePlan> planOf(const std::string& course) {
    if (!course.empty() && !fs::exists(course) && course.find('/') == std::string::npos)
        return std::nullopt;
    return player::readCoursePlan(findCoursePlan(course), course::moduleTable());
}

std::optional<std::int64_t> dateOption(const std::string& value, const char* option,
                                       bool endOfDay) {
    if (value.empty())
        return std::nullopt;
    const std::optional<std::int64_t> seconds = report::secondsOfDate(value, endOfDay);
    if (!seconds) {
        throw UsageError(std::string(option) + " \"" + value +
                         "\": expected a date (2027-01-02), a local time (2027-01-02T14:30) "
                         "or an ISO 8601 time with its zone (2027-01-02T13:30:00Z)");
    }
    return seconds;
}

// A credential given on the command line, else from the environment; never shown.
std::string credential(const std::string& given, const char* variable) {
    if (!given.empty())
        return given;
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// The skipped lines by name, the first few, and how many there were in all.
void reportSkipped(const report::SourceReading& reading) {
    for (const report::SkippedRecord& skipped : reading.firstSkipped) {
        std::cerr << "course: " << course::printable(skipped.where) << ": not a result entry ("
                  << course::printable(skipped.why) << "); skipped\n";
    }
    if (reading.skipped > reading.firstSkipped.size()) {
        std::cerr << "course: " << reading.skipped << " lines in all were not result entries and "
                  << "were skipped\n";
    }
}

ReportForm formOf(const ProgressOptions& options) {
    return options.json ? ReportForm::Json : options.csv ? ReportForm::Csv : ReportForm::Table;
}

}  // namespace

void runProgressCommand(const ProgressOptions& options) {
    if (!options.lrs.empty() && !options.stateDir.empty())
        throw UsageError("--lrs reads a record store, --state-dir a results log: give one");
    const std::optional<std::int64_t> since = dateOption(options.since, "--since", false);
    const std::optional<std::int64_t> until = dateOption(options.until, "--until", true);
    const std::optional<player::CoursePlan> plan = planOf(options.course);
    const report::CourseNames names = plan ? report::CourseNames(*plan) : report::CourseNames();
    const player::ProgressStore store(options.stateDir.empty()
                                          ? player::ProgressStore::defaultRoot()
                                          : fs::path(options.stateDir),
                                      plan ? plan->id : options.course);
    if (!options.html.empty()) {
        tools::OutputGuard guard;
        guard.protectSaves(store);
        if (plan)
            guard.protectCourse(*plan);
        guard.checkFile(options.html);
    }
    const report::ReportFilter filter(options.learner, since, until);
    const ReportForm form = formOf(options);
    report::ProgressReport progress;
    std::optional<HistoryPrinter> history;
    if (!options.learner.empty() && options.html.empty())
        history.emplace(std::cout, form, names);
    const auto sink = [&](const player::ResultEntry& entry) {
        if (!filter.admits(entry))
            return;
        if (history)
            history->add(entry);
        else
            progress.add(entry);
    };
    // Where the records come from, as the messages name it.
    std::string source;
    report::SourceReading reading;
    if (options.lrs.empty()) {
        source = store.resultsLog().string();
        reading = report::readResultsLog(store.resultsLog(), sink);
    } else {
        const RecordStoreAccess access{options.lrs, credential(options.lrsUser, "COURSE_LRS_USER"),
                                       credential(options.lrsKey, "COURSE_LRS_KEY")};
        source = endpointForMessages(options.lrs);
        reading = readRecordStore(access, packaging::auIri(plan ? plan->id : options.course), sink);
    }
    reportSkipped(reading);
    if (history) {
        if (!history->finish()) {
            throw course::CourseError("no results for the learner \"" + options.learner + "\" in " +
                                      source + (since || until ? " in the time asked for" : ""));
        }
        return;
    }
    if (!options.html.empty()) {
        writeProgressPage(options.html, {reading, since, until}, progress, names);
    } else if (options.questions) {
        printQuestions(std::cout, form, progress, names);
    } else if (form == ReportForm::Table && progress.learners().empty()) {
        std::cout << "No results yet (" << course::printable(source) << ").\n";
    } else {
        printSummary(std::cout, form, progress, names);
    }
}

}  // namespace app
