// The course structure in the form of cmi5's CourseStructure.xsd. The course ids are
// letters, digits, '-', '_' and '.' (the plan's reader keeps to that), which an IRI holds as
// they are.
#include "packaging/cmi5_course_structure.h"

#include <cstdio>

#include "packaging/markup.h"
#include "packaging/scorm_manifest.h"

namespace packaging {
namespace {

// Both ids below are built on this prefix, so changing it renames the course and its AU, and
// results recorded under the earlier ids no longer match.
constexpr const char* kIriPrefix = "urn:customer-planning:course:";

// Escapes the text itself, so callers pass it raw. `indent` is that of the enclosing title or
// description element, and the line goes two spaces deeper.
std::string langString(const std::string& text, const char* indent) {
    return std::string(indent) + R"(  <langstring lang="en">)" + escapeMarkup(text) +
           "</langstring>\n";
}

// A decimal without a needless tail: 0.75, 1, 0.8.
std::string decimalText(double value) {
    char text[32];
    // Four fixed decimals guarantee a point in the text, so stripping zeros cannot reach the whole
    // part: 0.75 goes from "0.7500" to "0.75", while 1 goes from "1.0000" to "1." and then loses
    // its point.
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string decimal = text;
    decimal.erase(decimal.find_last_not_of('0') + 1);
    if (decimal.back() == '.')
        decimal.pop_back();
    return decimal;
}

}  // namespace

std::string courseIri(std::string_view courseId) {
    return kIriPrefix + std::string(courseId);
}

std::string auIri(std::string_view courseId) {
    return courseIri(courseId) + "/au";
}

std::string cmi5CourseStructure(const CourseStructureContent& content) {
    // Both choices are strings inside `content`, so the reference binds without a copy and holds
    // as long as `content` does.
    const std::string& description =
        content.description.empty() ? content.title : content.description;
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        "\n"
        R"(<courseStructure xmlns="https://w3id.org/xapi/profiles/cmi5/v1/CourseStructure.xsd">)"
        "\n";
    xml += R"(  <course id=")" + escapeMarkup(courseIri(content.courseId)) + "\">\n";
    xml += "    <title>\n" + langString(content.title, "    ") + "    </title>\n";
    xml += "    <description>\n" + langString(description, "    ") + "    </description>\n";
    xml += "  </course>\n";
    xml += R"(  <au id=")" + escapeMarkup(auIri(content.courseId)) + R"(" moveOn=")" +
           (content.moveOn == MoveOn::Completed ? "Completed" : "CompletedAndPassed") + "\"";
    // Tests whether a score is present, not its value: a score of 0 is still written, as "0", and
    // without one the attribute is left out.
    if (content.masteryScore)
        xml += R"( masteryScore=")" + decimalText(*content.masteryScore) + "\"";
    xml += R"( launchMethod="AnyWindow">)"
           "\n";
    xml += "    <title>\n" + langString(content.title, "    ") + "    </title>\n";
    xml += "    <description>\n" + langString(description, "    ") + "    </description>\n";
    xml += "    <url>" + escapeMarkup(fileReference(content.launchFile)) + "</url>\n";
    xml += "  </au>\n</courseStructure>\n";
    return xml;
}

}  // namespace packaging
