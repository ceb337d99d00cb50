// What the course checker says about one step: each finding names the step, its module,
// the record, parameter or file at fault, and what to change.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct CheckFinding {
    std::string step;
    std::string module;
    // "record 57", "moduleParam3", "picture TENT.SCR", ...
    std::string place;
    std::string problem;
    std::string fix;
    // The module would stop the course here: a picture it cannot load, a record past the
    // end of the course text. `course play` refuses a course with such a finding.
    bool stopsTheCourse = false;

    // One line: "step quiz1 (letterquiz), record 57: <problem>; <fix>".
    std::string text() const;
};

// Collects the findings of one step.
class StepReport {
  public:
    StepReport(std::vector<CheckFinding>& findings, std::string step, std::string module)
        : findings_(findings), step_(std::move(step)), module_(std::move(module)) {}

    void add(std::string place, std::string problem, std::string fix) {
        findings_.push_back(
            {step_, module_, std::move(place), std::move(problem), std::move(fix), false});
    }
    void addStopping(std::string place, std::string problem, std::string fix) {
        findings_.push_back(
            {step_, module_, std::move(place), std::move(problem), std::move(fix), true});
    }
    void addAtRecord(int record, std::string problem, std::string fix) {
        add("record " + std::to_string(record), std::move(problem), std::move(fix));
    }

    const std::string& module() const { return module_; }

  private:
    std::vector<CheckFinding>& findings_;
    std::string step_;
    std::string module_;
};

}  // namespace tools
