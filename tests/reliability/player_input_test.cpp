// Bad course plans and damaged saves through `course play`: a bad plan is refused by line
// before anything is written; a damaged save is reported, set aside and started afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the demo package whose plan has its first `from` replaced by `to`; returns
// the plan's line where `reportedAt` now stands (the replaced line when it is empty).
int packageWithPlan(const ScratchFolder& folder, const std::string& from, const std::string& to,
                    const std::string& reportedAt) {
    // The edit is made on a scratch copy, so the demo package that the other tests share stays as
    // it is. The copy sits in the folder's "package" directory, which is why the write below and
    // the callers name that path themselves.
    const fs::path package = copyDemoPackage(folder);
    std::string plan = readFile(package / "course.toml");
    // Only the first match is edited. A snippet that occurs in several steps therefore changes the
    // earliest of them, and the expected messages of the cases count on that.
    const std::size_t at = plan.find(from);
    // A case tied to text that has left the demo plan stops here with that text named, instead of
    // with the bare out-of-range error that replace would throw.
    if (at == std::string::npos)
        throw std::runtime_error("the demo plan has no \"" + from + "\"");
    plan.replace(at, from.size(), to);
    folder.write("package/course.toml", plan);
    // The search runs on the edited plan, because the replacement may add or remove lines. Without
    // reportedAt, the old offset still serves: nothing before it has changed.
    const std::size_t reported = reportedAt.empty() ? at : plan.find(reportedAt);
    return 1 + static_cast<int>(std::count(plan.begin(), plan.begin() + reported, '\n'));
}

// One edit to the demo plan and the refusal it must bring. The text in from has to occur in the
// plan letter for letter, while expected need only be a part of the message.
struct BadPlan {
    const char* name;
    std::string from;
    std::string to;
    std::string expected;         // in the message after "course.toml:LINE: "
    std::string reportedAt = {};  // where the line is, when not the replaced text
};

// Each case edits a fresh copy of the package, runs play on it, and checks the exit status, the
// line named, the message, and that neither the state folder nor the package was touched.
TEST(BadPlan, IsRefusedByLineBeforeAnyProgressIsWritten) {
    // The names of 300 letters exceed the 255 that common file systems allow, so even looking for
    // the file fails. The logo case relies on the demo's course.txt beginning with byte 67. In the
    // backslash case the C++ literal puts two backslashes in the plan, which TOML reads as one.
    const std::vector<BadPlan> plans = {
        {"TOML that does not parse", "[prompt]", "[prompt", "expected ']'"},
        {"an unknown key", "title = \"Customer Planning\"", "titel = \"Customer Planning\"",
         "unknown key \"titel\" in [course]"},
        {"no course id", "id = \"demo\"", "", "[course]: the key \"id\" is missing", "[course]"},
        {"an id that cannot name a folder", "id = \"demo\"", "id = \"../demo\"",
         "id \"../demo\": expected letters, digits"},
        {"a course text that is not there", "text = \"course.txt\"", "text = \"missing.txt\"",
         "course text file"},
        {"a course text name too long for the file system", "text = \"course.txt\"",
         "text = \"" + std::string(300, 'c') + ".txt\"", "course text file"},
        {"a logo name too long for the file system", "logo = \"KLGO.SCR\"",
         "logo = \"" + std::string(300, 'K') + ".SCR\"", "logo picture"},
        {"a logo that is not a picture", "logo = \"KLGO.SCR\"", "logo = \"course.txt\"",
         "first byte is 67, expected the picture marker 253"},
        {"a logo outside the package", "logo = \"KLGO.SCR\"", "logo = \"..\\\\KLGO.SCR\"",
         "\"..\" is not allowed"},
        {"an unknown module", "module = \"custplan\"", "module = \"custplam\"",
         "module: no module named \"custplam\""},
        {"a label the course text lacks", "textFirst = \"t1.quiz\"", "textFirst = \"t1.quizz\"",
         "textFirst: label \"t1.quizz\" is not defined in the course text"},
        {"a record past the course text", "textFirst = \"t1.quiz\"", "textFirst = 99999",
         "textFirst: record 99999 is not in the course text"},
        {"a step that is not there", "next = \"menu\"", "next = \"menu2\"",
         "\"menu2\" is not the id of any step"},
        {"a prompt colour the screen lacks", "colour = 3", "colour = 9",
         "colour: expected a graphics text colour 0 to 3"},
        {"a course text by absolute path", "text = \"course.txt\"", "text = \"/etc/passwd\"",
         "text \"/etc/passwd\": expected a name inside the course folder"},
        {"a course text that climbs out", "text = \"course.txt\"",
         "text = \"../package/course.txt\"",
         "text \"../package/course.txt\": expected a name inside the course folder"},
        {"pictures by absolute path", "pictures = \".\"", "pictures = \"/tmp\"",
         "pictures \"/tmp\": expected a name inside the course folder"},
        {"pictures that climb out", "pictures = \".\"", "pictures = \"pictures/../..\"",
         "pictures \"pictures/../..\": expected a name inside the course folder"},
    };
    for (const BadPlan& plan : plans) {
        ScratchFolder folder;
        const int line = packageWithPlan(folder, plan.from, plan.to, plan.reportedAt);
        const fs::path package = folder.path() / "package";
        // Taken after the plan is edited, so that the comparison at the end shows only what the
        // run itself changed.
        const auto before = filesUnder(package);
        const CourseResult result =
            runCourse(playArguments(package, folder.path() / "state", "{Space}"), folder.path());
        EXPECT_EQ(result.status, 1) << plan.name << ": " << result.err;
        const std::string where = (package / "course.toml").string() + ":" + std::to_string(line);
        // The message is searched for from this point on, so matching words printed earlier do not
        // count. When the place is missing, at is npos, the second search finds nothing either,
        // and both expectations fail with the full output.
        const std::size_t at = result.err.find(where + ": ");
        EXPECT_NE(at, std::string::npos)
            << plan.name << ": expected " << where << " in: " << result.err;
        EXPECT_NE(result.err.find(plan.expected, at), std::string::npos)
            << plan.name << ": expected \"" << plan.expected << "\" in: " << result.err;
        // The state folder is never created by the test, so its absence shows that the refusal
        // came before even an empty folder was made.
        EXPECT_FALSE(fs::exists(folder.path() / "state")) << plan.name;
        EXPECT_EQ(filesUnder(package), before) << plan.name;
    }
}

