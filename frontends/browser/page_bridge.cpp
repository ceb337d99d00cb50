// Each call hands its arguments to the page object that page.js puts on the Emscripten
// module (Module.page). pageSleep, pageHoldLearner and pageSaved wait on the page's
// promises through Asyncify: the C++ stack is set aside while the browser runs, and taken
// up again when the promise settles.
#include "frontends/browser/page_bridge.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(void, jsSleep, (double milliseconds), {
    await Module.page.sleep(milliseconds);
});

EM_JS(void, jsRequestFrame, (), {
    Module.page.requestFrame();
});

EM_JS(void, jsFrameAfter, (double milliseconds), {
    Module.page.frameAfter(milliseconds);
});

// The pixel pointer arrives as a byte offset into the program's memory, and the size is in bytes,
// four to a pixel: a 2 x 3 screen spans 24. The subarray is a view, not a copy, and covers the
// whole screen even when few rows changed, so firstRow counts from the top of the screen. The
// front end renders into the same buffer at later frames.
EM_JS(void, jsDraw, (const void* pixels, int width, int height, int firstRow, int rowCount), {
    Module.page.draw(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height,
                     firstRow, rowCount);
});

EM_JS(void, jsTone, (double startMs, double durationMs, double frequencyHz), {
    Module.page.tone(startMs, durationMs, frequencyHz);
});

// Only numbers cross from C++ here, so the flag travels as 0 or 1 and the comparison makes it a
// JavaScript boolean again.
EM_JS(void, jsWaiting, (int waiting), {
    Module.page.setWaiting(waiting !== 0);
});

EM_JS(void, jsScreenText, (const char* rows), {
    Module.page.screenText(UTF8ToString(rows));
});

// UTF8ToString copies up to the first zero byte, so a zero among the keys would cut the hint short
// there.
EM_JS(void, jsKeyHint, (const char* text, const char* keys, int typing), {
    Module.page.keyHint(UTF8ToString(text), UTF8ToString(keys), typing !== 0);
});

EM_ASYNC_JS(void, jsHoldLearner, (const char* saveFile, const char* learner), {
    await Module.page.holdLearner(UTF8ToString(saveFile), UTF8ToString(learner));
});

// The save text goes over as a plain string, while the summary and the result are parsed: the text
// "null" becomes a JavaScript null, and an empty string would make JSON.parse throw.
EM_ASYNC_JS(void, jsSaved, (const char* saveText, const char* summary, const char* result), {
    await Module.page.saved(UTF8ToString(saveText), JSON.parse(UTF8ToString(summary)),
                            JSON.parse(UTF8ToString(result)));
});

EM_JS(void, jsResumed, (const char* summary), {
    Module.page.resumed(JSON.parse(UTF8ToString(summary)));
});

EM_JS(void, jsNote, (const char* line), {
    Module.page.note(UTF8ToString(line));
});

EM_JS(void, jsEnded, (const char* message), {
    Module.page.ended(UTF8ToString(message));
});
// clang-format on

}  // namespace

namespace browser {

std::int64_t pageNow() {
    // The cast drops what is left below a microsecond: 12.3456 ms gives 12345.
    return static_cast<std::int64_t>(emscripten_get_now() * 1000.0);
}

// While the stack is set aside the page can call course_key or course_frame, so the front end's
// state may have changed when this returns.
void pageSleep(std::int64_t microseconds) {
    // Dividing as a double keeps the fraction: 1500 microseconds become 1.5 ms, not 1.
    jsSleep(static_cast<double>(microseconds) / 1000.0);
}

void pageRequestFrame() {
    jsRequestFrame();
}

void pageFrameAfter(std::int64_t microseconds) {
    jsFrameAfter(static_cast<double>(microseconds) / 1000.0);
}

void pageDraw(const std::uint32_t* pixels, int width, int height, int firstRow, int rowCount) {
    jsDraw(pixels, width, height, firstRow, rowCount);
}

void pageTone(std::int64_t startMicroseconds, std::int64_t durationMicroseconds,
              double frequencyHz) {
    jsTone(static_cast<double>(startMicroseconds) / 1000.0,
           static_cast<double>(durationMicroseconds) / 1000.0, frequencyHz);
}

void pageWaiting(bool waiting) {
    jsWaiting(waiting ? 1 : 0);
}

void pageScreenText(const std::string& rows) {
    jsScreenText(rows.c_str());
}

void pageKeyHint(const std::string& text, const std::string& keys, bool typing) {
    jsKeyHint(text.c_str(), keys.c_str(), typing ? 1 : 0);
}

void pageHoldLearner(const std::string& saveFile, const std::string& learner) {
    jsHoldLearner(saveFile.c_str(), learner.c_str());
}

void pageSaved(const std::string& saveText, const std::string& summaryJson,
               const std::string& resultJson) {
    // The pointers must hold until the page's promise settles; the caller's strings, temporaries
    // included, outlive this call.
    jsSaved(saveText.c_str(), summaryJson.c_str(), resultJson.c_str());
}

void pageResumed(const std::string& summaryJson) {
    jsResumed(summaryJson.c_str());
}

void pageNote(const std::string& line) {
    jsNote(line.c_str());
}

void pageEnded(const std::string& message) {
    jsEnded(message.c_str());
}

}  // namespace browser
