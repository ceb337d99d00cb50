// The command line grammar: each subcommand's options, flags, checks and help texts, which
// fill the option structs of app/commands.h, and its callback, which runs the command.
// Every subcommand is here, so the parser's header, costly to compile, is compiled once.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "app/commands.h"
#include "app/usage_error.h"

namespace app {
namespace {

// --state-dir, worded the same for every command that reads or writes saved progress.
void addStateDirOption(CLI::App& command, std::string& stateDir) {
    // An option that isn't given leaves its string as it was, so the default named in the help is
    // not filled in here; the command then receives an empty stateDir.
    command.add_option("--state-dir", stateDir,
                       "Folder of the saved progress: DIR/<course id>/ (default "
                       "$XDG_STATE_HOME/course, or ~/.local/state/course without "
                       "XDG_STATE_HOME)");
}

// The window's settings, shared by `course play` and `course console --front window`.
void addWindowOptions(CLI::App& command, window::WindowOptions& options) {
    // CLI11 gives a new subcommand a copy of its parent's footer, here the exit statuses set in
    // runCommandLine. The key list is appended to that text because footer() replaces what was
    // there.
    command.footer(command.get_footer() +
                   "\nKeys of the window, which never reach the course: Alt+Enter full screen "
                   "and back, Alt+M sound off and on, Alt+Plus and Alt+Minus a bigger and a "
                   "smaller window. The window's title says which keys work while the course "
                   "waits.");
    command.add_flag("--full-screen", options.fullScreen,
                     "In the window: start on the full screen (Alt+Enter switches back)");
    command
        .add_option("--scale", options.scale,
                    "In the window: open at N times the 320x240 picture (default: the "
                    "largest that fits the desktop); headless: the screenshot N times as "
                    "large (default 1)")
        ->check(CLI::Range(1, 8));
    command.add_flag("--mute", options.mute, "In the window: no sound");
    command.add_option("--frame-log", options.frameLog,
                       "In the window: append \"frame N UNIX_MICROSECONDS content|blank\" to "
                       "FILE for every frame presented (for measuring)");
}

// The key script comes either as text or from a file. Both strings stay empty when neither option
// is given, which is how runConsoleCommand tells that no keys were asked for.
void addKeyOptions(CLI::App& command, KeyOptions& options) {
    CLI::Option* keys = command.add_option("--keys", options.keys,
                                           "Key script to type, e.g. \"1{Enter}{wait 500}q\"");
    CLI::Option* keysFile =
        command.add_option("--keys-file", options.keysFile, "File holding the key script");
    // An exclusion counts for both options in CLI11, so one call refuses the pair in either order.
    keys->excludes(keysFile);
}

// The parser and the lambda keep references into `shape`, which must therefore live until the
// parse is over. --aspect is reduced to a bool: `4:3` sets fourByThree and `16:10` clears it.
void addScreenshotShapeOptions(CLI::App& command, headless::ScreenshotShape& shape) {
    command
        .add_option_function<std::string>(
            "--aspect",
            [&shape](const std::string& aspect) { shape.fourByThree = aspect == "4:3"; },
            "Shape of the screenshot: 16:10, the screen's own pixels (default), or 4:3, as "
            "the window and the monitor show it (320x240 times --scale)")
        ->check(CLI::IsMember({"16:10", "4:3"}));
    // A command with a window has its --scale already; the screenshot follows it.
    if (CLI::Option* windowScale = command.get_option_no_throw("--scale")) {
        // each() adds a function that sees the typed value besides the option's own target. With
        // `--scale 3` the window's scale and shape.scale both become 3; without --scale the
        // function is not called and shape.scale keeps its initial value. The range check was
        // attached first, so a value such as 9 is refused before std::stoi.
        windowScale->each([&shape](const std::string& scale) { shape.scale = std::stoi(scale); });
        // Going on would add a second --scale to the same command, which CLI11 refuses with an
        // exception while the command line is still being built.
        return;
    }
    command.add_option("--scale", shape.scale, "The screenshot N times as large (default 1)")
        ->check(CLI::Range(1, 8));
}

// The outputs, with the screenshot's --scale and --aspect; a command that has a window
// adds its window options first, and the screenshot then takes the window's --scale.
void addOutputOptions(CLI::App& command, headless::OutputFiles& files) {
    command.add_option("--screenshot", files.screenshot, "Write the screen as a PNG picture");
    command.add_option("--dump", files.dump, "Write the raw screen dump");
    command.add_option("--screen-text", files.screenText, "Write the screen's text, 25 lines");
    command.add_option("--sound-log", files.soundLog,
                       "Write every tone: start_ms freq_hz duration_ms");
    addScreenshotShapeOptions(command, files.screenshotShape);
}

void addConsoleCommand(CLI::App& app) {
    // The parser keeps references into this struct and fills them during the parse, after this
    // function has returned. The callback's copy of the pointer keeps the struct alive until then;
    // an ordinary local would leave those references dangling. The other functions that add a
    // command follow the same pattern.
    auto options = std::make_shared<ConsoleCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "console", "Run a script of console operations headless and write what it showed");
    command->add_option("SCRIPT", options->script, "Console script, one operation a line")
        ->required();
    command
        ->add_option("--front", options->front,
                     "headless (default), or window: show the script in a window that stays "
                     "open until a key")
        ->check(CLI::IsMember({"headless", "window"}));
    // Has to come before addOutputOptions, which looks for an existing --scale to share. The other
    // way round, this call would add the name a second time and building the command line would
    // fail.
    addWindowOptions(*command, options->windowSettings);
    addKeyOptions(*command, options->keys);
    addOutputOptions(*command, options->outputs);
    // Runs once the parser's own checks have passed. Mistakes it was not told about, such as
    // --keys together with --front window, are left to runConsoleCommand.
    command->callback([options] { runConsoleCommand(*options); });
}

void addTextCommand(CLI::App& app) {
    CLI::App* text =
        app.add_subcommand("text", "Compile course text sources, or dump a record file");
    text->require_subcommand(1);

    auto build = std::make_shared<TextBuildOptions>();
    CLI::App* buildCommand =
        text->add_subcommand("build", "Compile SRC to the 40-byte record file OUT");
    buildCommand->add_option("SRC", build->source, "Course text source (UTF-8)")->required();
    buildCommand->add_option("OUT", build->output, "Record file to write")->required();
    buildCommand->callback([build] { runTextBuild(*build); });

    auto dump = std::make_shared<TextDumpOptions>();
    CLI::App* dumpCommand = text->add_subcommand("dump", "Print a record file in source notation");
    dumpCommand->add_option("FILE", dump->file, "Course text record file")->required();
    dumpCommand->add_flag("--numbers", dump->numbers, "Put each record's number before it");
    dumpCommand->callback([dump] { runTextDump(*dump); });
}

// capture_default_str puts the field's present value into the help, so the defaults shown are
// those of a fresh PictureColourOptions: palette 1 and background 0. A new default therefore needs
// changing only in the struct.
void addColourOptions(CLI::App* command, PictureColourOptions& options) {
    command->add_option("--palette", options.palette, "Graphics palette 0 or 1")
        ->check(CLI::Range(0, 1))
        ->capture_default_str();
    command->add_option("--background", options.background, "Background colour 0..15")
        ->check(CLI::Range(0, 15))
        ->capture_default_str();
    command->add_flag("--bright", options.bright, "The palette's high-intensity colours");
}

void addPictureCommand(CLI::App& app) {
    CLI::App* picture = app.add_subcommand("picture", "Import, export and describe picture files");
    picture->require_subcommand(1);

    auto import = std::make_shared<PictureOptions>();
    CLI::App* importCommand = picture->add_subcommand(
        "import", "Turn a PNG drawn in a palette's colours into a picture file");
    importCommand->add_option("IN", import->input, "PNG to read")->required();
    importCommand->add_option("OUT", import->output, "Picture file (.SCR) to write")->required();
    addColourOptions(importCommand, import->colours);
    importCommand->add_flag("--by-index", import->byIndex,
                            "Take an indexed PNG's palette entries 0-3 as colours 0-3, "
                            "whatever colours the entries have");
    importCommand->callback([import] { runPictureImport(*import); });

    // Import and export share a struct type but not an object. Export has no --by-index, so its
    // byIndex stays false.
    auto exportOptions = std::make_shared<PictureOptions>();
    CLI::App* exportCommand = picture->add_subcommand("export", "Turn a picture file into a PNG");
    exportCommand->add_option("IN", exportOptions->input, "Picture file (.SCR) to read")
        ->required();
    exportCommand->add_option("OUT", exportOptions->output, "PNG to write")->required();
    addColourOptions(exportCommand, exportOptions->colours);
    exportCommand->callback([exportOptions] { runPictureExport(*exportOptions); });

    auto info = std::make_shared<std::string>();
    CLI::App* infoCommand = picture->add_subcommand("info", "Describe a picture file");
    infoCommand->add_option("FILE", *info, "Picture file (.SCR)")->required();
    infoCommand->callback([info] { runPictureInfo(*info); });
}

// The callback captures the span by value, which copies a pointer and a length but no entries. The
// table behind it must outlive the parse, since the callback passes it on only then.
void addModuleCommand(CLI::App& app, std::span<const course::ModuleEntry> table) {
    auto options = std::make_shared<ModuleCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "module", "Run one lesson module headless from a state file up to its hand-off");
    command->footer(command->get_footer() +
                    "\nThe module runs as `course play` runs it: no function key types a text "
                    "of its own (F1 to F10 reach it as extended keys), and the graphics text "
                    "colour is the one textColourCell keeps.");
    // Not marked required, because --list needs no name. `course module` alone therefore passes
    // the parser, and runModuleCommand receives an empty name with `list` false.
    command->add_option("NAME", options->name, "Deliverable name of the module (see --list)");
    command->add_flag("--list", options->list, "List the modules and exit");
    // ExistingFile tests only a path that was given. Leaving --state, --text or --pictures out
    // passes the parser and gives an empty string, so a missing one is not noticed here.
    command
        ->add_option("--state", options->stateFile,
                     "State file the module starts from (every module needs it)")
        ->check(CLI::ExistingFile);
    command
        ->add_option("--text", options->textFile,
                     "Course text file of 40-byte records (every module but setupnames "
                     "needs it)")
        ->check(CLI::ExistingFile);
    command
        ->add_option("--pictures", options->pictureFolder,
                     "Folder in which picture names (picturePath + name) are looked up "
                     "(modules that show pictures need it)")
        ->check(CLI::ExistingDirectory);
    command->add_option("--state-out", options->stateOut,
                        "Write the state as the module left it (at its hand-off or when the "
                        "keys ran out)");
    addKeyOptions(*command, options->keys);
    // This command has no window options, so addScreenshotShapeOptions finds no --scale and adds
    // one that sets the screenshot's scale alone.
    addOutputOptions(*command, options->outputs);
    command->callback([options, table] { runModuleCommand(*options, table); });
}

