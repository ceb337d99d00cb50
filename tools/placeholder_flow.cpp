// Follows the placeholder texts along the plan: each step's texts are what every step that
// can lead to it leaves, merged (empty on any way in means it may be empty).
#include "tools/placeholder_flow.h"

#include <deque>

#include "framework/module.h"

namespace tools {
namespace {

// Runs a worklist over the plan's steps until the texts entering each reachable step stop
// changing. A step taken from the queue has its own settings laid over its entering texts, then
// its module's changes, and the result is merged into its followers and the menu step. A follower
// is queued on first arrival, and again only when a merge changed what was known of it. The map of
// entering texts leaves out a step's own settings, which are laid over it once more for the
// result.
PlaceholderText exactly(const std::string& text) {
    return {text.empty(), text};
}

// On equal lengths a wins, and the walk passes the known text as a. This lets it settle: the flag
// can only turn true and the length can only grow, while two texts of equal length could otherwise
// keep replacing each other.
PlaceholderText merged(const PlaceholderText& a, const PlaceholderText& b) {
    return {a.mayBeEmpty || b.mayBeEmpty,
            a.longest.size() >= b.longest.size() ? a.longest : b.longest};
}

// setupnames lowers every code of insertText(1) by 32 into insertText(2).
std::string shiftedDown(const std::string& text) {
    std::string shifted;
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        // Codes below 32 become 0 and no character is dropped, so the length stays: "aB" (97, 66)
        // gives codes 65 and 34.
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

PlaceholderTexts withOverrides(PlaceholderTexts texts, const StepToCheck& step) {
    for (const auto& [index, text] : step.insertTextOverrides) {
        // Other indexes are ignored, since they would run past the array of ten.
        if (index >= 0 && index < 10)
            texts[static_cast<std::size_t>(index)] = exactly(text);
    }
    return texts;
}

// What the step's module leaves in insertText.
PlaceholderTexts afterStep(PlaceholderTexts texts, const StepToCheck& step,
                           const CourseToCheck& course) {
    // nameFirst, one blank, nameLast: never empty, however short the name.
    const PlaceholderText name{false, course.longestName};
    // Entry 1 is read after the step's own settings were applied, so a text set for this very step
    // is the one shifted.
    if (step.module == "setupnames") {
        texts[2] = {texts[1].mayBeEmpty, shiftedDown(texts[1].longest)};
        texts[4] = exactly(step.state.recordFieldC);
        texts[7] = exactly(step.state.recordFieldA);
        texts[8] = exactly(step.state.recordFieldB);
        texts[9] = name;
        texts[3] = name;
    } else if (step.module == "topicmenu") {
        texts[9] = name;
    } else if (step.module == "letterquiz") {
        // The number of right answers, at most the number of questions.
        texts[9] = {false, std::to_string(course::numericValue(step.state.moduleParam(1)))};
    }
    return texts;
}

}  // namespace

std::map<std::string, PlaceholderTexts> placeholderTextsAtSteps(const CourseToCheck& course) {
    std::map<std::string, PlaceholderTexts> entering;
    const StepToCheck* first = findStep(course, course.firstStep);
    if (first == nullptr)
        return {};
    PlaceholderTexts start;
    for (std::size_t i = 0; i < start.size(); ++i)
        start[i] = exactly(first->state.insertText(static_cast<int>(i)));
    entering[first->id] = start;

    std::deque<const StepToCheck*> pending{first};
    while (!pending.empty()) {
        // The reference is to the step in course.steps, not to the queue's slot, so it outlives
        // the pop.
        const StepToCheck& step = *pending.front();
        pending.pop_front();
        const PlaceholderTexts leaving =
            afterStep(withOverrides(entering.at(step.id), step), step, course);
        std::vector<std::string> followers = step.followers;
        // The menu counts as a follower of every step reached, whatever its own list says.
        if (!course.menuStep.empty())
            followers.push_back(course.menuStep);
        for (const std::string& id : followers) {
            const StepToCheck* follower = findStep(course, id);
            if (follower == nullptr)
                continue;
            const auto known = entering.find(id);
            if (known == entering.end()) {
                entering[id] = leaving;
                pending.push_back(follower);
                continue;
            }
            PlaceholderTexts combined = known->second;
            for (std::size_t i = 0; i < combined.size(); ++i)
                combined[i] = merged(combined[i], leaving[i]);
            if (combined != known->second) {
                known->second = combined;
                pending.push_back(follower);
            }
        }
    }

    std::map<std::string, PlaceholderTexts> atSteps;
    // Ids enter the map only after findStep found them, so this lookup can't give null.
    for (const auto& [id, texts] : entering)
        atSteps[id] = withOverrides(texts, *findStep(course, id));
    return atSteps;
}

}  // namespace tools
