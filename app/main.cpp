// The `course` program: its subcommands, and the one exit status scheme they all share:
// 0 done, 1 bad input (a file, a record, a plan that cannot be used), 2 a mistake on the
// command line (with the usage line of the command), 3 the keys ran out while the program
// waited for one.
#include <csignal>
#include <exception>
#include <iostream>

#include "app/command_line.h"
#include "app/usage_error.h"
#include "framework/printable_text.h"
#include "pc/frontend.h"

namespace {

constexpr int kBadInput = 1;
constexpr int kUsageError = 2;
constexpr int kKeysRanOut = 3;

}  // namespace

int main(int argc, char** argv) {
    // A write past a file size limit (ulimit -f) then fails with EFBIG and is reported like
    // a full disk, instead of ending the program without a word in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        app::runCommandLine({argv + 1, argv + argc}, course::moduleTable());
    } catch (const app::UsageError& error) {
        // The parser's messages quote the arguments, which are printed escaped.
        std::cerr << "course: " << course::printableLines(error.what()) << '\n'
                  << error.usage() << "Run with --help for more information.\n";
        return kUsageError;
    } catch (const pc::InputEnded& ended) {
        std::cerr << "course: " << course::printableLines(ended.what()) << '\n';
        return kKeysRanOut;
    } catch (const std::exception& error) {
        std::cerr << "course: " << course::printableLines(error.what()) << '\n';
        return kBadInput;
    }
    return 0;
}
