// Key scripts: the keys a headless run types, written as text ("1{Enter}{wait 500}q"),
// parsed once into steps the headless front end plays back.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/timing.h"

namespace headless {

struct KeyStep {
    enum class Kind {
        TypeOnWait,  // typed when the program finds the keyboard empty
        TypeAhead,   // put into the buffer as soon as the script reaches it
        Wait,        // lets virtual time pass before the script goes on
    };
    Kind kind;
    std::string key;            // the key text, for the two typing kinds
    pc::Microseconds wait = 0;  // for Wait
    bool operator==(const KeyStep&) const = default;
};

// The steps of a script in a few bytes each (a typed key of one character takes two), so
// a long script costs little more memory than its text: read in order from a position.
class KeyScript {
  public:
    void push_back(const KeyStep& step);
    // Where the first step starts, and the position past the last.
    static constexpr std::size_t kStart = 0;
    std::size_t end() const { return bytes_.size(); }
    // The step at `position`, which moves on to the next one.
    KeyStep next(std::size_t& position) const;
    // Every step, for looking at a script whole.
    std::vector<KeyStep> steps() const;
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  private:
    std::string bytes_;
};

class KeyScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses a key script. `source` names where it came from ("--keys", a file name) for
// error messages; a malformed script throws KeyScriptError naming the line,
// the column and what was expected.
KeyScript parseKeyScript(std::string_view text, std::string_view source);

}  // namespace headless
