// Runs a text-screen module with a front end that looks at one row whenever virtual time
// passes, keeping the headless key script for the keys.
#include "tests/modules/row_observer.h"

#include <string>
#include <utility>
#include <vector>

#include "app/module_run.h"
#include "modules/registry.h"
#include "tests/modules/watching_front_end.h"

namespace course::testing {
namespace {

using app::runModuleToHandOff;

// Turns the screen looks of its base class into a list of changes: each look reads the whole row,
// and an entry is added only when the text differs from the last one kept.
class RowWatchingFrontEnd final : public WatchingFrontEnd {
  public:
    RowWatchingFrontEnd(headless::KeyScript keys, int row)
        : WatchingFrontEnd(std::move(keys)), row_(row) {}

    std::vector<RowText>& texts() { return texts_; }

  private:
    void record(const pc::Console& console) override {
        std::string text;
        for (int column = 0; column < console.adapter().columns(); ++column) {
            text += static_cast<char>(console.adapter().cell(row_ - 1, column).character);
        }
        // A blank row gives npos, and npos + 1 wraps to 0, so the whole text is erased and the row
        // counts as empty.
        text.erase(text.find_last_not_of(' ') + 1);
        // The first look is kept even when the row is blank; the empty test also has to come
        // before back().
        if (texts_.empty() || texts_.back().text != text) {
            texts_.push_back({console.clock().now(), std::move(text)});
        }
    }

    int row_;
    std::vector<RowText> texts_;
};

}  // namespace

WatchedRowRun runWatchingRow(std::string_view name, const ModuleFixture& fixture, int row) {
    // Declared first so that the folder outlives the course text opened from it in the inner
    // block.
    const ScratchCourseFolder folder("row-observer", fixture);

    RowWatchingFrontEnd frontEnd(headless::parseKeyScript(fixture.keys, "test keys"), row);
    pc::Console console(frontEnd);
    frontEnd.keys().start(console);
    // The module works on a copy, since the fixture is const.
    CourseState state = fixture.state;
    WatchedRowRun run;
    {
        CourseText courseText(folder.courseText());
        ModuleContext context{state, console, courseText, folder.path()};
        run.keysRanOut = runModuleToHandOff(findModule(moduleTable(), name), context).keysRanOut;
    }

    run.texts = std::move(frontEnd.texts());
    return run;
}

}  // namespace course::testing