TEST(PlanCycle, ALoopThatNeedsNoKeyIsRefusedByPlayAndCheckAlike) {
    // The loops are reported at the first step's header, not at the edited line. In the second
    // case signon leads back to setup, which reaches signon simply by coming before it. The third
    // case adds its state line below the module line, so its error is expected one line further
    // down than the replaced text.
    const std::vector<BadPlan> plans = {
        {"a step that leads to itself", "module = \"setupnames\"",
         "module = \"setupnames\"\nnext = \"setup\"",
         "steps \"setup\" -> \"setup\" go round without waiting for the learner", "[[step]]"},
        {"two steps that lead to each other",
         "params = [\"KAPLOGO\", \"KAPTITLE\", \"8\", \"1\", \"RED\", \"ALL\", \"1\", \"WW\"]",
         "params = [\"KAPLOGO\", \"KAPTITLE\", \"8\", \"1\", \"RED\", \"ALL\", \"1\", \"WW\"]\n"
         "next = \"setup\"",
         "steps \"setup\" -> \"signon\" -> \"setup\" go round", "[[step]]"},
        {"a module that hands control to itself", "module = \"setupnames\"",
         "module = \"setupnames\"\nstate = { nextProgram = \"penwords\" }",
         "nextProgram \"penwords\": the module would hand control to itself again and again",
         "state = { nextProgram"},
    };
    for (const BadPlan& plan : plans) {
        ScratchFolder folder;
        const int line = packageWithPlan(folder, plan.from, plan.to, plan.reportedAt);
        const fs::path package = folder.path() / "package";
        const std::string where = (package / "course.toml").string() + ":" + std::to_string(line);
        const CourseResult played =
            runCourse(playArguments(package, folder.path() / "state", "{Space}"), folder.path());
        // The check command gets the same package after play has refused it, and no state folder,
        // since it plays nothing.
        const CourseResult checked = runCourse({"check", package.string()}, folder.path());
        // Both commands must give the same line and wording. The text has to follow the place
        // directly here, which is stricter than in the test above.
        for (const CourseResult& result : {played, checked}) {
            EXPECT_EQ(result.status, 1) << plan.name << ": " << result.err;
            EXPECT_NE(result.err.find(where + ": " + plan.expected), std::string::npos)
                << plan.name << ": expected " << where << ": " << plan.expected
                << " in: " << result.err;
        }
        EXPECT_FALSE(fs::exists(folder.path() / "state")) << plan.name;
    }
}

// The content is written as the save file byte for byte, and later compared with the file set
// aside.
struct DamagedSave {
    const char* name;
    std::string content;
};

