// Zipping a folder: every file at its relative path with its bytes, read back with libzip;
// a special file refused; a zip that cannot be written named in the error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "framework/course_error.h"
#include "packaging/zip_folder.h"
#include "tests/support/zip_entries.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Fixture for the zip tests. SetUp builds a small tree in a folder named after the process id, so
// test programs running at the same time do not share files, and TearDown removes it with whatever
// a test added.
class ZipFolderTest : public ::testing::Test {
  protected:
    fs::path scratch =
        fs::temp_directory_path() / ("course-zip-test-" + std::to_string(::getpid()));
    // Output archives go in scratch, beside this folder, so they are not among the files being
    // zipped.
    fs::path folder = scratch / "package";
    void SetUp() override {
        fs::create_directories(folder / "course" / "deep");
        write(folder / "index.html", "<html></html>");
        // The length is given because the bytes begin with a NUL; built from the bare literal, the
        // string would be empty.
        write(folder / "course" / "KLGO.SCR", std::string("\x00\x01\xFF\x00", 4));
        write(folder / "course" / "deep" / "a b.txt", std::string(100000, 'x'));
    }
    void TearDown() override { fs::remove_all(scratch); }
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::map<std::string, std::string> readZip(const fs::path& file) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        return course::testing::zipEntries(file);
    }
};

TEST_F(ZipFolderTest, HoldsEveryFileAtItsPathWithItsBytes) {
    EXPECT_THAT(filesUnder(folder),
                ElementsAre("course/KLGO.SCR", "course/deep/a b.txt", "index.html"));
    const fs::path out = scratch / "out.zip";
    // A file already at the output path must be replaced. Its text is no zip, so leftovers would
    // spoil the reading back.
    write(out, "an older zip");
    zipFolder(folder, out);
    const auto entries = readZip(out);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at("index.html"), "<html></html>");
    EXPECT_EQ(entries.at("course/KLGO.SCR"), std::string("\x00\x01\xFF\x00", 4));
    EXPECT_EQ(entries.at("course/deep/a b.txt"), std::string(100000, 'x'));
    // One entry alone holds 100000 bytes, so an archive that merely stored its files could not be
    // this small.
    EXPECT_LT(fs::file_size(out), 10000u);  // compressed
}

TEST_F(ZipFolderTest, ASymbolicLinkIsRefusedAndNothingIsWritten) {
    fs::create_symlink("/etc/passwd", folder / "course" / "link");
    const fs::path out = scratch / "out.zip";
    EXPECT_THROW(zipFolder(folder, out), course::CourseError);
    // The refusal must leave no partial archive behind, although the folder also holds three
    // ordinary files.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ZipFolderTest, AZipThatCannotBeWrittenIsAnErrorNamingIt) {
    // The parent folder is never created, so the output file cannot be opened there.
    const fs::path out = scratch / "no-such-folder" / "out.zip";
    try {
        zipFolder(folder, out);
        // Without this line the test would pass if zipFolder returned normally, since the check on
        // the message is in the handler.
        ADD_FAILURE() << "expected an error";
    } catch (const course::CourseError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(out.string()));
    }
}

}  // namespace
}  // namespace packaging
