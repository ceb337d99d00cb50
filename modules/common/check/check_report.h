// What the course checker says about one step: each finding names the step, its module,
// the record, parameter or file at fault, and what to change.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace course::check {

// How much a finding weighs. A warning leaves the course playing as the author meant it
// and fails no check; a problem shows the learner something other than was meant; a stop
// ends the course midway (a picture the module cannot load, a record past the end of the
// course text), and `course play` refuses a course with one.
enum class FindingWeight { Warning, Problem, Stop };

struct CheckFinding {
    std::string step;
    std::string module;
    // "record 57", "moduleParam3", "picture TENT.SCR", ...
    std::string place;
    std::string problem;
    std::string fix;
    FindingWeight weight = FindingWeight::Problem;

    bool stopsTheCourse() const { return weight == FindingWeight::Stop; }
    bool isWarning() const { return weight == FindingWeight::Warning; }

    // One line: "step quiz1 (letterquiz), record 57: <problem>; <fix>", a warning's with
    // "warning: " in front.
    std::string text() const;
};

// Collects the findings of one step.
class StepReport {
  public:
    StepReport(std::vector<CheckFinding>& findings, std::string step, std::string module)
        : findings_(findings), step_(std::move(step)), module_(std::move(module)) {}

    void add(std::string place, std::string problem, std::string fix) {
        addWeighing(FindingWeight::Problem, std::move(place), std::move(problem), std::move(fix));
    }
    void addStopping(std::string place, std::string problem, std::string fix) {
        addWeighing(FindingWeight::Stop, std::move(place), std::move(problem), std::move(fix));
    }
    void addWarning(std::string place, std::string problem, std::string fix) {
        addWeighing(FindingWeight::Warning, std::move(place), std::move(problem), std::move(fix));
    }
    void addAtRecord(int record, std::string problem, std::string fix) {
        add("record " + std::to_string(record), std::move(problem), std::move(fix));
    }

    const std::string& module() const { return module_; }

  private:
    void addWeighing(FindingWeight weight, std::string place, std::string problem,
                     std::string fix) {
        findings_.push_back(
            {step_, module_, std::move(place), std::move(problem), std::move(fix), weight});
    }

    std::vector<CheckFinding>& findings_;
    std::string step_;
    std::string module_;
};

}  // namespace course::check
