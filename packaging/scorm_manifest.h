// The imsmanifest.xml of a SCORM package: one organization with one item, launching the
// one SCO whose resource lists every file of the package.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace packaging {

enum class ScormVersion { Scorm12, Scorm2004 };

struct ManifestContent {
    std::string courseId;            // the plan's id; made into an XML identifier
    std::string title;               // UTF-8
    std::string launchFile;          // the page the LMS opens, one of `files`
    std::vector<std::string> files;  // every file of the package, '/'-separated, relative
};

// The manifest's text. A launch file missing from `files` is a CourseError.
std::string scormManifest(ScormVersion version, const ManifestContent& content);

// The course id as an XML identifier (xs:ID): letters, digits, '-', '_' and '.' are kept,
// every other character becomes '_', and one that does not start with a letter or '_'
// gets "course-" in front.
std::string manifestIdentifier(std::string_view courseId);

// A relative file path as a URI reference: unreserved characters and '/' kept, every other
// byte percent-encoded.
std::string fileReference(std::string_view path);

}  // namespace packaging
