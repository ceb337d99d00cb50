// The console's keyboard, sound and time operations, and the one place where virtual
// time passes: every poll, delay and foreground tone goes through spend().
#include <string>

#include "pc/console.h"
#include "pc/private/console_checks.h"

namespace pc {
namespace {

// BASIC's BEEP: 800 Hz for a quarter of a second.
constexpr double kBeepHz = 800.0;
constexpr Microseconds kBeepLength = 250'000;

}  // namespace

Console::Console(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

void Console::spend(Microseconds duration) {
    if (duration <= 0)
        return;
    clock_.advance(duration);
    frontEnd_.timePassed(*this);
}

std::string Console::pollKey() {
    if (auto key = keyboard_.take())
        return *key;
    // A key the front end types now is for the next poll: this one has already looked.
    frontEnd_.keyboardEmpty(*this, false);
    spend(kEmptyPollCost);
    return "";
}

std::string Console::waitKey() {
    for (;;) {
        if (auto key = keyboard_.take())
            return *key;
        frontEnd_.keyboardEmpty(*this, true);
        spend(kEmptyPollCost);
    }
}

void Console::clearFunctionKey(int n) {
    requireRange("clearFunctionKey", "key", n, 1, kFunctionKeyCount);
    keyboard_.clearFunctionKey(n);
}

void Console::beep() {
    // BASIC's beep is a foreground tone: it waits for queued music, then sounds in full.
    const MusicNote beepNote{kBeepHz, kBeepLength, kBeepLength, false};
    spend(speaker_.queue({beepNote}, clock_.now()) - clock_.now());
}

void Console::playTones(std::string_view music) {
    ParsedMusic parsed = parseMusic(music, speaker_.musicState());
    speaker_.musicState() = parsed.state;
    spend(speaker_.queue(parsed.notes, clock_.now()) - clock_.now());
}

void Console::delayLoop(int passes) {
    spend(passes * kLoopPassCost);
}

}  // namespace pc
