// The one interface through which a front end (headless, window, browser) plugs into
// the emulated PC. The PC never includes a front end; a front end never changes the
// adapter except by typing keys.
#pragma once

#include <stdexcept>
#include <string>

namespace pc {

class Console;

// Thrown by a front end when no more input will come: a key script ran out while the
// program waited, or the learner closed the window. It unwinds the running program.
class InputEnded : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Virtual time has moved on (console.clock()). The window sleeps until real time
    // catches up, waking early for input, takes in keys and presents the screen if it
    // changed; headless returns at once.
    virtual void timePassed(Console& console) = 0;

    // The program polled and found the keyboard empty. `blocking` is true inside
    // waitKey. A front end may type its next key now, or throw InputEnded.
    virtual void keyboardEmpty(Console& console, bool blocking) = 0;
};

}  // namespace pc
