// The course state as a JSON file, one key per field, so a state can be saved at a
// hand-off, written by hand for one module, and read back exactly.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/course_state.h"

namespace course {

inline constexpr int kStateFormat = 1;

// The state as JSON text; texts as Unicode mapped from code page 437, the logo as base64.
std::string stateToJson(const CourseState& state);

// A state from JSON text. A missing field keeps its start value; an unknown field, a
// wrong type or a bad value is a CourseError naming `fileName` and the field.
CourseState stateFromJson(std::string_view json, const std::string& fileName);

// The fields of `state` that differ from `base`, as one line of JSON in the state file's
// form (no "format" key): what a save needs when the reader knows `base`.
std::string stateChangesToJson(const CourseState& state, const CourseState& base);

// As stateFromJson, with every missing field taken from `base`.
CourseState stateFromJson(std::string_view json, const std::string& fileName,
                          const CourseState& base);

CourseState loadStateFile(const std::filesystem::path& file);

// Writes the state so that a crash leaves either the old file or the new one: a
// temporary file in the same folder, flushed to disk, then renamed over the old one.
void saveStateFile(const std::filesystem::path& file, const CourseState& state);

}  // namespace course
