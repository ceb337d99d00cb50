// The table of checks: one line per module, in the module table's order.
#include "modules/registry_checks.h"

#include <algorithm>

#include "modules/bcfquiz/bcfquiz_check.h"
#include "modules/custplan/custplan_check.h"
#include "modules/factpics/factpics_check.h"
#include "modules/featbene/featbene_check.h"
#include "modules/letterquiz/letterquiz_check.h"
#include "modules/obfchart/obfchart_check.h"
#include "modules/penbenefits/penbenefits_check.h"
#include "modules/penwords/penwords_check.h"
#include "modules/setupnames/setupnames_check.h"
#include "modules/showcase/showcase_check.h"
#include "modules/signon/signon_check.h"
#include "modules/situation/situation_check.h"
#include "modules/topicmenu/topicmenu_check.h"

namespace course {
namespace {

// checksOf searches by name, so a row's position does not affect the lookup. The spelling does: a
// name that differs from the module table's finds no row, and the module then gets an empty set of
// checks without an error.
constexpr ModuleCheckEntry kChecks[] = {
    {"topicmenu", topicmenu::checks},     {"signon", signon::checks},
    {"setupnames", setupnames::checks},   {"obfchart", obfchart::checks},
    {"custplan", custplan::checks},       {"letterquiz", letterquiz::checks},
    {"featbene", featbene::checks},       {"situation", situation::checks},
    {"showcase", showcase::checks},       {"bcfquiz", bcfquiz::checks},
    {"factpics", factpics::checks},       {"penwords", penwords::checks},
    {"penbenefits", penbenefits::checks},
};

// Each range the step's module shows, from the module's own tables.
void checkRanges(const ModuleEntry& entry, const check::StepContext& step) {
    // Modules whose tables list no ranges, such as setupnames, pass straight through this loop.
    for (const RecordRange& range : entry.tables().ranges) {
        const TextWindow& window = range.window;
        // The table holds offsets, which are turned into record numbers here for the step at hand.
        // For penwords with records 50 to 57, the top range is 50 to 53 and the bottom one 54 to
        // 57, which fills rows 22 to 25.
        check::checkRange(
            step.report, step.text,
            {range.first(step.text.first()), range.last(step.text.first(), step.text.last()),
             window.row, window.lastRow, "set textLast to at most"},
            {.what = range.what,
             .start = window.start,
             .length = window.length,
             .column = window.column,
             .screenColumns = range.screenColumns,
             .colours = range.colours,
             .leadingShownElsewhere = range.leadingShownElsewhere});
    }
}

}  // namespace

std::span<const ModuleCheckEntry> moduleCheckTable() {
    return kChecks;
}

check::ModuleChecks checksOf(std::string_view module) {
    const auto found = std::ranges::find(kChecks, module, &ModuleCheckEntry::name);
    // An unknown module yields a default ModuleChecks with no functions set, so a caller must test
    // a member before calling it.
    return found == std::end(kChecks) ? check::ModuleChecks{} : found->checks();
}

void checkModuleReads(const ModuleEntry& entry, const check::StepContext& step) {
    // With the first record missing, this one problem is reported and the rest is skipped, because
    // the later checks work from that record onwards. A module that reads no course text goes on
    // without the test.
    if (entry.readsCourseText && !step.text.exists(step.text.first())) {
        check::requireRecord(step.report, step.text, step.text.first(), "the step's first record",
                             "set textFirst to a record of the course text");
        return;
    }
    checkRanges(entry, step);
    // Many modules have no step check: penwords sets just pauseModeAfter and setupnames just
    // fillPlaceholders, so checkStep is tested before the call.
    if (const check::ModuleChecks checks = checksOf(entry.name); checks.checkStep)
        checks.checkStep(step);
}

}  // namespace course
