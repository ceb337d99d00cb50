// A mistake on the command line that the parser cannot see (an option that only some
// modules need, options that do not go together). The command line adds the usage line of
// the command it was made in, and main reports it with exit status 2, as the parser's own.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace app {

class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message, std::string usage = {})
        : std::runtime_error(message), usage_(std::move(usage)) {}

    // The usage line of the command, each line ended; empty as the command throws it.
    const std::string& usage() const { return usage_; }

  private:
    std::string usage_;
};

}  // namespace app
