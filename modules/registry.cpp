// The module table: one line per deliverable, each module folder providing its create
// function.
#include "modules/registry.h"

#include <algorithm>
#include <string>

#include "framework/course_error.h"
#include "modules/bcfquiz/bcfquiz.h"
#include "modules/custplan/custplan.h"
#include "modules/factpics/factpics.h"
#include "modules/featbene/featbene.h"
#include "modules/letterquiz/letterquiz.h"
#include "modules/obfchart/obfchart.h"
#include "modules/penbenefits/penbenefits.h"
#include "modules/penwords/penwords.h"
#include "modules/setupnames/setupnames.h"
#include "modules/showcase/showcase.h"
#include "modules/signon/signon.h"
#include "modules/situation/situation.h"
#include "modules/topicmenu/topicmenu.h"

namespace course {
namespace {

constexpr ModuleEntry kModules[] = {
    {"topicmenu", createTopicMenu},     {"signon", createSignOn},
    {"setupnames", createSetupNames},   {"obfchart", createObfChart},
    {"custplan", createCustPlan},       {"letterquiz", createLetterQuiz},
    {"featbene", createFeatBene},       {"situation", createSituation},
    {"showcase", createShowcase},       {"bcfquiz", createBcfQuiz},
    {"factpics", createFactPics},       {"penwords", createPenWords},
    {"penbenefits", createPenBenefits},
};

}  // namespace

std::span<const ModuleEntry> moduleTable() {
    return kModules;
}

const ModuleEntry& findModule(std::span<const ModuleEntry> table, std::string_view name) {
    if (name.empty()) {
        throw CourseError("no program to hand control to: the program name is empty");
    }
    const auto found =
        std::ranges::find_if(table, [&](const ModuleEntry& entry) { return entry.name == name; });
    if (found == table.end()) {
        throw CourseError("no module named \"" + std::string(name) + "\"");
    }
    return *found;
}

}  // namespace course
