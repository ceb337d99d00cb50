// The screens the player draws itself on the emulated console: the sign-in form, the
// "welcome back" page, and the page prompt it shows before each module.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/course_state.h"
#include "pc/console.h"
#include "pc/cp437_text.h"
#include "player/progress_store.h"

namespace player {

// Asks for the learner's first and last name on the text screen: typed characters are
// echoed, Backspace takes the last one back, Enter ends a field (the first name may not
// be empty); other keys beep.
Learner askLearnerName(pc::Console& console, pc::Cp437View title);

// The lines of a page, one row each.
using PageLines = std::vector<pc::Cp437Text>;
PageLines pageLines(std::initializer_list<pc::Cp437View> lines);

// The page a returning learner sees: the title, `lines` and the space-bar prompt on the
// text screen, `columns` (40 or 80) wide. The course state is not touched.
void drawWelcomeBack(pc::Console& console, pc::Cp437View title, const PageLines& lines,
                     pc::Cp437View spacePrompt, int columns);

// The key on the welcome-back pages that signs someone else in, and the line that says so.
inline constexpr const char* kSomeoneElseKey = "N";
inline constexpr pc::Cp437View kSomeoneElseLine = "Someone else? Press N to sign in.";
// What the key does, as the key hint says it after the other keys of the page.
inline constexpr const char* kSomeoneElseHint = " \u00B7 N: someone else signs in";

// What a learner who finished the course chose on the page that says so.
enum class FinishedChoice { TakeAgain, Leave, SomeoneElse };
// The page for a learner who finished: T takes the course again, L or the space bar
// leaves, N signs someone else in where `someoneElseMaySignIn`; other keys are ignored.
FinishedChoice askFinishedLearner(pc::Console& console, pc::Cp437View title, const Learner& learner,
                                  bool someoneElseMaySignIn);

// The page a learner sees when the course cannot go on: what failed (`message`, UTF-8),
// that the progress up to the last finished lesson module is kept, and where the full
// message was written (`writtenTo`). Waits for a key; the keys running out or the window
// closing end the wait as well.
void showCourseStopped(pc::Console& console, pc::Cp437View title, const std::string& message,
                       const std::string& writtenTo);

// Shows promptText at promptPos when the pause kind in pauseMode is not 0, in the prompt
// colour (the colour in force is kept); only where the text fits on its row.
void showPrompt(pc::Console& console, const course::CourseState& state, int promptColour);

}  // namespace player
