// Follows the plan from its first step: each step's entry is what every step that can lead
// to it leaves, merged (a text empty on any way in may be empty; every pause kind that can
// arrive is possible). Q at a pause of kind course::kQuitPause leads to the menu.
#include "tools/plan_flow.h"

#include <deque>

#include "framework/hand_off.h"
#include "framework/page_pause.h"
#include "modules/registry_checks.h"

namespace tools {
namespace {

using course::check::exactly;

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

// Q at the step's pause: its own pause kind, or the last page pause's for a module that
// waits with that.
bool canQuit(const StepEntry& entry, const course::check::ModuleChecks& checks) {
    const auto kind = static_cast<std::size_t>(course::kQuitPause);
    return checks.pausesWithLastKind ? entry.lastPauseKinds.test(kind)
                                     : entry.pauseKinds.test(kind);
}

// What the step leaves for the steps after it; `quit` when the learner left at its pause.
StepEntry afterStep(StepEntry entry, const StepToCheck& step, const CourseToCheck& course,
                    bool quit) {
    const course::check::ModuleChecks checks = course::checksOf(step.module);
    if (checks.fillPlaceholders)
        checks.fillPlaceholders(entry.texts, {step.state, course.longestName, quit});
    if (!checks.pausesWithLastKind)
        entry.lastPauseKinds = entry.pauseKinds;
    entry.pauseKinds = kindOf(quit ? course::kNoPause : checks.pauseModeLeft(step.state));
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
        if (canQuit(entry, course::checksOf(step.module)) && !course.menuStep.empty())
            arrive(course.menuStep, afterStep(entry, step, course, true), pending);
    }

    std::map<std::string, StepEntry> atSteps;
    for (const auto& [id, entry] : entering)
        atSteps[id] = withStepSettings(entry, *findStep(course, id));
    return atSteps;
}

}  // namespace tools
