// What a headless run leaves behind for a person or a test to look at: a screenshot, the
// raw screen dump, the screen's text and the sound log. Each is written only if asked for.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/screenshot_shape.h"
#include "pc/speaker.h"

namespace pc {
class Console;
}

namespace headless {

struct OutputFiles {
    std::string screenshot;  // PNG, the screen as a person sees it
    std::string dump;        // pc/screen_dump.h's raw dump
    std::string screenText;  // 25 UTF-8 lines
    std::string soundLog;    // one tone a line: start_ms freq_hz duration_ms
    ScreenshotShape screenshotShape;
};

// Writes the files named in `files` from the console as it stands. Throws
// std::runtime_error naming a file that cannot be written.
void writeOutputs(const pc::Console& console, const OutputFiles& files);

// The sound log: for every tone, its start and duration in virtual milliseconds (three
// decimals) and its frequency in hertz (two decimals), separated by blanks.
void writeSoundLog(std::ostream& out, const std::vector<pc::ToneSegment>& tones);

}  // namespace headless
