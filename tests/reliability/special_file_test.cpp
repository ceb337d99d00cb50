// Files that are not regular files where the course reads one: a FIFO that no one writes
// (an ordinary open waits on it for ever), a link to /dev/zero (an endless file) and a
// folder. Every reader refuses them at once, naming the file; a save is set aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

// Two tables drive the tests: kSpecialFiles makes the odd files and holds the words expected for
// them, kReaders says where a command meets the file and how it is called. The first test pairs
// the two tables in full. It calls place before replaceBy and starts the program last, because
// place may first have to build the package or the script around the file. The second test puts
// the same files where a learner's save belongs and expects the course to run on and leave an
// ordinary save there.
struct SpecialFile {
    const char* name;
    // Needs a path where nothing exists yet, since mkfifo and create_symlink fail on a name in
    // use. An ASSERT that fails in here ends the lambda, not the test that called it.
    std::function<void(const fs::path&)> make;
    const char* kind;  // as the message names it
};

// The link is expected to be reported as what it points to, a character device, so a reader's
// check has to follow links.
const std::vector<SpecialFile> kSpecialFiles = {
    {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     "not a regular file (a FIFO)"},
    {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
     "not a regular file (a character device)"},
    {"a folder", [](const fs::path& path) { fs::create_directory(path); },
     "not a regular file (a folder)"},
};

// The file `path` replaced by the special file.
void replaceBy(const fs::path& path, const SpecialFile& special) {
    // Removing a file that is not there is no error, which matters for P.SCR and keys.txt: no
    // reader's place writes them.
    fs::remove(path);
    special.make(path);
}

// Both functions get the same folder and have to agree on the path: place returns it, arguments
// spells it out again for the command.
struct Reader {
    const char* name;
    // Where the special file goes in the scratch folder, and the command that reads it.
    std::function<fs::path(const ScratchFolder&)> place;
    // Called after place, so it may count on the script or the package that place has made.
    std::function<std::vector<std::string>(const ScratchFolder&)> arguments;
};

// Gives a path and creates nothing, so the first test can look below it for a save that should not
// exist.
std::string stateDir(const ScratchFolder& folder) {
    return (folder.path() / "state").string();
}

const std::vector<Reader> kReaders = {
    {"picture info", [](const ScratchFolder& f) { return f.path() / "P.SCR"; },
     [](const ScratchFolder& f) {
         return std::vector<std::string>{"picture", "info", (f.path() / "P.SCR").string()};
     }},
    {"picture export", [](const ScratchFolder& f) { return f.path() / "P.SCR"; },
     [](const ScratchFolder& f) {
         return std::vector<std::string>{"picture", "export", (f.path() / "P.SCR").string(),
                                         (f.path() / "out.png").string()};
     }},
    {"console loadPicture",
     [](const ScratchFolder& f) {
         // The command line names the script and the script names the picture, so the refusal has
         // to come from a command inside the script.
         f.write("show.con", "setScreenMode 1\nloadPicture P P.SCR 2000\n");
         return f.path() / "P.SCR";
     },
     [](const ScratchFolder& f) {
         return std::vector<std::string>{"console", (f.path() / "show.con").string()};
     }},
    {"play, the logo", [](const ScratchFolder& f) { return copyDemoPackage(f) / "KLGO.SCR"; },
     [](const ScratchFolder& f) {
         return playArguments(f.path() / "package", stateDir(f), "{Space}");
     }},
    {"play, the course text",
     [](const ScratchFolder& f) { return copyDemoPackage(f) / "course.txt"; },
     [](const ScratchFolder& f) {
         return playArguments(f.path() / "package", stateDir(f), "{Space}");
     }},
    {"play, the plan", [](const ScratchFolder& f) { return copyDemoPackage(f) / "course.toml"; },
     [](const ScratchFolder& f) {
         return playArguments(f.path() / "package", stateDir(f), "{Space}");
     }},
    {"play, the key script", [](const ScratchFolder& f) { return f.path() / "keys.txt"; },
     [](const ScratchFolder& f) {
         // Spelled out because playArguments hands over the keys themselves with --keys, while
         // here they come from a file.
         return std::vector<std::string>{"play",        demoPackage().string(),
                                         "--front",     "headless",
                                         "--keys-file", (f.path() / "keys.txt").string(),
                                         "--learner",   "Pat Lee",
                                         "--state-dir", stateDir(f)};
     }},
    {"check, a picture", [](const ScratchFolder& f) { return copyDemoPackage(f) / "TENT.SCR"; },
     [](const ScratchFolder& f) {
         return std::vector<std::string>{"check", (f.path() / "package").string()};
     }},
};

TEST(SpecialFile, EveryReaderRefusesItAtOnceNamingTheFile) {
    for (const Reader& reader : kReaders) {
        for (const SpecialFile& special : kSpecialFiles) {
            // A new folder for each pair: copying the package a second time into the same folder
            // would fail on the files already there.
            ScratchFolder folder;
            const fs::path path = reader.place(folder);
            replaceBy(path, special);
            // There is no time limit on the run, so a reader that waited on the FIFO would hold
            // the test here.
            const CourseResult result = runCourse(reader.arguments(folder), folder.path());
            const std::string where = std::string(reader.name) + ", " + special.name;
            EXPECT_EQ(result.status, 1) << where << ": " << result.err;
            EXPECT_EQ(result.signal, 0) << where;
            // check reports on standard output, the others on standard error.
            const std::string said = result.out + result.err;
            // Looks for the bare file name, so the message may give the path in whatever form.
            EXPECT_NE(said.find(path.filename().string()), std::string::npos)
                << where << ": " << said;
            EXPECT_NE(said.find(special.kind), std::string::npos) << where << ": " << said;
            EXPECT_FALSE(fs::exists(folder.path() / "state" / "demo" / "pat-lee.save.json"))
                << where << ": nothing is saved";
        }
    }
}

TEST(SpecialFile, AsTheSaveIsSetAsideAndTheCourseStartsAfresh) {
    for (const SpecialFile& special : kSpecialFiles) {
        ScratchFolder folder;
        // playArguments fixes the learner as Pat Lee, which makes the save's name pat-lee.
        const fs::path saveFile = folder.path() / "state" / "demo" / "pat-lee.save.json";
        fs::create_directories(saveFile.parent_path());
        special.make(saveFile);
        const CourseResult result =
            runCourse(playArguments(demoPackage(), stateDir(folder), ""), folder.path());
        // 3 and not the 1 of a refusal: the course went on past the save it could not use.
        EXPECT_EQ(result.status, 3) << special.name << ": " << result.err;
        EXPECT_NE(result.err.find("the saved progress " + saveFile.string() + " cannot be used"),
                  std::string::npos)
            << special.name << ": " << result.err;
        EXPECT_NE(result.err.find(special.kind), std::string::npos)
            << special.name << ": " << result.err;
        // symlink_status looks at the name itself, so a link left in place would fail here even if
        // it led to an ordinary file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saveFile))) << special.name;
    }
}

}  // namespace
}  // namespace course::testing
