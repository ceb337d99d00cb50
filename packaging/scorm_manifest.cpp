// Manifests in the forms SCORM 1.2 and SCORM 2004 4th edition give them. The manifest
// names no schema location: the package ships no schema files, and nothing it names may lie
// outside it.
#include "packaging/scorm_manifest.h"

#include <algorithm>
#include <cstdio>

#include "framework/course_error.h"
#include "packaging/markup.h"

namespace packaging {
namespace {

// Plain range tests keep the answer independent of the locale, and the bytes of a UTF-8 sequence
// outside ASCII fail both ranges whether char is signed or not.
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of the manifest that differ between SCORM versions. The strings go into the XML
// unescaped, so they must already be valid markup, and as literals they outlive the struct.
struct VersionForm {
    const char* namespaces;
    const char* schemaVersion;
    const char* scormTypeAttribute;
};

// The two type attributes differ only in the capital T, and XML names are case-sensitive, so they
// can't be shared.
VersionForm formOf(ScormVersion version) {
    if (version == ScormVersion::Scorm12)
        return {R"(xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2")"
                "\n          "
                R"(xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2")",
                "1.2", "adlcp:scormtype"};
    return {R"(xmlns="http://www.imsglobal.org/xsd/imscp_v1p1")"
            "\n          "
            R"(xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3")",
            "2004 4th Edition", "adlcp:scormType"};
}

}  // namespace

std::string manifestIdentifier(std::string_view courseId) {
    std::string identifier;
    // Works on bytes, so a two-byte UTF-8 letter becomes two underscores. Different course ids can
    // therefore end up with the same identifier.
    for (const char c : courseId)
        identifier +=
            isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '_' || c == '.' ? c : '_';
    // The empty test comes first because identifier[0] is read next. For example, "7 steps" has
    // become "7_steps" and leaves as "course-7_steps", while an empty id gives "course-".
    if (identifier.empty() || !(isAsciiLetter(identifier[0]) || identifier[0] == '_'))
        identifier = "course-" + identifier;
    return identifier;
}

std::string fileReference(std::string_view path) {
    std::string reference;
    for (const char c : path) {
        if (isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '_' || c == '.' || c == '~' ||
            c == '/') {
            reference += c;
        } else {
            // Room for '%', two hex digits and the terminating null. The cast keeps a negative
            // char from being widened to more digits: a space gives "%20", and byte 0xC3 gives
            // "%C3".
            char encoded[4];
            std::snprintf(encoded, sizeof encoded, "%%%02X", static_cast<unsigned char>(c));
            reference += encoded;
        }
    }
    return reference;
}

std::string scormManifest(ScormVersion version, const ManifestContent& content) {
    // The comparison is exact, so the launch file must be spelled as in the list, before any
    // percent-encoding.
    if (std::find(content.files.begin(), content.files.end(), content.launchFile) ==
        content.files.end())
        throw course::CourseError("package manifest: the launch page " + content.launchFile +
                                  " is not among the package's files");
    const VersionForm form = formOf(version);
    // The id holds only characters that need no escaping, so it is inserted as it is. The suffixes
    // below keep the derived identifiers distinct within the document.
    const std::string id = manifestIdentifier(content.courseId);
    const std::string title = escapeMarkup(content.title);
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      "\n"
                      R"(<manifest identifier=")" +
                      id + R"(" version="1")" + "\n          " + form.namespaces + ">\n";
    xml += "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>" +
           std::string(form.schemaVersion) + "</schemaversion>\n  </metadata>\n";
    xml += R"(  <organizations default=")" + id + R"(-organization">)" + "\n";
    xml += R"(    <organization identifier=")" + id + R"(-organization">)" + "\n";
    xml += "      <title>" + title + "</title>\n";
    xml +=
        R"(      <item identifier=")" + id + R"(-item" identifierref=")" + id + R"(-sco">)" + "\n";
    xml += "        <title>" + title + "</title>\n      </item>\n    </organization>\n";
    xml += "  </organizations>\n  <resources>\n";
    // This identifier must equal the item's identifierref above, or the item launches nothing.
    xml += R"(    <resource identifier=")" + id + R"(-sco" type="webcontent" )" +
           form.scormTypeAttribute + R"(="sco" href=")" +
           escapeMarkup(fileReference(content.launchFile)) + R"(">)" + "\n";
    // Percent-encoding comes before escaping, so a file named "a&b.html" is listed as
    // "a%26b.html".
    for (const std::string& file : content.files)
        xml += R"(      <file href=")" + escapeMarkup(fileReference(file)) + R"("/>)" + "\n";
    xml += "    </resource>\n  </resources>\n</manifest>\n";
    return xml;
}

}  // namespace packaging
