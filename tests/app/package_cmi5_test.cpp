// `course package cmi5` as an author meets it: the zip holds the web package and cmi5.xml at
// its root, filled from the plan and meeting cmi5's schema; a course it cannot package
// leaves an older zip as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/course_process.h"
#include "tests/support/zip_entries.h"

namespace {

namespace fs = std::filesystem;
using course::testing::copyDemoPackage;
using course::testing::fakeRuntime;
using course::testing::readFile;
using course::testing::runCourse;
using course::testing::ScratchFolder;
using course::testing::zipEntries;
using ::testing::HasSubstr;
using ::testing::Not;

// Edits a copy of the demo's plan, packages it through the command line and looks inside the
// resulting zip. The helper here changes the first match of a text and fails the test when there
// is none, so an edit cannot silently miss. One test follows plan keys through to attributes and
// texts in cmi5.xml; the other gives a value out of range and checks that the existing zip
// survives.
void replaceIn(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A fatal assertion needs a function returning void and leaves only this function; the calling
    // test goes on with the text unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(PackageCmi5Test, TheZipHoldsTheWebPackageAndACourseStructureFromThePlan) {
    struct Case {
        const char* what;
        const char* planKeys;  // added to [course]
        // Matched as one piece, so the order of the attributes and the single blanks between them
        // count.
        const char* au;        // expected in the au element
    };
    // The last two cases separate the two keys: a mastery score alone leaves moveOn at Completed,
    // and only the all-quizzes-passed rule raises it to CompletedAndPassed.
    const Case cases[] = {
        {"the plan's defaults", "", R"(moveOn="Completed" launchMethod="AnyWindow")"},
        {"every quiz passed, with a mastery score",
         "complete = \"all-quizzes-passed\"\nmasteryScore = 0.8\ndescription = \"Plans & more\"\n",
         R"(moveOn="CompletedAndPassed" masteryScore="0.8")"},
        {"a mastery score alone", "masteryScore = 0.5\n",
         R"(moveOn="Completed" masteryScore="0.5")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path package = copyDemoPackage(folder);
        std::string plan = readFile(package / "course.toml");
        // In TOML a key belongs to the table header above it, so placing the new lines directly
        // before the title keeps them in [course]. Each added key ends in a line break for the
        // same reason: "masteryScore = 0.5" must not run into the title.
        replaceIn(plan, "title = ", std::string(c.planKeys) + "title = ");
        folder.write("package/course.toml", plan);
        const fs::path zip = folder.path() / "cmi5.zip";
        const auto result = runCourse({"package", "cmi5", "--runtime", fakeRuntime(folder).string(),
                                       package.string(), zip.string()},
                                      folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("cmi5 package written to " + zip.string()));

        const auto entries = zipEntries(zip);
        for (const char* name : {"index.html", "page.js", "course.wasm", "course/course.toml",
                                 "course/files.json", "cmi5.xml"})
            EXPECT_EQ(entries.count(name), 1u) << name;
        const std::string& xml = entries.at("cmi5.xml");
        EXPECT_THAT(xml, HasSubstr(c.au));
        EXPECT_THAT(xml, HasSubstr(R"(<au id="urn:customer-planning:course:demo/au")"));
        EXPECT_THAT(xml, HasSubstr(">Customer Planning</langstring>"));
        EXPECT_THAT(xml, HasSubstr("<url>index.html</url>"));
        // Only the second case sets a description; its ampersand must arrive escaped for the XML
        // to be well formed.
        if (std::string(c.planKeys).find("description") != std::string::npos) {
            EXPECT_THAT(xml, HasSubstr(">Plans &amp; more</langstring>"));
        }
        // The schema check runs only where xmllint is installed; elsewhere the text checks above
        // stand alone.
        if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
            folder.write("cmi5.xml", xml);
            // COURSE_TEST_DATA is a string literal that the compiler joins to its neighbours. The
            // single quotes keep the paths whole in the shell.
            const std::string check = "xmllint --noout --schema " COURSE_TEST_DATA
                                      "/cmi5/CourseStructure.xsd '" +
                                      (folder.path() / "cmi5.xml").string() + "'";
            EXPECT_EQ(std::system(check.c_str()), 0);
        }
    }
}

TEST(PackageCmi5Test, ACourseItCannotPackageLeavesTheOlderZipAsItWas) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    std::string plan = readFile(package / "course.toml");
    // 75 is valid TOML but outside 0 to 1, so the refusal comes from the value and not from the
    // syntax.
    replaceIn(plan, "title = ", "masteryScore = 75\ntitle = ");
    folder.write("package/course.toml", plan);
    // Plain text is enough, since the old file only has to be recognised byte for byte afterwards.
    const fs::path zip = folder.write("cmi5.zip", "an older zip");
    const auto result = runCourse({"package", "cmi5", "--runtime", fakeRuntime(folder).string(),
                                   package.string(), zip.string()},
                                  folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("masteryScore: expected a number from 0 to 1"));
    EXPECT_EQ(readFile(zip), "an older zip");
    EXPECT_THAT(result.out, Not(HasSubstr("written")));
}

}  // namespace
