// A course whose modules hand control on and on without reading a key is stopped by the
// driver with a clear error, even where the plan could not tell that it would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "framework/course_error.h"
#include "frontends/headless/headless_front_end.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "player/driver.h"
#include "player/plan_reader.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

// A module that claims to ask the learner but hands control straight back to itself.
class Spinner : public course::Module {
  public:
    explicit Spinner(course::ModuleContext& context) : Module(context) {}

  private:
    void run() override { handOff("spinner"); }
};

std::unique_ptr<course::Module> createSpinner(course::ModuleContext& context) {
    return std::make_unique<Spinner>(context);
}

course::ModuleTables noTables() {
    return {};
}

TEST(HandOffLimit, ModulesThatHandOnWithoutAKeyStopTheCourse) {
    std::vector<course::ModuleEntry> modules(course::moduleTable().begin(),
                                             course::moduleTable().end());
    modules.push_back({"spinner", createSpinner, noTables, false, true});
    CoursePackage package;
    std::string text = kPlan;
    text.replace(text.find("module = \"setupnames\""), 21, "module = \"spinner\"");
    const CoursePlan plan = readCoursePlan(package.writePlan(text), modules);

    headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript("", "no keys"));
    pc::Console console(frontEnd);
    const ProgressStore store(package.stateDir, plan.id, saveBaseState(plan));
    std::ostringstream notes;
    CourseDriver driver(plan, modules, store, console, notes);
    try {
        driver.run(Learner{"Ann", "Smith"}, false);
        FAIL() << "the course ran on";
    } catch (const course::CourseError& error) {
        EXPECT_THAT(error.what(),
                    ::testing::HasSubstr("the modules handed control on 1000 times without reading "
                                         "a key, the last in step \"setup\" (spinner)"));
    }
}

}  // namespace
}  // namespace player::testing
