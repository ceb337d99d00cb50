// The subcommands of the `course` program: what each takes, as the command line
// (app/command_line.cpp) fills it in, and the function that runs it. A mistake that only
// the command can see throws UsageError (app/usage_error.h).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "frontends/headless/outputs.h"
#include "frontends/window/window_front_end.h"
#include "modules/registry.h"
#include "packaging/scorm_manifest.h"

namespace app {

// course console SCRIPT: runs a console script headless, or in a window.
struct ConsoleCommandOptions {
    std::string script;
    std::string front = "headless";
    window::WindowOptions windowSettings;
    KeyOptions keys;
    headless::OutputFiles outputs;
};
void runConsoleCommand(const ConsoleCommandOptions& options);

// course text build SRC OUT: compiles a course text source to the record file.
struct TextBuildOptions {
    std::string source;
    std::string output;
};
void runTextBuild(const TextBuildOptions& options);

// course text dump FILE: prints a record file in source notation.
struct TextDumpOptions {
    std::string file;
    bool numbers = false;
};
void runTextDump(const TextDumpOptions& options);

// course picture import|export|info: picture files to and from PNG, and what one holds.
struct PictureColourOptions {
    int palette = 1;
    int background = 0;
    bool bright = false;
};
struct PictureOptions {
    std::string input;
    std::string output;
    PictureColourOptions colours;
    bool byIndex = false;
};
void runPictureImport(const PictureOptions& options);
void runPictureExport(const PictureOptions& options);
void runPictureInfo(const std::string& file);

// course module NAME: runs one lesson module headless from a state file, finding it in
// `table`.
struct ModuleCommandOptions {
    std::string name;
    bool list = false;
    std::string stateFile;
    std::string textFile;
    std::string pictureFolder;
    std::string stateOut;
    KeyOptions keys;
    headless::OutputFiles outputs;
};
void runModuleCommand(const ModuleCommandOptions& options,
                      std::span<const course::ModuleEntry> table);

// course play [COURSE]: a whole course in one process, in a window or headless.
struct PlayOptions {
    std::string course;
    std::string front = "window";
    std::string learner;
    bool restart = false;
    std::string step;
    std::string stateDir;
    window::WindowOptions windowSettings;
    KeyOptions keys;
    headless::OutputFiles outputs;
};
void runPlayCommand(const PlayOptions& options);

// course progress [COURSE]: the results log as a table, CSV, JSON or a web page.
// With `lrs` the records are the statements of a Learning Record Store instead of the
// results log; `lrsUser` and `lrsKey` empty take $COURSE_LRS_USER and $COURSE_LRS_KEY.
struct ProgressOptions {
    std::string course;
    std::string stateDir;
    std::string learner;
    bool questions = false;
    std::string since;  // a DATE as the options take it, "" for none
    std::string until;
    bool csv = false;
    bool json = false;
    std::string html;
    std::string lrs;
    std::string lrsUser;
    std::string lrsKey;
};
void runProgressCommand(const ProgressOptions& options);

// course check COURSE: the course checker.
void runCheckCommand(const std::string& course);

// course new FOLDER: a new course folder made from the bundled demo's sources.
void runNewCommand(const std::string& folder);

// What every kind of `course package` takes: [COURSE] OUT, and --runtime.
struct PackageArguments {
    std::vector<std::string> positional;
    std::string runtime;
    // The course named, or "" for the bundled demo.
    std::string course() const { return positional.size() == 2 ? positional[0] : std::string(); }
    std::filesystem::path out() const { return positional.back(); }
};
// course package web [COURSE] OUTDIR: a static web package of a course.
void runWebPackage(const PackageArguments& arguments);
// course package scorm12|scorm2004 [COURSE] OUT.zip: a SCORM package of a course.
void runScormPackage(packaging::ScormVersion version, const PackageArguments& arguments);
// course package cmi5 [COURSE] OUT.zip: a cmi5 package of a course.
void runCmi5Package(const PackageArguments& arguments);

}  // namespace app
