// Runs an animation module on a prepared console and records when watched pixels change
// colour on the virtual clock, with the headless key script typing the keys.
#include "tests/modules/animation_observer.h"

#include <string>
#include <utility>
#include <vector>

#include "app/module_run.h"
#include "framework/course_state.h"
#include "modules/registry.h"
#include "tests/modules/watching_front_end.h"

namespace course::testing {
namespace {

using app::runModuleToHandOff;

// Keeps a log of the watched pixels' colours. It adds an entry when at least one colour differs
// from the last entry, so an unchanged screen adds nothing however often record is called.
class ObservingFrontEnd final : public WatchingFrontEnd {
  public:
    ObservingFrontEnd(headless::KeyScript keys, std::vector<WatchedPixel> watched)
        : WatchingFrontEnd(std::move(keys)), watched_(std::move(watched)) {}

    std::vector<PixelChange>& changes() { return changes_; }

  private:
    void record(const pc::Console& console) override {
        std::vector<int> colours;
        for (const WatchedPixel& p : watched_) {
            // A text screen has no pixels to read, so -1 stands in for the colour. A switch
            // between text and graphics therefore shows up as a change too.
            colours.push_back(console.adapter().isGraphics() ? console.pixel(p.x, p.y) : -1);
        }
        // The first call finds the log empty and stores the starting colours, which gives later
        // calls something to compare with.
        if (changes_.empty() || changes_.back().colours != colours) {
            changes_.push_back({console.clock().now(), std::move(colours)});
        }
    }

    std::vector<WatchedPixel> watched_;
    std::vector<PixelChange> changes_;
};

}  // namespace

ObservedRun runObserved(std::string_view name, const ModuleFixture& fixture,
                        const std::vector<WatchedPixel>& watched, const ConsoleSetup& setup) {
    // Declared first and so destroyed last: the course text and the module's context both use this
    // folder.
    const ScratchCourseFolder folder("animation-observer", fixture);

    ObservingFrontEnd frontEnd(headless::parseKeyScript(fixture.keys, "test keys"), watched);
    pc::Console console(frontEnd);
    // The setup may be left out, and calling an empty std::function would throw.
    if (setup) {
        setup(console);
    }
    // The script starts after the setup, so its keys act on the prepared screen.
    frontEnd.keys().start(console);

    CourseText courseText(folder.courseText());
    // The module changes the state as it runs, so it gets a copy and the fixture can be used
    // again.
    CourseState state = fixture.state;
    ObservedRun run;
    ModuleContext context{state, console, courseText, folder.path()};
    run.handedOffTo = runModuleToHandOff(findModule(moduleTable(), name), context).handedOffTo;

    run.changes = std::move(frontEnd.changes());
    run.tones = console.speaker().tones();
    run.cursorRow = console.cursorRow();
    run.cursorColumn = console.cursorColumn();
    run.cursorVisible = console.adapter().cursorVisible();
    // Pixel (x, y) ends up at index y * 320 + x: (5, 2) is entry 645 of 64,000.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            run.finalPixels.push_back(console.pixel(x, y));
        }
    }
    return run;
}

// An entry in the run may be due to another pixel, so those where this one kept its colour are
// dropped. With colours {0,0} at time 0, {3,0} at 10 and {3,2} at 20, index 1 gives 0 at time 0
// and 2 at time 20. The first entry is the starting colour, not a change.
std::vector<PixelChange> changesOf(const ObservedRun& run, std::size_t index) {
    std::vector<PixelChange> changes;
    for (const PixelChange& change : run.changes) {
        // at() throws if the index is not that of a watched pixel.
        const int colour = change.colours.at(index);
        if (changes.empty() || changes.back().colours.front() != colour) {
            changes.push_back({change.time, {colour}});
        }
    }
    return changes;
}

}  // namespace course::testing
