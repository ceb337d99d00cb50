// A module made of a test's own steps, with the framework's services opened up so the
// steps can call them as a lesson module does.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/module.h"
#include "pc/console.h"
#include "tests/support/module_harness.h"

namespace course::testing {

class TestModule : public Module {
  public:
    using Steps = std::function<void(TestModule&)>;
    TestModule(ModuleContext& context, Steps steps)
        : Module(context), context_(context), steps_(std::move(steps)) {}

    using Module::attachRecordBuffer;
    using Module::handOff;
    using Module::loadPicture;
    using Module::moveCursor;
    using Module::pagePause;
    using Module::placeImage;
    using Module::readAnswer;
    using Module::readKey;
    using Module::readTextRecord;
    using Module::recordBuffer;
    using Module::setScreenMode;
    using Module::showcaseContinuePrompt;
    using Module::showcaseEntryPause;
    using Module::showRecordBlock;
    using Module::showRecordRange;
    using Module::state;
    using Module::writeColouredLine;
    using Module::writeText;

    // The console itself, which a lesson module never reaches, for steps that set a
    // screen up below the module's services.
    pc::Console& console() { return context_.console; }

  protected:
    void run() override { steps_(*this); }

  private:
    ModuleContext& context_;
    Steps steps_;
};

// Runs the steps as a module; steps that should hand off end with handOff themselves.
inline ModuleRun runSteps(const TestModule::Steps& steps, const ModuleFixture& fixture) {
    return runModule(
        [steps](ModuleContext& context) { return std::make_unique<TestModule>(context, steps); },
        fixture);
}

// The usual life cycle: the page pause, then (unless the learner quit) the content.
inline TestModule::Steps lifeCycle(std::function<void(TestModule&)> content = {}) {
    return [content](TestModule& m) {
        m.attachRecordBuffer();
        m.pagePause();
        if (!isTrue(m.state.quitRequested) && content)
            content(m);
        m.handOff(m.state.nextProgram);
    };
}

}  // namespace course::testing
