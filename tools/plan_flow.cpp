// Follows the plan from its first step: each step's entry is what every step that can lead
// to it leaves, merged (a text empty on any way in may be empty; every pause kind that can
// arrive is possible). Q at a pause of kind course::kQuitPause leads to the menu.
#include "tools/plan_flow.h"

#include <deque>

#include "framework/hand_off.h"
#include "framework/module.h"
#include "framework/page_pause.h"

namespace tools {
namespace {

PlaceholderText exactly(const std::string& text) {
    return {text.empty(), text};
}

PlaceholderText merged(const PlaceholderText& a, const PlaceholderText& b) {
    return {a.mayBeEmpty || b.mayBeEmpty,
            a.longest.size() >= b.longest.size() ? a.longest : b.longest};
}

StepEntry merged(const StepEntry& a, const StepEntry& b) {
    StepEntry entry;
    for (std::size_t i = 0; i < entry.texts.size(); ++i)
        entry.texts[i] = merged(a.texts[i], b.texts[i]);
    entry.pauseKinds = a.pauseKinds | b.pauseKinds;
    entry.lastPauseKinds = a.lastPauseKinds | b.lastPauseKinds;
    return entry;
}

std::bitset<16> kindOf(int pauseMode) {
    return std::bitset<16>().set(static_cast<std::size_t>(course::pauseKindOf(pauseMode)));
}

// setupnames lowers every code of insertText(1) by 32 into insertText(2).
std::string shiftedDown(const std::string& text) {
    std::string shifted;
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        shifted += static_cast<char>(code >= 32 ? code - 32 : 0);
    }
    return shifted;
}

const StepToCheck* findStep(const CourseToCheck& course, const std::string& id) {
    for (const StepToCheck& step : course.steps) {
        if (step.id == id)
            return &step;
    }
    return nullptr;
}

// The driver's settings for the step, as it starts.
StepEntry withStepSettings(StepEntry entry, const StepToCheck& step) {
    for (const auto& [index, text] : step.insertTextOverrides) {
        if (index >= 0 && index < 10)
            entry.texts[static_cast<std::size_t>(index)] = exactly(text);
    }
    if (step.pauseModeSetting)
        entry.pauseKinds = kindOf(*step.pauseModeSetting);
    return entry;
}

// The pauseMode each module leaves when it runs to its end.
int pauseModeAfter(const StepToCheck& step) {
    const course::CourseState& s = step.state;
    const std::string& m = step.module;
    if (m == "custplan")
        return s.pausePartB + s.pausePartA + s.pausePartE;
    if (m == "letterquiz" || m == "featbene" || m == "situation" || m == "penwords" ||
        m == "penbenefits")
        return s.pausePartB + s.pausePartC + s.pausePartE;
    if (m == "signon")
        return s.pausePartB + s.pausePartC + s.pausePartD;
    if (m == "bcfquiz")
        return s.pausePartB + s.pausePartC + 1;
    if (m == "factpics")
        return s.pausePartC;
    return 0;
}

bool canQuit(const StepEntry& entry, const StepToCheck& step) {
    const auto kind = static_cast<std::size_t>(course::kQuitPause);
    return step.module == "showcase" ? entry.lastPauseKinds.test(kind)
                                     : entry.pauseKinds.test(kind);
}

// What the step leaves for the steps after it; `quit` when the learner left at its pause.
StepEntry afterStep(StepEntry entry, const StepToCheck& step, const CourseToCheck& course,
                    bool quit) {
    // nameFirst, one blank, nameLast: never empty, however short the name.
    const PlaceholderText name{false, course.longestName};
    PlaceholderTexts& texts = entry.texts;
    // setupnames fills its texts before its pause; the others only when they run on.
    if (step.module == "setupnames") {
        const PlaceholderText& word = texts[course::kRecordWordEntry];
        texts[course::kRecordWordShiftedEntry] = {word.mayBeEmpty, shiftedDown(word.longest)};
        texts[course::kRecordFieldCEntry] = exactly(step.state.recordFieldC);
        texts[course::kRecordFieldAEntry] = exactly(step.state.recordFieldA);
        texts[course::kRecordFieldBEntry] = exactly(step.state.recordFieldB);
        texts[course::kLearnerNameEntry] = name;
        texts[course::kNameOnPagesEntry] = name;
    } else if (step.module == "topicmenu" && !quit) {
        texts[course::kLearnerNameEntry] = name;
    } else if (step.module == "letterquiz" && !quit) {
        // The number of right answers, at most the number of questions.
        texts[course::kQuizScoreEntry] = {
            false, std::to_string(course::numericValue(step.state.moduleParam(1)))};
    }
    if (step.module != "showcase")
        entry.lastPauseKinds = entry.pauseKinds;
    entry.pauseKinds = kindOf(quit ? course::kNoPause : pauseModeAfter(step));
    return entry;
}

}  // namespace

std::map<std::string, StepEntry> stepEntries(const CourseToCheck& course) {
    std::map<std::string, StepEntry> entering;
    const StepToCheck* first = findStep(course, course.firstStep);
    if (first == nullptr)
        return {};
    StepEntry start;
    for (std::size_t i = 0; i < start.texts.size(); ++i)
        start.texts[i] = exactly(first->state.insertText(static_cast<int>(i)));
    start.pauseKinds = kindOf(first->state.pauseMode);
    start.lastPauseKinds = kindOf(first->state.pauseKind);
    entering[first->id] = start;

    const auto arrive = [&](const std::string& id, const StepEntry& entry,
                            std::deque<const StepToCheck*>& pending) {
        const StepToCheck* step = findStep(course, id);
        if (step == nullptr)
            return;
        const auto known = entering.find(id);
        if (known == entering.end()) {
            entering[id] = entry;
            pending.push_back(step);
        } else if (StepEntry combined = merged(known->second, entry); combined != known->second) {
            known->second = combined;
            pending.push_back(step);
        }
    };
    std::deque<const StepToCheck*> pending{first};
    while (!pending.empty()) {
        const StepToCheck& step = *pending.front();
        pending.pop_front();
        const StepEntry entry = withStepSettings(entering.at(step.id), step);
        const StepEntry leaving = afterStep(entry, step, course, false);
        for (const std::string& id : step.followers)
            arrive(id, leaving, pending);
        if (canQuit(entry, step) && !course.menuStep.empty())
            arrive(course.menuStep, afterStep(entry, step, course, true), pending);
    }

    std::map<std::string, StepEntry> atSteps;
    for (const auto& [id, entry] : entering)
        atSteps[id] = withStepSettings(entry, *findStep(course, id));
    return atSteps;
}

}  // namespace tools
