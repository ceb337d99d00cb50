// The `course` program: its subcommands, and the exit status for each way a run ends:
// 0 done, 1 failed, 3 the keys ran out while the program waited for one.
#include <exception>
#include <iostream>
#include <sstream>

#include "app/commands.h"
#include "app/play_command.h"
#include "framework/printable_text.h"
#include "pc/frontend.h"

int main(int argc, char** argv) {
    CLI::App app{"The Customer Planning sales-training course on an emulated PC."};
    app.require_subcommand(1);
    addConsoleCommand(app);
    addTextCommand(app);
    addPictureCommand(app);
    addModuleCommand(app);
    addPlayCommand(app);
    addProgressCommand(app);
    addCheckCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The parser's messages quote the arguments, which are printed escaped.
        std::ostringstream out;
        std::ostringstream err;
        const int status = app.exit(error, out, err);
        std::cout << out.str();
        std::cerr << course::printableLines(err.str());
        return status;
    } catch (const pc::InputEnded& ended) {
        std::cerr << "course: " << course::printableLines(ended.what()) << '\n';
        return 3;
    } catch (const std::exception& error) {
        std::cerr << "course: " << course::printableLines(error.what()) << '\n';
        return 1;
    }
    return 0;
}
