// What the keys do, as the framework tells the front end while it waits: each pause kind
// and each answer field says its keys for as long as it waits, and then what was said
// before it comes back.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/answer_field.h"
#include "framework/course_state.h"
#include "framework/key_hint.h"
#include "framework/page_pause.h"
#include "pc/console.h"

namespace course {
namespace {

// Types its keys one at a time when the program finds the keyboard empty, noting what
// the console said the keys do at that moment.
class HintWatcher : public pc::FrontEnd {
  public:
    explicit HintWatcher(std::deque<std::string> keys) : keys_(std::move(keys)) {}
    void timePassed(pc::Console&) override {}
    void keyboardEmpty(pc::Console& console, bool) override {
        const pc::KeyHint& said = console.keyHint();
        hintsSeen.push_back({said.text, said.keys, said.typing});
        if (keys_.empty())
            throw pc::InputEnded("no more keys");
        console.keyboard().press(keys_.front());
        keys_.pop_front();
    }
    std::vector<WaitKeys> hintsSeen;

  private:
    std::deque<std::string> keys_;
};

TEST(KeyHintTest, EachWaitSaysItsKeysThenPutsBackWhatWasSaidBefore) {
    const std::string dot = "\u00B7";
    struct Case {
        const char* name;
        std::deque<std::string> keys;
        void (*wait)(pc::Console&, CourseState&);
        WaitKeys hint;
    };
    const Case cases[] = {
        {"pause kind 1",
         {"Q", " "},
         [](pc::Console& console, CourseState& state) {
             state.pauseMode = 1;
             pagePause(state, console);
         },
         {"Space: go on", " "}},
        {"pause kind 3",
         {"X", " "},
         [](pc::Console& console, CourseState& state) {
             state.pauseMode = 3;
             pagePause(state, console);
         },
         {"Space: go on " + dot + " Q: back to the menu", " Q"}},
        {"pause kind 2",
         {"X"},
         [](pc::Console& console, CourseState& state) {
             state.pauseMode = 2;
             pagePause(state, console);
         },
         {"Any key: go on", " "}},
        {"the letter quiz's field",
         {"B", "\r"},
         [](pc::Console& console, CourseState& state) {
             readAnswer(console, state, letterquizAnswerSettings("ABCD"));
         },
         {"Type A, B, C or D, then Enter", "ABCD\r\b", true}},
        {"the customer plan's field",
         {"G", "\r"},
         [](pc::Console& console, CourseState& state) {
             readAnswer(console, state, custplanAnswerSettings());
         },
         // Every letter counts: the learner types it, no list offers them.
         {"Type a letter, then Enter", "\r\b", true}},
        {"the quiz of several letters",
         {"A", "\r"},
         [](pc::Console& console, CourseState& state) {
             readAnswer(console, state, bcfquizAnswerSettings());
         },
         {"Type up to 6 of A, B, C, D, E or F, then Enter " + dot + " Backspace: take back",
          "ABCDEF\r\b", true}},
    };
    for (const Case& test : cases) {
        HintWatcher watcher(test.keys);
        pc::Console console(watcher);
        console.setKeyHint({"Before", "B"});
        CourseState state;
        state.promptText = ">";
        state.promptPos = "2401";
        test.wait(console, state);
        ASSERT_FALSE(watcher.hintsSeen.empty()) << test.name;
        for (const WaitKeys& seen : watcher.hintsSeen)
            EXPECT_EQ(seen, test.hint) << test.name;
        EXPECT_EQ(console.keyHint(), (pc::KeyHint{"Before", "B"})) << test.name;
    }
}

}  // namespace
}  // namespace course
