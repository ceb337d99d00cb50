// Outputs that would replace the program's own data: the results log, a learner's save
// or lock, a file of the course being read, an input of the command. Every command that
// writes refuses them before it starts (exit status 1, saying what the output would
// replace) and writes nothing, whether the output names the file itself, a link to it, a
// path through "..", another hard link of it, or a file not there yet in the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "player/progress_store.h"
#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

// Plays the demo once to get a genuine save folder, then points the outputs of many commands at
// files that matter and checks that nothing changes. The fixture puts the course copy, the save
// folder, the inputs and several links to them under one scratch folder, so a single snapshot of
// that folder covers them all. Small helpers build the argument lists that repeat. The first test
// walks a table of refusals over this shared setup; the second checks outputs that must still be
// allowed.
class OverwriteTest : public ::testing::Test {
  protected:
    // A learner who has finished the first two steps: a save, a lock and a results log.
    void SetUp() override {
        package = copyDemoPackage(folder);
        const CourseResult first =
            runCourse(playArguments(package, stateDir(), "{Space}{Space}"), folder.path());
        // Status 3 is the wanted result: the script holds two spaces and runs out while the course
        // is still going. A fatal failure here makes GoogleTest skip the test body, so no case
        // runs on a half-built folder.
        ASSERT_EQ(first.status, 3) << first.err;
        // The links made below need this file: creating a hard link to a missing target throws,
        // and a symbolic link would lead nowhere.
        ASSERT_TRUE(fs::is_regular_file(store().resultsLog()));
        ASSERT_TRUE(fs::is_regular_file(saveFile()));
        // The returned path is not needed, as the packaging cases name the folder as "runtime"
        // under the scratch folder.
        fakeRuntime(folder);
        folder.write("walk.keys", "{Space}");
        folder.write("state.json", R"({"valTrue": -1})");
        // The script loads TENT.SCR, which is copied beside it next, so a preview written to that
        // name would hit a picture the script itself reads.
        folder.write("layout.txt", "setScreenMode 1\nloadPicture tent TENT.SCR 400\n");
        fs::copy_file(package / "TENT.SCR", folder.path() / "TENT.SCR");
        folder.write("course.src", "@label start\nA record\n");
        // The name is chosen for the labels case: building a text to "x" also writes
        // "x.labels.json", so the source is hit by a derived output that the command line never
        // spells out.
        folder.write("x.labels.json", "{}");
        fs::create_symlink(store().resultsLog(), folder.path() / "link.html");
        // Unlike the symbolic link above, a hard link has no target to follow: its path looks
        // unrelated, and only the identity of the file shows that it is the log.
        fs::create_hard_link(store().resultsLog(), folder.path() / "hard.html");
        // Through this link "saves/x.txt" means a new file in the save folder, though the path
        // given mentions neither state nor demo.
        fs::create_directory_symlink(store().folder(), folder.path() / "saves");
    }

    fs::path stateDir() const { return folder.path() / "state"; }
    // The id must be the demo plan's own, since the cases also spell the folder by hand as
    // "state/demo".
    player::ProgressStore store() const { return player::ProgressStore(stateDir(), "demo"); }
    // The two names must match the "Pat Lee" that play() passes as the learner, or this would
    // point to a save that does not exist.
    fs::path saveFile() const { return store().saveFile({"Pat", "Lee"}); }
    std::string at(const std::string& name) const { return (folder.path() / name).string(); }

    // The output is an option such as "--dump" and the file is its value. The rest is a complete,
    // valid command line, so the output is the only ground for refusal.
    std::vector<std::string> play(const std::string& output, const std::string& file) const {
        return {"play",        package.string(), "--front",     "headless",
                "--learner",   "Pat Lee",        "--state-dir", stateDir().string(),
                "--keys-file", at("walk.keys"),  output,        file};
    }
    std::vector<std::string> progress(const std::string& file) const {
        return {"progress", package.string(), "--state-dir", stateDir().string(), "--html", file};
    }

    ScratchFolder folder;
    // The copy of the demo inside the scratch folder, so a case may aim at its files and the
    // snapshots include them.
    fs::path package;
};

