// The `course` program: its subcommands, and the one exit status scheme they all share:
// 0 done, 1 bad input (a file, a record, a plan that cannot be used), 2 a mistake on the
// command line (with the usage line of the command), 3 the keys ran out while the program
// waited for one.
#include <csignal>
#include <exception>
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "framework/printable_text.h"
#include "pc/frontend.h"

namespace {

constexpr int kBadInput = 1;
constexpr int kUsageError = 2;
constexpr int kKeysRanOut = 3;

// The command the mistake was made in: the last subcommand that was chosen.
const CLI::App& chosenCommand(const CLI::App& app, std::string& fullName) {
    fullName += (fullName.empty() ? "" : " ") + app.get_name();
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    return chosen.empty() ? app : chosenCommand(*chosen.back(), fullName);
}

// The parser says only that a command is required when the word given is none of them.
std::string usageMessage(const CLI::App& command, const CLI::ParseError& error) {
    const std::vector<std::string> extra = command.remaining();
    if (extra.empty() || !command.get_subcommands().empty() ||
        command.get_require_subcommand_min() == 0)
        return error.what();
    std::string message = "\"" + extra.front() + "\" is not a command; the commands are";
    const auto all = [](const CLI::App*) { return true; };
    for (const CLI::App* subcommand : command.get_subcommands(all))
        message += " " + subcommand->get_name();
    return message;
}

int usageError(const CLI::App& app, const CLI::ParseError& error) {
    std::string name;
    const CLI::App& command = chosenCommand(app, name);
    // The parser's messages quote the arguments, which are printed escaped.
    std::cerr << "course: " << course::printableLines(usageMessage(command, error)) << '\n'
              << CLI::Formatter().make_usage(&command, name)
              << "Run with --help for more information.\n";
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file size limit (ulimit -f) then fails with EFBIG and is reported like
    // a full disk, instead of ending the program without a word in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"The Customer Planning sales-training course on an emulated PC.", "course"};
    app.set_version_flag("--version", std::string("course ") + COURSE_VERSION);
    app.footer("Exit status: 0 done, 1 bad input, 2 a command line mistake, 3 the keys ran out.");
    app.require_subcommand(1);
    addConsoleCommand(app);
    addTextCommand(app);
    addPictureCommand(app);
    addModuleCommand(app);
    addPlayCommand(app);
    addProgressCommand(app);
    addCheckCommand(app);
    addPackageCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end the parse as a success.
        if (error.get_exit_code() == 0)
            return app.exit(error);
        return usageError(app, error);
    } catch (const pc::InputEnded& ended) {
        std::cerr << "course: " << course::printableLines(ended.what()) << '\n';
        return kKeysRanOut;
    } catch (const std::exception& error) {
        std::cerr << "course: " << course::printableLines(error.what()) << '\n';
        return kBadInput;
    }
    return 0;
}
