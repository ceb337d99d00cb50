// Runs a text-screen module with a front end that looks at one row whenever virtual time
// passes, keeping the headless key script for the keys.
#include "tests/modules/row_observer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/module_run.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "modules/registry.h"

namespace course::testing {
namespace {

// The run's scratch folder, removed however the run ends.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

class RowWatchingFrontEnd final : public pc::FrontEnd {
  public:
    RowWatchingFrontEnd(headless::KeyScript keys, int row) : keys_(std::move(keys)), row_(row) {}

    headless::HeadlessFrontEnd& keys() { return keys_; }
    std::vector<RowText>& texts() { return texts_; }

    void timePassed(pc::Console& console) override {
        keys_.timePassed(console);
        record(console);
    }
    void keyboardEmpty(pc::Console& console, bool blocking) override {
        keys_.keyboardEmpty(console, blocking);
    }

  private:
    void record(const pc::Console& console) {
        std::string text;
        for (int column = 0; column < console.adapter().columns(); ++column) {
            text += static_cast<char>(console.adapter().cell(row_ - 1, column).character);
        }
        text.erase(text.find_last_not_of(' ') + 1);
        if (texts_.empty() || texts_.back().text != text) {
            texts_.push_back({console.clock().now(), std::move(text)});
        }
    }

    headless::HeadlessFrontEnd keys_;
    int row_;
    std::vector<RowText> texts_;
};

}  // namespace

WatchedRowRun runWatchingRow(std::string_view name, const ModuleFixture& fixture, int row) {
    static int runs = 0;
    const ScratchFolder scratch{
        std::filesystem::temp_directory_path() /
        ("row-observer-" + std::to_string(::getpid()) + "-" + std::to_string(runs++))};
    const std::filesystem::path& folder = scratch.path;
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "course.txt", std::ios::binary);
        for (const std::string& record : fixture.records) {
            out << (record + std::string(kRecordLength, ' ')).substr(0, kRecordLength);
        }
    }

    RowWatchingFrontEnd frontEnd(headless::parseKeyScript(fixture.keys, "test keys"), row);
    pc::Console console(frontEnd);
    frontEnd.keys().start(console);
    CourseState state = fixture.state;
    WatchedRowRun run;
    {
        CourseText courseText(folder / "course.txt");
        ModuleContext context{state, console, courseText, folder};
        run.keysRanOut = runModuleToHandOff(findModule(moduleTable(), name), context).keysRanOut;
    }

    run.texts = std::move(frontEnd.texts());
    run.endTime = console.clock().now();
    return run;
}

}  // namespace course::testing