TEST(DamagedSave, IsReportedAndSetAsideAndTheCourseStartsAfresh) {
    // Several of these are well-formed JSON and fail only on meaning: 2.5e72 is a legal number
    // that no integer type holds, and the 100,000 opening brackets are all closed again, so depth
    // alone is wrong. In the doubled step either value would be a valid place by itself. The last
    // case has a sound save whose learner does not match the file's name.
    const std::vector<DamagedSave> saves = {
        {"an empty file", ""},
        {"a torn file", "{\"format\": 1, \"course\": \"demo\", \"learner\": {\"first\""},
        {"another course's save", R"({"format": 1, "course": "other"})"},
        {"a later format", R"({"format": 2, "course": "demo"})"},
        {"a place of the wrong type",
         R"({"format": 1, "course": "demo", "learner": {"first": "Pat", "last": "Lee"},
             "step": 7, "program": "", "finished": false, "quizzes": {}, "state": {}})"},
        {"a quiz result past any number",
         R"({"format": 1, "course": "demo", "learner": {"first": "Pat", "last": "Lee"},
             "step": "menu", "program": "", "finished": false, "state": {},
             "quizzes": {"t1.quiz": {"quizResult": 2.5e72, "score": "3"}}})"},
        {"a state with an unknown field",
         R"({"format": 1, "course": "demo", "learner": {"first": "Pat", "last": "Lee"},
             "step": "menu", "program": "", "finished": false, "quizzes": {},
             "state": {"pauseMod": 3}})"},
        {"a state nested past any field",
         R"({"format": 1, "course": "demo", "learner": {"first": "Pat", "last": "Lee"},
             "step": "menu", "program": "", "finished": false, "quizzes": {}, "state": )" +
             std::string(100'000, '[') + std::string(100'000, ']') + ", \"x\": {}}"},
        {"a step given twice",
         R"({"format": 1, "course": "demo", "learner": {"first": "Pat", "last": "Lee"},
             "step": "menu", "program": "", "finished": false, "quizzes": {}, "state": {},
             "step": "closing"})"},
        {"the save of another learner",
         R"({"format": 1, "course": "demo", "learner": {"first": "Sam", "last": "Lee"},
             "step": "menu", "program": "", "finished": false, "quizzes": {}, "state": {}})"},
    };
    for (const DamagedSave& save : saves) {
        ScratchFolder folder;
        // This is the path where play looks for Pat Lee's progress: the state folder, then the
        // course id, then the learner's name in lower case with a hyphen.
        const fs::path saveFile = folder.write("state/demo/pat-lee.save.json", save.content);
        // The keys run out at the first page: exit status 3, progress saved as it stands.
        const CourseResult result =
            runCourse(playArguments(demoPackage(), folder.path() / "state", ""), folder.path());
        EXPECT_EQ(result.status, 3) << save.name << ": " << result.err;
        EXPECT_NE(result.err.find("the saved progress " + saveFile.string() + " cannot be used"),
                  std::string::npos)
            << save.name << ": " << result.err;
        std::vector<fs::path> asides;
        // The ending after ".bad-" is chosen by the program, so the file is found by its prefix.
        // The new save in the same folder lacks that prefix and is not counted.
        for (const auto& entry : fs::directory_iterator(saveFile.parent_path())) {
            if (entry.path().filename().string().starts_with("pat-lee.save.json.bad-"))
                asides.push_back(entry.path());
        }
        // This has to be an ASSERT: front() on an empty vector is undefined, so the test must not
        // go on without a file.
        ASSERT_EQ(asides.size(), 1u) << save.name;
        EXPECT_EQ(readFile(asides.front()), save.content) << save.name;
        EXPECT_NE(result.err.find(asides.front().filename().string()), std::string::npos)
            << save.name << ": the note should name the file set aside";
        // Parsing throws if the new save is not whole, which also fails the test. The learner
        // check matters most for Sam's save, where it shows that nothing of his was carried over.
        const json fresh = json::parse(readFile(saveFile));
        EXPECT_EQ(fresh.at("finished"), false) << save.name << ": a fresh start is saved";
        EXPECT_EQ(fresh.at("learner").at("first"), "Pat") << save.name;
    }
}

TEST(BadLabels, ALabelsFileWithANumberPastIntIsRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    // The labels file is named after the course text with an ending added, and lies beside it. The
    // number 1e72 is valid JSON, so the refusal must come from checking its range as a record
    // number.
    const fs::path labels = folder.write("package/course.txt.labels.json", R"({"signon": 1e72})");
    const CourseResult result =
        runCourse(playArguments(package, folder.path() / "state", "{Space}"), folder.path());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("labels file " + labels.string() +
                              ": expected a JSON object of label names and record numbers"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(folder.path() / "state"));
}

TEST(DamagedResultsLog, LinesThatAreNotResultEntriesAreNamedAndSkipped) {
    ScratchFolder folder;
    const std::string good =
        R"({"learner":"Pat Lee","module":"signon","step":"signon","time":"2026-12-22T10:00:00Z","topicDone":[1,0,0,0]})";
    const fs::path log = folder.write(
        "state/demo/results.jsonl",
        good + "\n" + R"({"learner":"Pat Lee","module":"letterquiz","step":"t1.quiz","time":"x",)" +
            R"("quizResult":1e72,"topicDone":[1,0,0,0]})" + "\n" +
            R"({"learner":"Pat Lee","module":"signon","step":"a","time":"x","topicDone":[1,0]})" +
            "\n" + R"({"learner":"Pat Lee","mod)" + "\n");
    const CourseResult result = runCourse(
        {"progress", demoPackage().string(), "--state-dir", (folder.path() / "state").string()},
        folder.path());
    // Damaged lines are reported but do not make the command fail.
    EXPECT_EQ(result.status, 0) << result.err;
    // Each bad line must be named by its own number in the file, so reading has to go on after the
    // first one and count the skipped lines too.
    for (const int line : {2, 3, 4}) {
        EXPECT_NE(
            result.err.find(log.string() + ":" + std::to_string(line) + ": not a result entry ("),
            std::string::npos)
            << result.err;
    }
    // The report goes to standard output, apart from the complaints, so finding the name here
    // shows that the good line still counted.
    EXPECT_NE(result.out.find("Pat Lee"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace course::testing
