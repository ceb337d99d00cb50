// A learner with no keyboard but what the course offers, as on a phone: the keys each wait
// names (the page's key buttons) and typed text where the wait reads text (the page's text
// field). The demo walkthrough, with its sign-in, taken that way reaches the closing page:
// every wait says its keys, and the keys the learner needs are among them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "pc/screen_text.h"
#include "player/driver.h"
#include "player/plan_reader.h"
#include "player/progress_store.h"
#include "tests/support/course_process.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;

std::string screenOf(const pc::Console& console) {
    std::string text;
    for (const std::string& row : pc::screenText(console.adapter()))
        if (!row.empty())
            text += "  " + row + "\n";
    return text;
}

std::string named(const std::string& key) {
    if (key == " ")
        return "Space";
    if (key == "\r")
        return "Enter";
    if (key == "\b")
        return "Backspace";
    return key;
}

// Types the learner's next key only while the course says what the keys do, and only a
// key the hint offers or, where the course reads text, a printable character.
class OfferedKeysOnly : public pc::FrontEnd {
  public:
    explicit OfferedKeysOnly(std::vector<std::string> keys) : keys_(std::move(keys)) {}

    void timePassed(pc::Console&) override {}

    void keyboardEmpty(pc::Console& console, bool blocking) override {
        if (typed_ == keys_.size())
            throw pc::InputEnded("all keys typed");
        const pc::KeyHint& hint = console.keyHint();
        const std::string& key = keys_[typed_];
        if (hint.text.empty()) {
            // A drain or a poll during an animation finds the keyboard empty too; a wait
            // that goes on and on without a word is one the learner is stuck at.
            if (blocking || ++unsaidPolls_ > kMostUnsaidPolls)
                throw std::runtime_error("the course waits for " + named(key) +
                                         " without saying which keys work, at:\n" +
                                         screenOf(console));
            return;
        }
        unsaidPolls_ = 0;
        const bool offered = key.size() == 1 && hint.keys.find(key[0]) != std::string::npos;
        const bool typedText = hint.typing && key.size() == 1 && key[0] >= ' ';
        if (!offered && !typedText)
            throw std::runtime_error("the learner needs " + named(key) + " where the hint says \"" +
                                     hint.text + "\", at:\n" + screenOf(console));
        console.keyboard().press(key);
        ++typed_;
    }

    std::size_t typed() const { return typed_; }

  private:
    static constexpr int kMostUnsaidPolls = 100000;
    std::vector<std::string> keys_;
    std::size_t typed_ = 0;
    int unsaidPolls_ = 0;
};

std::vector<std::string> walkthroughKeys() {
    std::ifstream in(course::testing::demoKeys());
    std::stringstream text;
    text << "Pat{Enter}Lee{Enter}" << in.rdbuf();
    std::vector<std::string> keys;
    for (const headless::KeyStep& step :
         headless::parseKeyScript(text.str(), "walkthrough").steps())
        if (step.kind != headless::KeyStep::Kind::Wait)
            keys.push_back(step.key);
    return keys;
}

TEST(OfferedKeysTest, TheWholeWalkthroughNeedsOnlyTheKeysEachWaitOffers) {
    const course::testing::ScratchFolder folder;
    const CoursePlan plan =
        readCoursePlan(course::testing::demoPackage() / "course.toml", course::moduleTable());
    const std::vector<std::string> keys = walkthroughKeys();
    OfferedKeysOnly learner(keys);
    pc::Console console(learner);
    const ProgressStore store(folder.path(), plan.id, saveBaseState(plan));
    std::ostringstream notes;
    CourseDriver driver(plan, course::moduleTable(), store, console, notes);
    try {
        driver.run(std::nullopt, false);
    } catch (const pc::InputEnded&) {
        FAIL() << "the course still waited after the last key, at:\n" << screenOf(console);
    }
    EXPECT_EQ(learner.typed(), keys.size());
    EXPECT_NE(screenOf(console).find("Pat Lee"), std::string::npos) << screenOf(console);
    EXPECT_EQ(console.keyHint(), pc::KeyHint{}) << "a hint outlived its wait";
}

}  // namespace
}  // namespace player::testing
