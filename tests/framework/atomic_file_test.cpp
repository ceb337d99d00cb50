// Atomic file writes and the removal of the temporary files a killed write left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "framework/atomic_file.h"

namespace course {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("course-atomic-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void touch(const std::string& name) const { std::ofstream(folder / name) << "x"; }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    }

    fs::path folder;
};

TEST_F(AtomicFileTest, LeftoversOfTheFileAreRemovedAndNothingElse) {
    writeFileAtomically(folder / "pat.save.json", "{}\n");
    touch(".pat.save.json.a1B2c3");
    touch(".pat.save.json.Zz9900");
    touch(".pat.save.json.short");        // not six characters: not one of ours
    touch(".pat.save.json.seven77");      // nor seven
    touch(".other.save.json.a1B2c3");     // another file's
    touch("pat.save.json.bad-20261222");  // a damaged save set aside
    fs::create_directory(folder / ".pat.save.json.folder");

    removeLeftoverTemporaries(folder / "pat.save.json");

    EXPECT_EQ(names(),
              (std::set<std::string>{"pat.save.json", ".pat.save.json.short",
                                     ".pat.save.json.seven77", ".other.save.json.a1B2c3",
                                     "pat.save.json.bad-20261222", ".pat.save.json.folder"}));
}

TEST_F(AtomicFileTest, EveryFileWhoseNameFitsCanBeReplaced) {
    // The temporary file beside it takes a dot, a dot and six characters more: for the
    // longest names it is cut short instead of passing the file system's limit.
    for (const std::size_t length : {1, 200, 247, 248, 255}) {
        const std::string name(length, 'n');
        SCOPED_TRACE(length);
        writeFileAtomically(folder / name, "first\n");
        writeFileAtomically(folder / name, "second\n");
        std::ifstream in(folder / name);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "second");
        EXPECT_EQ(names(), std::set<std::string>{name});
        fs::remove(folder / name);
    }
}

TEST_F(AtomicFileTest, AMissingFolderHasNoLeftovers) {
    EXPECT_NO_THROW(removeLeftoverTemporaries(folder / "none" / "pat.save.json"));
}

}  // namespace
}  // namespace course