void addPlayCommand(CLI::App& app) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command =
        app.add_subcommand("play", "Take a whole course; without COURSE, the bundled demo");
    command->add_option("COURSE", options->course,
                        "Course folder (holding course.toml) or course plan file");
    command->add_option("--front", options->front, "window (default) or headless")
        ->check(CLI::IsMember({"window", "headless"}));
    command->add_option("--learner", options->learner,
                        "The learner's name, \"First Last\" (else asked on screen, or the "
                        "learner who played last)");
    command->add_flag("--restart", options->restart,
                      "Start the course afresh instead of where the learner left off");
    // excludes() with a name looks the option up at once, so --restart has to be added above; in
    // the reverse order the lookup would throw. A previewed step already starts with a fresh
    // state, so --restart would add nothing to it.
    command
        ->add_option("--step", options->step,
                     "Start at this step of the plan with a fresh course state, to preview a "
                     "page: nothing is saved and no results are written (learner: --learner, "
                     "else Pat Lee)")
        ->excludes("--restart");
    addStateDirOption(*command, options->stateDir);
    addWindowOptions(*command, options->windowSettings);
    addKeyOptions(*command, options->keys);
    addOutputOptions(*command, options->outputs);
    command->callback([options] { runPlayCommand(*options); });
}

void addProgressCommand(CLI::App& app) {
    auto options = std::make_shared<ProgressOptions>();
    CLI::App* command = app.add_subcommand(
        "progress",
        "What the learners of a course did: a summary for each learner, or one history");
    command->add_option("COURSE", options->course,
                        "Course folder, plan file or course id (default: the bundled demo)");
    addStateDirOption(*command, options->stateDir);
    CLI::Option* learner =
        command->add_option("--learner", options->learner,
                            "One learner's history, \"First Last\" (case does not matter)");
    CLI::Option* questions = command->add_flag(
        "--questions", options->questions,
        "How each quiz's questions went: right the first time, the most common wrong answer");
    // Both dates are taken as plain text: no check is attached, so a malformed date passes the
    // parser and reaches runProgressCommand as typed.
    command->add_option("--since", options->since,
                        "Only what happened from DATE on: 2027-01-02 (local), "
                        "2027-01-02T14:30 (local) or an ISO 8601 time with its zone");
    command->add_option("--until", options->until,
                        "Only what happened up to DATE (a day: to its end), as --since takes it");
    CLI::Option* csv = command->add_flag(
        "--csv", options->csv, "CSV (RFC 4180, UTF-8 with a byte-order mark) for spreadsheets");
    CLI::Option* asJson = command->add_flag("--json", options->json, "JSON for other tools");
    CLI::Option* html = command->add_option(
        "--html", options->html,
        "Write one self-contained web page: the summary and charts of each quiz and its questions");
    // Two exclusions here and one below cover the three pairs of csv, json and html, so at most
    // one of these output forms can be chosen.
    csv->excludes(asJson)->excludes(html);
    asJson->excludes(html);
    // --questions may be combined with --csv or --json, but not with one learner's history or with
    // the web page, whose help says that it holds the questions already.
    questions->excludes(learner)->excludes(html);
    CLI::Option* lrs = command->add_option(
        "--lrs", options->lrs,
        "Read the statements of a Learning Record Store (its xAPI address, https://...) "
        "instead of the results log");
    // needs() works one way: --lrs-user or --lrs-key without --lrs is refused, while --lrs without
    // them is accepted and leaves lrsUser and lrsKey empty, the sign to take the environment
    // variables.
    command
        ->add_option("--lrs-user", options->lrsUser,
                     "The LRS client's key (default: $COURSE_LRS_USER)")
        ->needs(lrs);
    command
        ->add_option("--lrs-key", options->lrsKey,
                     "The LRS client's secret (default: $COURSE_LRS_KEY, which keeps it "
                     "out of the process list)")
        ->needs(lrs);
    command->callback([options] { runProgressCommand(*options); });
}