TEST_F(OverwriteTest, EveryCommandRefusesAnOutputOverWhatItReadsOrKeeps) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* refusal;
    };
    const std::string log = store().resultsLog().string();
    const std::string course = package.string();
    // The expected words show which rule caught the output. A file already there is named for what
    // it is, such as the results log, while one still to come, such as results.1.jsonl, can only
    // be refused for where it lies.
    const Case cases[] = {
        {"a report over the results log", progress(log), "is the results log"},
        {"through a link", progress(at("link.html")), "is the results log"},
        {"through ..", progress(at("state/demo/../demo/results.jsonl")), "is the results log"},
        {"another hard link of it", progress(at("hard.html")), "is the results log"},
        {"a results log to come", progress(at("state/demo/results.1.jsonl")),
         "lies in the course's save folder"},
        {"a report over the plan", progress(course + "/course.toml"),
         "is a file of course \"demo\""},
        {"a screenshot over a save", play("--screenshot", saveFile().string()),
         "lies in the course's save folder"},
        {"a new file in the save folder", play("--dump", at("state/demo/new.dump")),
         "lies in the course's save folder"},
        {"a new file through a link to the save folder", play("--screen-text", at("saves/x.txt")),
         "lies in the course's save folder"},
        {"a sound log over the course text", play("--sound-log", course + "/course.txt"),
         "is a file of course \"demo\""},
        {"a screenshot over a picture the course loads",
         play("--screenshot", course + "/CMakeFiles/../TENT.SCR"), "is a file of course \"demo\""},
        {"a screenshot over the key script", play("--screenshot", at("walk.keys")),
         "is the key script"},
        {"a SCORM package over the course text",
         {"package", "scorm12", "--runtime", at("runtime"), course, course + "/course.txt"},
         "is a file of course \"demo\""},
        {"a SCORM package over the plan",
         {"package", "scorm2004", "--runtime", at("runtime"), course, course + "/course.toml"},
         "is a file of course \"demo\""},
        {"a cmi5 package over the labels",
         {"package", "cmi5", "--runtime", at("runtime"), course,
          course + "/course.txt.labels.json"},
         "is a file of course \"demo\""},
        {"a record file over its source",
         {"text", "build", at("course.src"), at("course.src")},
         "is the course text source"},
        {"the labels over the source",
         {"text", "build", at("x.labels.json"), at("x")},
         "is the course text source"},
        {"a picture over the drawing",
         {"picture", "export", at("TENT.SCR"), at("TENT.SCR")},
         "is the file read"},
        {"a module's screen over the course text",
         {"module", "setupnames", "--state", at("state.json"), "--text", course + "/course.txt",
          "--dump", course + "/course.txt"},
         "is the course text"},
        {"a module's screen over a picture it loads",
         {"module", "featbene", "--state", at("state.json"), "--text", course + "/course.txt",
          "--pictures", course, "--screenshot", course + "/TENT.SCR"},
         "is a picture the module loads"},
        {"a module's state over its key script",
         {"module", "setupnames", "--state", at("state.json"), "--keys-file", at("walk.keys"),
          "--state-out", at("walk.keys")},
         "is the key script"},
        {"a console preview over its script",
         {"console", at("layout.txt"), "--dump", at("layout.txt")},
         "is the console script"},
        {"a console preview over a picture it loads",
         {"console", at("layout.txt"), "--screenshot", at("TENT.SCR")},
         "is a picture the script loads"},
    };
    // All cases share one setup, which works because a refusal leaves the folder as it was for the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The snapshot is taken anew for each case, so a case that does write something is
        // reported once and not again by every later one.
        const auto before = filesUnder(folder.path());
        const CourseResult result = runCourse(c.arguments, folder.path());
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(c.refusal), std::string::npos) << result.err;
        // Names and contents are both compared, which catches an overwritten file, a new one and a
        // leftover temporary file alike.
        EXPECT_EQ(filesUnder(folder.path()), before);
    }
}

// What the guard does not stand in the way of: a report or a picture beside the data, and
// a module carrying one state file along in place.
TEST_F(OverwriteTest, OutputsBesideTheDataAreWritten) {
    // The report goes to the scratch folder itself, outside both the course copy and the save
    // folder.
    EXPECT_EQ(runCourse(progress(at("report.html")), folder.path()).status, 0);
    EXPECT_EQ(
        runCourse({"picture", "export", at("TENT.SCR"), at("tent.png")}, folder.path()).status, 0);
    // Input and output are the same state file here, which is allowed, whereas writing the state
    // over the key script is refused above.
    const CourseResult inPlace = runCourse({"module", "setupnames", "--state", at("state.json"),
                                            "--keys", " ", "--state-out", at("state.json")},
                                           folder.path());
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    // The exit status would also be 0 if the write were skipped, so the contents must have
    // changed.
    EXPECT_NE(readFile(folder.path() / "state.json"), R"({"valTrue": -1})");
}

}  // namespace
}  // namespace course::testing
