// A depth-first walk over the steps that may run without a key, looking for a way back
// to a step still on the walk's path.
#include "player/plan_cycles.h"

#include <map>
#include <string>
#include <vector>

#include "framework/course_error.h"
#include "framework/hand_off.h"
#include "framework/page_pause.h"
#include "player/driver.h"
#include "player/next_step.h"

namespace player {
namespace {

// The search runs on to the end, so when a name is set twice the later setting is the one
// returned. The pointer is into the caller's vector.
const FieldSetting* settingOf(const std::vector<FieldSetting>& settings, std::string_view name) {
    const FieldSetting* found = nullptr;
    for (const FieldSetting& setting : settings) {
        if (setting.field->name == name)
            found = &setting;
    }
    return found;
}

bool moduleAlwaysReadsKey(std::span<const course::ModuleEntry> modules, std::string_view name) {
    return course::findModule(modules, name).alwaysReadsKey;
}

// A step without a mark has not been walked, OnPath means the walk is still below it, and Done
// means no cycle was found from it. Marked steps are not walked again, so the search ends even on
// plans with many crossing ways.
class CycleFinder {
  public:
    CycleFinder(const CoursePlan& plan, std::span<const course::ModuleEntry> modules)
        : plan_(plan), modules_(modules) {}

    // Starts from every step, not just the first, so a loop is found wherever in the plan it lies.
    void run() {
        for (const StepPlan& step : plan_.steps)
            visit(step);
    }

  private:
    enum class Mark { OnPath, Done };

    // Answers true whenever a key is not certain. Only a pauseMode given by the step itself
    // counts, since one carried over depends on which steps ran before.
    bool mayRunWithoutKey(const StepPlan& step) const {
        if (moduleAlwaysReadsKey(modules_, step.module))
            return false;
        const FieldSetting* pause = settingOf(step.state, "pauseMode");
        return !pause || course::pauseKindOf(std::get<int>(pause->value)) == course::kNoPause;
    }

    // For steps A -> B -> A, A is marked OnPath, then B; B's next step A is still OnPath, so the
    // plan is refused. A step sure to read a key is left at once, which cuts every loop through
    // it.
    void visit(const StepPlan& step) {
        if (marks_.contains(step.id) || !mayRunWithoutKey(step))
            return;
        marks_[step.id] = Mark::OnPath;
        path_.push_back(&step);
        for (const std::string& id : possibleNextSteps(plan_, step)) {
            const StepPlan& next = plan_.step(id);
            const auto mark = marks_.find(id);
            // Only an OnPath mark closes a loop. A step marked Done was merely reached by a second
            // way, as when two topics lead to the same page.
            if (mark != marks_.end() && mark->second == Mark::OnPath)
                refuse(next);
            visit(next);
        }
        path_.pop_back();
        marks_[step.id] = Mark::Done;
    }

    // Names only the loop, not the way into it: with A, B, C on the path and C leading back to B,
    // the message gives "B" -> "C" -> "B" and the line of B.
    [[noreturn]] void refuse(const StepPlan& first) const {
        std::string steps;
        bool inCycle = false;
        for (const StepPlan* step : path_) {
            inCycle = inCycle || step == &first;
            if (inCycle)
                steps += "\"" + step->id + "\" -> ";
        }
        throw course::CourseError(
            plan_.file.string() + ":" + std::to_string(first.line) + ": steps " + steps + "\"" +
            first.id +
            "\" go round without waiting for the learner: none of them reads a key for sure "
            "(a module that asks the learner, or a pauseMode that waits, ends the loop)");
    }

    const CoursePlan& plan_;
    std::span<const course::ModuleEntry> modules_;
    std::map<std::string, Mark> marks_;
    std::vector<const StepPlan*> path_;
};

// Looks at the one loop the step walk can't see, inside a chain. If nextProgram names module X,
// the step's module hands control to X, and X, finding the same value, hands it to X again. The
// driver's name ends the chain, and a module that always reads a key waits for the learner, so
// both are allowed.
void refuseSelfHandOff(const CoursePlan& plan, std::span<const course::ModuleEntry> modules,
                       const std::vector<FieldSetting>& settings) {
    const FieldSetting* next = settingOf(settings, "nextProgram");
    if (!next)
        return;
    const std::string& program = std::get<std::string>(next->value);
    if (program == kDriverProgram || moduleAlwaysReadsKey(modules, program))
        return;
    throw course::CourseError(plan.file.string() + ":" + std::to_string(next->line) +
                              ": nextProgram \"" + program +
                              "\": the module would hand control to itself again and again "
                              "without waiting for the learner (leave nextProgram to the "
                              "driver)");
}

}  // namespace

// Throws at the first problem found. The plan's start values are checked as well as each step's
// own, since a nextProgram given there holds for every step that doesn't set one.
void refuseCyclesWithoutKeys(const CoursePlan& plan, std::span<const course::ModuleEntry> modules) {
    refuseSelfHandOff(plan, modules, plan.startState);
    for (const StepPlan& step : plan.steps)
        refuseSelfHandOff(plan, modules, step.state);
    CycleFinder(plan, modules).run();
}

}  // namespace player
