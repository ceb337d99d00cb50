// Runs an animation module on a prepared console and records when watched pixels change
// colour on the virtual clock, with the headless key script typing the keys.
#include "tests/modules/animation_observer.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/module_run.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "modules/registry.h"

namespace course::testing {
namespace {

class ObservingFrontEnd final : public pc::FrontEnd {
  public:
    ObservingFrontEnd(headless::KeyScript keys, std::vector<WatchedPixel> watched)
        : keys_(std::move(keys)), watched_(std::move(watched)) {}

    headless::HeadlessFrontEnd& keys() { return keys_; }
    std::vector<PixelChange>& changes() { return changes_; }

    void timePassed(pc::Console& console) override {
        keys_.timePassed(console);
        record(console);
    }
    void keyboardEmpty(pc::Console& console, bool blocking) override {
        keys_.keyboardEmpty(console, blocking);
    }

  private:
    void record(const pc::Console& console) {
        std::vector<int> colours;
        for (const WatchedPixel& p : watched_) {
            colours.push_back(console.adapter().isGraphics() ? console.pixel(p.x, p.y) : -1);
        }
        if (changes_.empty() || changes_.back().colours != colours) {
            changes_.push_back({console.clock().now(), std::move(colours)});
        }
    }

    headless::HeadlessFrontEnd keys_;
    std::vector<WatchedPixel> watched_;
    std::vector<PixelChange> changes_;
};

// A folder of its own for one run's course text and pictures, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        path_ =
            std::filesystem::temp_directory_path() /
            ("animation-observer-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace

ObservedRun runObserved(std::string_view name, const ModuleFixture& fixture,
                        const std::vector<WatchedPixel>& watched, const ConsoleSetup& setup) {
    ScratchFolder folder;
    std::string text;
    for (const std::string& record : fixture.records) {
        text += (record + std::string(kRecordLength, ' ')).substr(0, kRecordLength);
    }
    folder.write("course.txt", text);
    for (const auto& [name, bytes] : fixture.pictures) {
        folder.write(name, std::string(bytes.begin(), bytes.end()));
    }

    ObservingFrontEnd frontEnd(headless::parseKeyScript(fixture.keys, "test keys"), watched);
    pc::Console console(frontEnd);
    if (setup) {
        setup(console);
    }
    frontEnd.keys().start(console);

    CourseText courseText(folder.path() / "course.txt");
    ObservedRun run;
    run.state = fixture.state;
    ModuleContext context{run.state, console, courseText, folder.path()};
    run.handedOffTo = runModuleToHandOff(findModule(moduleTable(), name), context).handedOffTo;

    run.changes = std::move(frontEnd.changes());
    run.tones = console.speaker().tones();
    run.endTime = console.clock().now();
    run.cursorRow = console.cursorRow();
    run.cursorColumn = console.cursorColumn();
    run.cursorVisible = console.adapter().cursorVisible();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            run.finalPixels.push_back(console.pixel(x, y));
        }
    }
    return run;
}

std::vector<PixelChange> changesOf(const ObservedRun& run, std::size_t index) {
    std::vector<PixelChange> changes;
    for (const PixelChange& change : run.changes) {
        const int colour = change.colours.at(index);
        if (changes.empty() || changes.back().colours.front() != colour) {
            changes.push_back({change.time, {colour}});
        }
    }
    return changes;
}

}  // namespace course::testing