void addCheckCommand(CLI::App& app) {
    auto course = std::make_shared<std::string>();
    CLI::App* check =
        app.add_subcommand("check",
                           "Check a course: every step's records, blocks, windows, pictures, "
                           "placeholders and parameters against what its module reads");
    // There is no fallback to the demo here: `course check` without COURSE is a command line
    // mistake.
    check->add_option("COURSE", *course, "Course folder (with course.toml) or plan file")
        ->required();
    check->callback([course] { runCheckCommand(*course); });
}

void addNewCommand(CLI::App& app) {
    auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "new",
        "Make a new course folder to author, from the demo's sources: its plan, its "
        "text source and picture drawings, and the package built from them");
    command->add_option("FOLDER", *folder, "The new course's folder (not there yet, or empty)")
        ->required();
    command->callback([folder] { runNewCommand(*folder); });
}

// [COURSE] OUT and --runtime, for every kind of package.
void addPackageArguments(CLI::App& command, PackageArguments& arguments, const char* outName,
                         const char* outDescription) {
    // One option takes both words, because the optional COURSE stands before the required OUT;
    // with two options a lone word would go to COURSE. For `demo out` course() gives `demo` and
    // out() gives `out`; for `out` alone course() gives an empty string. The lower limit of one
    // also keeps `positional` from being empty, on which out() calls back().
    command
        .add_option(std::string("[COURSE] ") + outName, arguments.positional,
                    std::string("Course folder or plan (optional: the bundled demo), and ") +
                        outDescription)
        ->required()
        ->expected(1, 2);
    command.add_option("--runtime", arguments.runtime,
                       "The web runtime folder (default: $COURSE_WEB_RUNTIME, "
                       "<program folder>/web, or build-web/web of the source tree)");
}

