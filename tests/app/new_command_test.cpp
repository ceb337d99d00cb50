// `course new FOLDER` as an author meets it: a course folder to start from, holding the
// demo's plan under an id of its own, its sources and its package and nothing of the
// build; it checks clean and plays through; a folder already in use is refused untouched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/course_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::demoKeys;
using course::testing::demoPackage;
using course::testing::filesUnder;
using course::testing::readFile;
using course::testing::runCourse;
using course::testing::ScratchFolder;

// The demo's sources an author edits (its text source, its drawings) as the source tree
// holds them, relative to its folder; not the scripts that drew the drawings.
std::map<std::string, std::string> demoSources() {
    const fs::path sources = demoKeys().parent_path();
    std::map<std::string, std::string> files;
    for (const auto& [folder, ending] : {std::pair{"text", ".src"}, {"pictures", ".png"}}) {
        for (const auto& [name, bytes] : filesUnder(sources / folder)) {
            if (name.ends_with(ending))
                files[std::string(folder) + "/" + name] = bytes;
        }
    }
    return files;
}

TEST(NewCommand, MakesACleanCourseFromTheDemosSourcesThatChecksAndPlays) {
    const ScratchFolder folder;
    const fs::path course = folder.path() / "my course!";
    const CourseResult made = runCourse({"new", course.string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_THAT(made.out, HasSubstr("a new course (id \"my-course-\")"));

    const std::map<std::string, std::string> files = filesUnder(course);
    for (const auto& [name, bytes] : demoSources())
        EXPECT_EQ(files.count(name) ? files.at(name) : "", bytes) << name;
    for (const auto& [name, bytes] : files) {
        EXPECT_FALSE(name.starts_with("CMakeFiles") || name.starts_with("cmake_install"))
            << name << " is the build's own";
        if (name.ends_with(".SCR") || name.starts_with("course.txt")) {
            EXPECT_EQ(bytes, readFile(demoPackage() / name)) << name;
        }
    }
    std::string plan = readFile(demoPackage() / "course.toml");
    plan.replace(plan.find("\nid = \"demo\""), 12, "\nid = \"my-course-\"");
    EXPECT_EQ(files.at("course.toml"), plan);

    const CourseResult checked = runCourse({"check", course.string()}, folder.path());
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    const fs::path state = folder.path() / "state";
    const CourseResult played =
        runCourse({"play", course.string(), "--front", "headless", "--learner", "Pat Lee",
                   "--state-dir", state.string(), "--keys-file", demoKeys().string()},
                  folder.path());
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_THAT(readFile(state / "my-course-" / "pat-lee.save.json"),
                ContainsRegex("\"finished\": ?true"));
}

TEST(NewCommand, RefusesAFolderInUseAndLeavesItAsItWas) {
    const ScratchFolder folder;
    folder.write("taken/notes.txt", "mine");
    folder.write("a-file", "mine too");
    for (const char* name : {"taken", "a-file"}) {
        SCOPED_TRACE(name);
        const std::map<std::string, std::string> before = filesUnder(folder.path());
        const CourseResult result =
            runCourse({"new", (folder.path() / name).string()}, folder.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, HasSubstr("already there and not an empty folder"));
        EXPECT_EQ(filesUnder(folder.path()), before);
    }
    fs::create_directory(folder.path() / "empty");
    EXPECT_EQ(runCourse({"new", (folder.path() / "empty").string()}, folder.path()).status, 0);
    EXPECT_TRUE(fs::exists(folder.path() / "empty" / "course.toml"));
}

}  // namespace
