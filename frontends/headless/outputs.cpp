// Writing the outputs of a headless run. The screenshot shows blinking characters and
// the cursor in the visible half of their blink, as the eye reads the screen.
#include "frontends/headless/outputs.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "frontends/headless/png_writer.h"
#include "pc/console.h"
#include "pc/render.h"
#include "pc/screen_dump.h"
#include "pc/screen_text.h"

namespace headless {
namespace {

// Binary mode keeps the dump's bytes and the '\n' line ends unchanged on every platform. An
// existing file is emptied. `what` opens the error message, as in "dump out.bin: cannot open for
// writing".
std::ofstream openForWriting(const std::string& file, const char* what) {
    std::ofstream out(file, std::ios::binary);
    if (!out)
        throw std::runtime_error(std::string(what) + " " + file + ": cannot open for writing");
    return out;
}

// Closes explicitly because the stream's destructor would swallow a failed flush. Testing after
// close() catches both kinds of failure: an earlier write that failed, whose error state stays
// set, and the last buffered bytes not going out.
void finish(std::ofstream& out, const std::string& file, const char* what) {
    out.close();
    if (!out)
        throw std::runtime_error(std::string(what) + " " + file + ": could not be written");
}

// Three decimals keep every microsecond: 1500 gives "1.500".
std::string milliseconds(pc::Microseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(time) / 1000.0);
    return text;
}

}  // namespace

void writeSoundLog(std::ostream& out, const std::vector<pc::ToneSegment>& tones) {
    for (const pc::ToneSegment& tone : tones) {
        char frequency[32];
        // Formatted apart from the stream, so the caller's precision and float settings neither
        // affect the log nor get changed by it.
        std::snprintf(frequency, sizeof frequency, "%.2f", tone.frequencyHz);
        out << milliseconds(tone.start) << ' ' << frequency << ' ' << milliseconds(tone.duration)
            << '\n';
    }
}

void writeOutputs(const pc::Console& console, const OutputFiles& files) {
    const pc::Adapter& adapter = console.adapter();
    // An empty name means the output was not asked for. The outputs go out in a fixed order, so
    // when one throws, those before it are already on disk and those after it are not attempted.
    if (!files.screenshot.empty()) {
        const pc::RenderedScreen screen =
            shapeScreenshot(pc::renderScreen(adapter, pc::BlinkPhase{}), files.screenshotShape);
        writePng(files.screenshot, screen.width, screen.height, screen.pixels);
    }
    if (!files.dump.empty()) {
        std::ofstream out = openForWriting(files.dump, "dump");
        const std::vector<std::uint8_t> dump = pc::screenDump(adapter);
        out.write(reinterpret_cast<const char*>(dump.data()),
                  static_cast<std::streamsize>(dump.size()));
        finish(out, files.dump, "dump");
    }
    if (!files.screenText.empty()) {
        std::ofstream out = openForWriting(files.screenText, "screen text");
        for (const std::string& line : pc::screenText(adapter))
            out << line << '\n';
        finish(out, files.screenText, "screen text");
    }
    if (!files.soundLog.empty()) {
        std::ofstream out = openForWriting(files.soundLog, "sound log");
        writeSoundLog(out, console.speaker().tones());
        finish(out, files.soundLog, "sound log");
    }
}

}  // namespace headless