void addScormCommand(CLI::App& package, const char* name, packaging::ScormVersion version,
                     const char* description) {
    auto arguments = std::make_shared<PackageArguments>();
    CLI::App* command = package.add_subcommand(name, description);
    addPackageArguments(*command, *arguments, "OUT.zip", "the zip to write");
    // `version` is copied into the callback because this function's parameters are gone when it
    // runs; `arguments` is shared because the parser has yet to fill it.
    command->callback([arguments, version] { runScormPackage(version, *arguments); });
}

void addPackageCommand(CLI::App& app) {
    CLI::App* package =
        app.add_subcommand("package", "Make a course package for the web or for an LMS");
    package->require_subcommand(1);
    auto arguments = std::make_shared<PackageArguments>();
    CLI::App* webCommand = package->add_subcommand(
        "web", "A static folder that plays the course in a browser (the demo without COURSE)");
    addPackageArguments(*webCommand, *arguments, "OUTDIR", "the folder to write");
    webCommand->callback([arguments] { runWebPackage(*arguments); });
    addScormCommand(*package, "scorm12", packaging::ScormVersion::Scorm12,
                    "A SCORM 1.2 package (zip) for a learning management system");
    addScormCommand(*package, "scorm2004", packaging::ScormVersion::Scorm2004,
                    "A SCORM 2004 4th edition package (zip) for a learning management system");
    auto cmi5 = std::make_shared<PackageArguments>();
    CLI::App* cmi5Command = package->add_subcommand(
        "cmi5", "A cmi5 package (zip) for a learning management system and its record store");
    addPackageArguments(*cmi5Command, *cmi5, "OUT.zip", "the zip to write");
    cmi5Command->callback([cmi5] { runCmi5Package(*cmi5); });
}

