// The module table: one line per deliverable, each module folder providing its create
// function.
#include "modules/registry.h"

#include <algorithm>
#include <string>

#include "framework/course_error.h"
#include "modules/bcfquiz/bcfquiz.h"
#include "modules/bcfquiz/bcfquiz_tables.h"
#include "modules/custplan/custplan.h"
#include "modules/custplan/custplan_tables.h"
#include "modules/factpics/factpics.h"
#include "modules/factpics/factpics_tables.h"
#include "modules/featbene/featbene.h"
#include "modules/featbene/featbene_tables.h"
#include "modules/letterquiz/letterquiz.h"
#include "modules/obfchart/obfchart.h"
#include "modules/obfchart/obfchart_tables.h"
#include "modules/penbenefits/penbenefits.h"
#include "modules/penbenefits/penbenefits_tables.h"
#include "modules/penwords/penwords.h"
#include "modules/penwords/penwords_tables.h"
#include "modules/setupnames/setupnames.h"
#include "modules/showcase/showcase.h"
#include "modules/showcase/showcase_tables.h"
#include "modules/signon/signon.h"
#include "modules/signon/signon_tables.h"
#include "modules/situation/situation.h"
#include "modules/situation/situation_tables.h"
#include "modules/topicmenu/topicmenu.h"
#include "modules/topicmenu/topicmenu_tables.h"

namespace course {
namespace {

// The modules that load no pictures and show no records at fixed places of their own.
ModuleTables noTables() {
    // Callers such as modulePictures call entry.tables() without testing the pointer, so a module
    // with nothing to list still needs a function here; its empty lists make their loops run zero
    // times.
    return {};
}

// Named so that the positional flags in the rows below can be read. A row that leaves a flag out
// gets the false default of ModuleEntry: setupnames has neither flag, penwords reads text but has
// no alwaysReadsKey.
constexpr bool kReadsText = true;
// Modules whose own content always asks the learner for a key; the others read one only
// at a page pause that waits.
constexpr bool kReadsKey = true;

// Row order is the order modulePictures reports in. Names must be unique, since findModule stops
// at the first match, and each must be spelt as in the table of checks, which is searched by the
// same name.
constexpr ModuleEntry kModules[] = {
    {"topicmenu", createTopicMenu, topicmenu::tables, kReadsText, kReadsKey},
    {"signon", createSignOn, signon::tables, kReadsText},
    {"setupnames", createSetupNames, noTables},
    {"obfchart", createObfChart, obfchart::tables, kReadsText, kReadsKey},
    {"custplan", createCustPlan, custplan::tables, kReadsText, kReadsKey},
    {"letterquiz", createLetterQuiz, noTables, kReadsText, kReadsKey},
    {"featbene", createFeatBene, featbene::tables, kReadsText, kReadsKey},
    {"situation", createSituation, situation::tables, kReadsText, kReadsKey},
    {"showcase", createShowcase, showcase::tables, kReadsText, kReadsKey},
    {"bcfquiz", createBcfQuiz, bcfquiz::tables, kReadsText, kReadsKey},
    {"factpics", createFactPics, factpics::tables, kReadsText},
    {"penwords", createPenWords, penwords::tables, kReadsText},
    {"penbenefits", createPenBenefits, penbenefits::tables, kReadsText},
};
}  // namespace

// The span views a constant array with static storage, so callers may keep it, and references to
// its entries, for the whole run.
std::span<const ModuleEntry> moduleTable() {
    return kModules;
}

std::vector<ModulePicture> modulePictures() {
    std::vector<ModulePicture> pictures;
    for (const ModuleEntry& entry : kModules) {
        // The loop binds to a member of the ModuleTables returned by value, which keeps that
        // temporary alive until the loop ends. Reaching the list through a function call on the
        // temporary would not extend its life in that way.
        for (const PictureFile& file : entry.tables().pictures) {
            pictures.push_back({entry.name, file});
        }
    }
    return pictures;
}

// The result refers into the caller's table, not to a copy, so the storage behind the span must
// outlive it.
const ModuleEntry& findModule(std::span<const ModuleEntry> table, std::string_view name) {
    // Tested before the search so that a missing program name gets its own message instead of a
    // puzzling one about a module named "".
    if (name.empty()) {
        throw CourseError("no program to hand control to: the program name is empty");
    }
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const ModuleEntry& entry) { return entry.name == name; });
    // The end iterator must not be dereferenced, so an unknown name has to leave by the exception
    // before the return.
    if (found == table.end()) {
        throw CourseError("no module named \"" + std::string(name) + "\"");
    }
    return *found;
}

}  // namespace course
