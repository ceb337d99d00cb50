// A course text file with bytes after its last whole record, as a DOS editor leaves its
// end-of-file byte: the course plays on its whole records, `course check` warns of the
// part-record without failing, and `course text build` writes whole records only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Decimal 26, the number the checker's warning prints.
constexpr char kDosEndOfFile = '\x1A';

// Append mode keeps the whole records that are already there. The stream closes at the end of the
// statement, so the course program started next sees the bytes.
void append(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

// The division drops a part-record: 82 bytes count as 2 records.
int recordsIn(const fs::path& file) {
    return static_cast<int>(fs::file_size(file) / 40);
}

// The closing page of the demo's whole walkthrough played from `package`.
std::string closingPage(const fs::path& package, const ScratchFolder& folder) {
    // The state and the screen text both go into `folder`, so two runs that are to be compared
    // need a scratch folder each.
    std::vector<std::string> arguments =
        playArguments(package, folder.path() / "state", readFile(demoKeys()));
    arguments.push_back("--screen-text");
    arguments.push_back((folder.path() / "screen.txt").string());
    const CourseResult result = runCourse(arguments, folder.path());
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns a string.
    EXPECT_EQ(result.status, 0) << result.err;
    return readFile(folder.path() / "screen.txt");
}

TEST(PartRecord, TheDemoCoursePlaysWithADosEndOfFileByteAfterItsText) {
    if (!fs::exists(demoPackage() / "course.toml"))
        GTEST_SKIP() << "the demo course is not built";
    const ScratchFolder plain;
    const std::string expected = closingPage(demoPackage(), plain);
    // Guards the comparison below: two closing pages that were both empty would also be equal.
    ASSERT_THAT(expected, HasSubstr("Pat Lee"));

    const ScratchFolder folder;
    // The extra byte goes into a copy, so the built demo package stays as it is for the other
    // tests.
    const fs::path package = copyDemoPackage(folder);
    append(package / "course.txt", std::string(1, kDosEndOfFile));
    EXPECT_EQ(closingPage(package, folder), expected);
}

TEST(PartRecord, CourseCheckWarnsOfItAndPassesTheCourse) {
    if (!fs::exists(demoPackage() / "course.toml"))
        GTEST_SKIP() << "the demo course is not built";
    struct Tail {
        const char* name;
        std::string bytes;
        const char* what;
    };
    // 39 bytes is the longest possible part-record; one more would make a whole record and no
    // warning. The wording changes from "byte is" to "bytes are" with the count.
    const Tail tails[] = {
        {"a DOS end-of-file byte", std::string(1, kDosEndOfFile),
         "the last byte, 26 (a DOS end-of-file mark), is"},
        {"another byte", "x", "the last byte is"},
        {"a torn record", std::string(39, ' '), "the last 39 bytes are"},
    };
    for (const Tail& tail : tails) {
        const ScratchFolder folder;
        const fs::path package = copyDemoPackage(folder);
        const fs::path text = package / "course.txt";
        // Counted before the tail is added, so it is the number of the last whole record that the
        // warning must give.
        const std::string records = std::to_string(recordsIn(text));
        append(text, tail.bytes);
        const CourseResult result = runCourse({"check", package.string()}, folder.path());
        // A warning alone leaves the exit status at 0.
        EXPECT_EQ(result.status, 0) << tail.name << ": " << result.out << result.err;
        const std::string plan = (package / "course.toml").string();
        EXPECT_THAT(
            result.out,
            HasSubstr(plan + ": warning: course, course text " + text.string() + ": " + tail.what +
                      " no whole 40-byte record: the file's records are 1-" + records +
                      ", and no module reads past them; build the file with course "
                      "text build, which writes whole records only\n"))
            << tail.name;
        EXPECT_THAT(result.out, HasSubstr(plan + ": 28 steps checked, no problems, 1 warning\n"))
            << tail.name;
    }
}

// A problem still fails the check, and the warning is counted beside it.
TEST(PartRecord, AProblemBesideTheWarningFailsTheCheck) {
    if (!fs::exists(demoPackage() / "course.toml"))
        GTEST_SKIP() << "the demo course is not built";
    const ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    append(package / "course.txt", std::string(1, kDosEndOfFile));
    // A missing picture is a problem and not a warning, so the status becomes 1 and the closing
    // count goes to the error output instead of the normal one.
    fs::remove(package / "TENT.SCR");
    const CourseResult result = runCourse({"check", package.string()}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, HasSubstr("picture TENT.SCR: there is no such file"));
    EXPECT_THAT(result.err, HasSubstr("course.toml: 1 problem and 1 warning found"));
}

// Building over a file that ends in a part-record replaces it with whole records, whatever
// the source's last line ends in.
TEST(PartRecord, TextBuildWritesWholeRecordsOnly) {
    struct Source {
        const char* name;
        std::string text;
        int records;
    };
    // The box line is 1 + 38 + 1 = 40 characters but 44 bytes in UTF-8. It must fill one record
    // exactly, so its length has to be counted in characters. An empty line still makes a record.
    const Source sources[] = {
        {"lines ending in a line feed", "one\ntwo\n", 2},
        {"a last line without its line feed", "one\ntwo", 2},
        {"Windows line ends", "one\r\ntwo\r\n", 2},
        {"a full line of box characters", std::string("╔") + std::string(38, 'x') + "╗\n", 1},
        {"an empty line", "one\n\nthree\n", 3},
    };
    for (const Source& source : sources) {
        const ScratchFolder folder;
        // The old file has 82 bytes, two whole records and two bytes over, which is more than any
        // of these sources but the last produces. A build that wrote over it without shortening it
        // would leave the old end behind.
        const fs::path text = folder.write("course.txt", std::string(81, 'o') + kDosEndOfFile);
        folder.write("course.src", source.text);
        const CourseResult built =
            runCourse({"text", "build", (folder.path() / "course.src").string(), text.string()},
                      folder.path());
        ASSERT_EQ(built.status, 0) << source.name << ": " << built.err;
        // The exact size catches both a part-record at the end and anything left of the old file.
        EXPECT_EQ(fs::file_size(text), 40u * static_cast<unsigned>(source.records)) << source.name;
    }
}

}  // namespace
}  // namespace course::testing
