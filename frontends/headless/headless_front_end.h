// The headless front end: no display and no sleeping, virtual time passes at once, and
// keys come from a key script. When the script has run out, a program that still waits
// for a key is ended with pc::InputEnded.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "frontends/headless/key_script.h"
#include "pc/frontend.h"
#include "pc/timing.h"

namespace headless {

// After the script has run out, a program may go on polling an empty keyboard (to drain
// it, or once in a while during an animation) but not for this long without a break:
// that is a busy wait for a key that will never come.
inline constexpr pc::Microseconds kLongestIdlePolling = 2'000'000;
// Polls closer together than this count as one busy wait.
inline constexpr pc::Microseconds kBusyWaitGap = 50'000;

class HeadlessFrontEnd : public pc::FrontEnd {
  public:
    explicit HeadlessFrontEnd(KeyScript script) : script_(std::move(script)) {}

    // Types the keys meant to be waiting before the program starts.
    void start(pc::Console& console);

    void timePassed(pc::Console& console) override;
    void keyboardEmpty(pc::Console& console, bool blocking) override;

    // Whether every key of the script has been typed.
    bool scriptDone() const { return next_ >= script_.end(); }

  private:
    // Carries the script on as far as it can go without a program waiting for a key.
    void advance(pc::Console& console);
    void typeNextKey(pc::Console& console);
    void noticeIdlePoll(pc::Microseconds now);

    KeyScript script_;
    // Where the next step of the script starts.
    std::size_t next_ = KeyScript::kStart;
    // A {wait} holds the rest of the script back until this time.
    pc::Microseconds notBefore_ = 0;
    // The start and last poll of the busy wait going on since the script ran out.
    std::optional<pc::Microseconds> idleSince_;
    pc::Microseconds lastIdlePoll_ = 0;
};

}  // namespace headless
