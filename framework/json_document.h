// JSON documents as every reader of the course's JSON files takes them in: within a
// nesting depth that no course file comes near, so nothing recurses without bound over
// what a file holds, and with every key once in its object, so no value is silently
// dropped for a later one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace course {

// Objects and arrays within one another: a save nests three deep.
inline constexpr int kJsonDepthLimit = 32;

// The document in `text`. Text that is not JSON, nests deeper than kJsonDepthLimit or
// gives one key twice in an object is a CourseError "NAME: ..." saying where.
nlohmann::json parseJsonDocument(std::string_view text, const std::string& name);

}  // namespace course
