// One line of the results log read back into a record, or the reason it is not one: cut
// short, not JSON, a line of another version of the format, a field missing or of the
// wrong kind. Every JSON reader's rules hold: at most 32 levels of nesting, no key twice.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "player/results_log.h"

namespace report {

// Longer lines are not result entries (a line is about 300 bytes).
inline constexpr std::size_t kLongestResultLine = 64 * 1024;

class ResultLineParser {
  public:
    ResultLineParser();
    ~ResultLineParser();
    ResultLineParser(const ResultLineParser&) = delete;
    ResultLineParser& operator=(const ResultLineParser&) = delete;

    // The bytes past the line's end that `parse` reads (never used, only read): the
    // caller's buffer holds at least this many beyond `line`.
    static std::size_t padding();

    // The record of `line` (without its line end), or why it is none.
    std::variant<player::ResultEntry, std::string> parse(std::string_view line);

  private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

}  // namespace report
