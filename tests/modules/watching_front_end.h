// What the observing module runs share: a front end that types the headless key script
// and looks at the console whenever virtual time passes, and a scratch course folder.
#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "pc/console.h"
#include "tests/support/module_harness.h"

namespace course::testing {

// Types the key script as the headless front end does and hands the console to record()
// after every step of virtual time.
class WatchingFrontEnd : public pc::FrontEnd {
  public:
    explicit WatchingFrontEnd(headless::KeyScript keys) : keys_(std::move(keys)) {}

    headless::HeadlessFrontEnd& keys() { return keys_; }

    void timePassed(pc::Console& console) override {
        keys_.timePassed(console);
        record(console);
    }
    void keyboardEmpty(pc::Console& console, bool blocking) override {
        keys_.keyboardEmpty(console, blocking);
    }

  protected:
    virtual void record(const pc::Console& console) = 0;

  private:
    headless::HeadlessFrontEnd keys_;
};

// A folder of its own for one run, holding the fixture's records as "course.txt" and its
// picture files; removed however the run ends.
class ScratchCourseFolder {
  public:
    ScratchCourseFolder(std::string_view prefix, const ModuleFixture& fixture);
    ~ScratchCourseFolder();
    ScratchCourseFolder(const ScratchCourseFolder&) = delete;
    ScratchCourseFolder& operator=(const ScratchCourseFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path courseText() const { return path_ / "course.txt"; }

  private:
    std::filesystem::path path_;
};

}  // namespace course::testing