// The command the mistake was made in: the last subcommand that was chosen.
const CLI::App& chosenCommand(const CLI::App& app, std::string& fullName) {
    // Adds this level's name and then goes down into the subcommand chosen, so fullName must be
    // empty at the first call. For a mistake in `course package web` it grows from `course` to
    // `course package` to `course package web`.
    fullName += (fullName.empty() ? "" : " ") + app.get_name();
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    return chosen.empty() ? app : chosenCommand(*chosen.back(), fullName);
}

// The parser says only that a command is required when the word given is none of them.
std::string usageMessage(const CLI::App& command, const std::string& message) {
    const std::vector<std::string> extra = command.remaining();
    // The parser's message stands unless a word was left over at a command that requires a
    // subcommand and got none. A word left over elsewhere, such as a surplus argument to `course
    // check`, is not a mistaken command name.
    if (extra.empty() || !command.get_subcommands().empty() ||
        command.get_require_subcommand_min() == 0)
        return message;
    // Only the first leftover word is named, since later ones may be arguments meant for it. With
    // `foo` left over under `package`, the text goes on to list web, scorm12, scorm2004 and cmi5.
    std::string named = "\"" + extra.front() + "\" is not a command; the commands are";
    // A filter that accepts everything is needed: get_subcommands() without one returns the chosen
    // subcommands, and there are none at this point.
    const auto all = [](const CLI::App*) { return true; };
    for (const CLI::App* subcommand : command.get_subcommands(all))
        named += " " + subcommand->get_name();
    return named;
}

// The mistake with the usage line of the command it was made in.
UsageError withUsage(const CLI::App& app, const std::string& message) {
    // chosenCommand fills `name` as it searches, so it has to run before make_usage, which puts
    // that full path, for example `course package web`, into the usage line.
    std::string name;
    const CLI::App& command = chosenCommand(app, name);
    return UsageError(usageMessage(command, message), CLI::Formatter().make_usage(&command, name));
}

}  // namespace

void runCommandLine(std::vector<std::string> arguments,
                    std::span<const course::ModuleEntry> modules) {
    CLI::App app{"The Customer Planning sales-training course on an emulated PC.", "course"};
    app.set_version_flag("--version", std::string("course ") + COURSE_VERSION);
    // Set before the subcommands are added, because CLI11 copies the footer into a subcommand when
    // it is created; set later, the exit statuses would be missing from the help of `course play`
    // and the others.
    app.footer("Exit status: 0 done, 1 bad input, 2 a command line mistake, 3 the keys ran out.");
    app.require_subcommand(1);
    addConsoleCommand(app);
    addTextCommand(app);
    addPictureCommand(app);
    addModuleCommand(app, modules);
    addPlayCommand(app);
    addProgressCommand(app);
    addCheckCommand(app);
    addNewCommand(app);
    addPackageCommand(app);
    // The parser takes the arguments last first.
    std::reverse(arguments.begin(), arguments.end());
    try {
        // The chosen command's callback runs inside this call, so the handlers below see the
        // command's own exceptions as well as the parser's. What is neither a ParseError nor a
        // UsageError passes to the caller.
        app.parse(std::move(arguments));
    } catch (const CLI::ParseError& error) {
        // --help and --version end the parse as a success.
        if (error.get_exit_code() == 0) {
            // Prints the help or version text; the exit code it returns is 0 here and is not
            // needed.
            app.exit(error);
            return;
        }
        // An exception thrown in one handler is not caught by the next handler of the same try, so
        // this UsageError does not get its usage line a second time below.
        throw withUsage(app, error.what());
    } catch (const UsageError& error) {
        // The command was already chosen when it threw, so chosenCommand still finds it. As it
        // requires no subcommand of its own, usageMessage returns the text unchanged.
        throw withUsage(app, error.what());
    }
}

}  // namespace app
