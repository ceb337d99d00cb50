// The cmi5 course structure: every form the course writes meets cmi5's published schema
// (tests/data/cmi5, checked with xmllint where it is installed), the ids stay the same for
// the same course, and the plan's texts are escaped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "packaging/cmi5_course_structure.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The shell's `command -v` returns 0 only when it finds the program; its output is thrown away.
bool haveXmllint() {
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// xmllint's exit status for `xml` against the cmi5 schema. The file is the process's
// own: CTest runs the cases side by side, each in a process of its own.
int validate(const std::string& xml) {
    const fs::path file =
        fs::path(::testing::TempDir()) / ("cmi5-" + std::to_string(::getpid()) + ".xml");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // xmllint opens the file.
    std::ofstream(file, std::ios::binary) << xml;
    const std::string command = "xmllint --noout --schema " COURSE_TEST_DATA
                                "/cmi5/CourseStructure.xsd '" +
                                file.string() + "' 2>/dev/null";
    // The raw status from std::system: 0 means that the document is valid, and callers compare it
    // with 0 only. The messages are discarded, so the tests print the XML instead.
    return std::system(command.c_str());
}

// A course description to write out and a piece of text its XML must contain.
struct Form {
    const char* name;
    CourseStructureContent content;
    const char* expected;  // in the au element
};

// In the first form launchMethod follows moveOn directly, which proves that no masteryScore is
// written between them when there is none. A score of 0.0 is not the same as no score and must
// appear as "0"; 1.0 appears as "1".
const Form kForms[] = {
    {"CompletedWithoutMasteryScore",
     {"demo", "Customer Planning", "", "index.html", MoveOn::Completed, std::nullopt},
     R"(moveOn="Completed" launchMethod="AnyWindow")"},
    {"CompletedAndPassed",
     {"sales-2.b_x", "Plans & \"Pitches\" <1>", "Four topics, one quiz each", "index.html",
      MoveOn::CompletedAndPassed, 0.75},
     R"(moveOn="CompletedAndPassed" masteryScore="0.75")"},
    {"MasteryScoreOfOne",
     {"demo", "Customer Planning", "", "index.html", MoveOn::Completed, 1.0},
     R"(masteryScore="1")"},
    {"MasteryScoreOfZero",
     {"demo", "Customer Planning", "", "index.html", MoveOn::Completed, 0.0},
     R"(masteryScore="0")"},
};

class Cmi5FormTest : public ::testing::TestWithParam<Form> {};

TEST_P(Cmi5FormTest, MeetsTheSchema) {
    const Form& form = GetParam();
    const std::string xml = cmi5CourseStructure(form.content);
    EXPECT_THAT(xml, HasSubstr(form.expected));
    // The text check above runs everywhere; only the schema check needs the tool, and skipping
    // ends the test here.
    if (!haveXmllint())
        GTEST_SKIP() << "xmllint is not installed (scripts/install-deps.sh --checks)";
    EXPECT_EQ(validate(xml), 0) << xml;
}

INSTANTIATE_TEST_SUITE_P(Forms, Cmi5FormTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the schema test: a broken document has to be refused, or acceptance would
// prove nothing.
TEST(Cmi5CourseStructure, TheSchemaRefusesAStructureWithoutItsAu) {
    if (!haveXmllint())
        GTEST_SKIP() << "xmllint is not installed";
    std::string xml = cmi5CourseStructure(kForms[0].content);
    // Cuts from the indent before the au element to the end of its closing tag; the 6 is the five
    // characters of "</au>" and the line break after it.
    xml.erase(xml.find("  <au "), xml.find("</au>") + 6 - xml.find("  <au "));
    EXPECT_NE(validate(xml), 0) << xml;
}

TEST(Cmi5CourseStructure, IdsFollowFromTheCourseIdAlone) {
    EXPECT_EQ(courseIri("demo"), "urn:customer-planning:course:demo");
    EXPECT_EQ(auIri("demo"), "urn:customer-planning:course:demo/au");
    const std::string xml = cmi5CourseStructure(kForms[0].content);
    EXPECT_THAT(xml, HasSubstr(R"(<course id="urn:customer-planning:course:demo">)"));
    EXPECT_THAT(xml, HasSubstr(R"(<au id="urn:customer-planning:course:demo/au")"));
    // Writing the same content twice gives identical text, so nothing such as a time or a random
    // id gets in.
    EXPECT_EQ(xml, cmi5CourseStructure(kForms[0].content));
}

TEST(Cmi5CourseStructure, TextsAreEscapedAndTheTitleStandsInForAMissingDescription) {
    const std::string escaped = cmi5CourseStructure(kForms[1].content);
    EXPECT_THAT(escaped, HasSubstr("Plans &amp; &quot;Pitches&quot; &lt;1&gt;"));
    EXPECT_THAT(escaped, HasSubstr(">Four topics, one quiz each</langstring>"));
    EXPECT_THAT(escaped, Not(HasSubstr("<1>")));
    const std::string plain = cmi5CourseStructure(kForms[0].content);
    // This form's description is empty, so the title must appear inside the description element.
    EXPECT_THAT(plain, HasSubstr("<description>\n      <langstring lang=\"en\">Customer Planning"));
    EXPECT_THAT(plain, HasSubstr("<url>index.html</url>"));
}

}  // namespace
}  // namespace packaging
