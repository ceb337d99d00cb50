// The depth is measured by a scan of the brackets outside strings before the parser
// builds anything; duplicate keys are caught by the parser's callback, one set of keys
// for each object open at the time.
#include "framework/json_document.h"

#include <set>
#include <vector>

#include "framework/course_error.h"

namespace course {
namespace {

using nlohmann::json;

// Counts open brackets and throws at the 33rd level. A stray closing bracket can take the count
// below zero, but the parser rejects the text at that point or earlier, so nothing deeper gets
// built.
void checkDepth(std::string_view text, const std::string& name) {
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // An escape takes the next byte with it, so the quote in \" does not end the string
            // and brackets after it stay uncounted.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonDepthLimit) {
                throw CourseError(name + ": nested deeper than " + std::to_string(kJsonDepthLimit) +
                                  " levels (byte " + std::to_string(at + 1) + ")");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

json parseJsonDocument(std::string_view text, const std::string& name) {
    checkDepth(text, name);
    // The innermost open object is at the back. In {"a":{"a":1}} the two keys land in different
    // sets and pass; {"a":1,"a":2} fails at the second insert.
    std::vector<std::set<std::string>> openObjects;
    const auto noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case json::parse_event_t::object_end:
                openObjects.pop_back();
                break;
            case json::parse_event_t::key:
                if (!openObjects.back().insert(parsed.get<std::string>()).second) {
                    throw CourseError(name + ": key " + parsed.dump() +
                                      " given twice in one object");
                }
                break;
            default:
                break;
        }
        // True keeps the value. A false at an object's start would discard it, and its end event
        // would not come to pop the set.
        return true;
    };
    try {
        return json::parse(text, noteKeys);
    } catch (const json::parse_error& error) {
        throw CourseError(name + ": not valid JSON (byte " + std::to_string(error.byte) + ")");
    } catch (const json::out_of_range&) {
        throw CourseError(name + ": a number too large for any field");
    }
}

}  // namespace course
