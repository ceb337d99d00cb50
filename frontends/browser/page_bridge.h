// The page's side of the browser front end, as C++ calls it: the JavaScript in
// page/page.js does the drawing, the sound, the storage and the waiting. These are the
// only calls from the program into the page.
#pragma once

#include <cstdint>
#include <string>

namespace browser {

// The page's clock (performance.now), in microseconds.
std::int64_t pageNow();

// Gives the browser the thread for up to `microseconds`; a key the learner types ends
// the sleep early. The only place the program waits.
void pageSleep(std::int64_t microseconds);

// Asks for one frame at the browser's next animation frame; the page then calls
// course_frame. Asking again before it comes asks for nothing more.
void pageRequestFrame();

// Asks for one frame `microseconds` from now (the next blink flip), in place of any
// asked for before in this way.
void pageFrameAfter(std::int64_t microseconds);

// Draws RGBA pixels (red, green, blue, alpha bytes) of a width x height screen into the
// canvas: the `rowCount` rows from `firstRow` on, which alone changed since the last
// draw; the whole screen when the canvas is new or its size changes.
void pageDraw(const std::uint32_t* pixels, int width, int height, int firstRow, int rowCount);

// Sounds a square wave of `frequencyHz` from `startMicroseconds` on the page's clock.
void pageTone(std::int64_t startMicroseconds, std::int64_t durationMicroseconds,
              double frequencyHz);

// Whether the program is waiting for a key with the keyboard empty.
void pageWaiting(bool waiting);

// The screen's text changed: its rows (UTF-8), one a line.
void pageScreenText(const std::string& rows);

// What the keys do now changed: the hint's words (UTF-8), its keys (one character each,
// as the program reads them: ' ', '\r' Enter, '\b' Backspace) and whether the program
// reads typed text.
void pageKeyHint(const std::string& text, const std::string& keys, bool typing);

// The run holds the learner whose save is `saveFile` (`learner`, UTF-8, names them to the
// learner). Returns once the page holds them too (no other tab plays them) and has read
// their saves again from the browser's storage.
void pageHoldLearner(const std::string& saveFile, const std::string& learner);

// A save was written: the saved-progress text, the summary (JSON) and the results log's
// line that goes with it (JSON, docs/player.md; null for the save that starts a course). Returns
// once the page has kept it (the browser's storage is synced, or the host took it).
void pageSaved(const std::string& saveText, const std::string& summaryJson,
               const std::string& resultJson);

// A saved progress was read and the course goes on from it: its summary (JSON).
void pageResumed(const std::string& summaryJson);

// A line the player has for the learner, such as that the saved progress could not be
// used and the course starts afresh.
void pageNote(const std::string& line);

// The course is over: `message` empty when it ended normally, else what failed.
void pageEnded(const std::string& message);

}  // namespace browser
