// The page pause every module runs before its content, the key reader that folds a..z
// into capitals, and the showcase module's own entry pause and continue prompt.
#pragma once

#include <string>
#include <string_view>

#include "framework/console_fwd.h"
#include "framework/course_state.h"
#include "framework/key_hint.h"

namespace course {

// The pause kind 0..15: the low four bits of the pause mode as a 16-bit integer, so -1
// gives 15 and every multiple of 16 gives 0.
int pauseKindOf(int pauseMode);

// What one key does to a waiting pause of the given kind.
enum class PauseKeyVerdict { KeepWaiting, EndWait, Quit };
PauseKeyVerdict judgePauseKey(int kind, std::string_view foldedKey);

// What the keys do while a pause of the given kind (1..15) waits: "Space: go on · Q:
// back to the menu" with the space bar and Q for kind 3.
WaitKeys pauseKeyHint(int kind);

// A key text with a lower-case letter a..z as its first character turned into the capital.
std::string foldKey(std::string key);

// Polls until a key comes (keys typed earlier count) and returns it folded.
std::string readKey(pc::Console& console);

void pagePause(CourseState& state, pc::Console& console);

// The showcase entry pause: always waits, with the kind the last page pause left in
// pauseKind (0 waiting for any key), then blanks the prompt like pagePause.
void showcaseEntryPause(CourseState& state, pc::Console& console);

// "Space Bar continues." on row 25: discards keys typed earlier, waits for any one key,
// then blanks the prompt.
void showcaseContinuePrompt(pc::Console& console);
// Where that prompt stands, over whatever the page shows there.
inline constexpr std::string_view kContinuePrompt = "Space Bar continues.";
inline constexpr int kContinueRow = 25;
inline constexpr int kContinueColumn = 19;

}  // namespace course
