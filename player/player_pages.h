// The screens the player draws itself on the emulated console: the sign-in form, the
// "welcome back" page, and the page prompt it shows before each module.
#pragma once

#include <string>
#include <vector>

#include "framework/course_state.h"
#include "pc/console.h"
#include "player/progress_store.h"

namespace player {

// Longest first or last name the sign-in form takes.
inline constexpr int kNameLength = 20;

// Asks for the learner's first and last name on the text screen: typed characters are
// echoed, Backspace takes the last one back, Enter ends a field (the first name may not
// be empty); other keys beep.
Learner askLearnerName(pc::Console& console, const std::string& title);

// The page a returning learner sees, with the page prompt; waits for the space bar and
// clears the screen, so the next module starts on a clear screen without a pause.
void showWelcomeBack(pc::Console& console, course::CourseState& state, const std::string& title,
                     const std::vector<std::string>& lines, int promptColour);

// Shows promptText at promptPos when the pause kind in pauseMode is not 0, in the prompt
// colour (the colour in force is kept); only where the text fits on its row.
void showPrompt(pc::Console& console, const course::CourseState& state, int promptColour);

}  // namespace player
