// The SCORM manifest: identifiers and file references made safe for XML from any course
// id and file name, the title escaped, the launch page required among the files. Whether
// the manifests meet the SCORM schemas is checked with xmllint by the LMS tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/course_error.h"
#include "packaging/scorm_manifest.h"

namespace packaging {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Conversion {
    const char* given;
    const char* expected;
};

TEST(ScormManifest, CourseIdsBecomeXmlIdentifiers) {
    for (const Conversion& c :
         {Conversion{"demo", "demo"}, Conversion{"sales-2.b_x", "sales-2.b_x"},
          Conversion{"2024 course", "course-2024_course"}, Conversion{"-x", "course--x"},
          Conversion{"", "course-"}, Conversion{"a:b\"c", "a_b_c"},
          Conversion{"\xC3\xA9t\xC3\xA9", "__t__"}})
        EXPECT_EQ(manifestIdentifier(c.given), c.expected) << c.given;
}

TEST(ScormManifest, FilePathsBecomeUriReferences) {
    for (const Conversion& c :
         {Conversion{"course/KLGO.SCR", "course/KLGO.SCR"},
          Conversion{"a b/c#d?.txt", "a%20b/c%23d%3F.txt"}, Conversion{"100%.js", "100%25.js"},
          Conversion{"\xC3\xA9.png", "%C3%A9.png"}})
        EXPECT_EQ(fileReference(c.given), c.expected) << c.given;
}

TEST(ScormManifest, ListsEveryFileAndEscapesTheTitleInBothVersions) {
    const ManifestContent content{"demo",
                                  "Plans & \"Pitches\" <1> O'Neil\x01",
                                  "index.html",
                                  {"course/course.toml", "index.html", "page.js"}};
    for (const ScormVersion version : {ScormVersion::Scorm12, ScormVersion::Scorm2004}) {
        const std::string xml = scormManifest(version, content);
        EXPECT_THAT(
            xml,
            HasSubstr(
                "<title>Plans &amp; &quot;Pitches&quot; &lt;1&gt; O&#39;Neil&#xFFFD;</title>"));
        EXPECT_THAT(xml, HasSubstr(R"(<manifest identifier="demo")"));
        for (const std::string& file : content.files)
            EXPECT_THAT(xml, HasSubstr(R"(<file href=")" + file + R"("/>)"));
        EXPECT_THAT(xml, HasSubstr(R"(href="index.html">)"));
        EXPECT_THAT(xml, Not(HasSubstr("schemaLocation")));  // the package ships no schemas
    }
    EXPECT_THAT(scormManifest(ScormVersion::Scorm12, content),
                HasSubstr(R"(adlcp:scormtype="sco")"));
    EXPECT_THAT(scormManifest(ScormVersion::Scorm2004, content),
                HasSubstr("<schemaversion>2004 4th Edition</schemaversion>"));
}

TEST(ScormManifest, ALaunchPageMissingFromTheFilesIsAnError) {
    const ManifestContent content{"demo", "Demo", "index.html", {"page.js"}};
    EXPECT_THROW(scormManifest(ScormVersion::Scorm12, content), course::CourseError);
}

}  // namespace
}  // namespace packaging
