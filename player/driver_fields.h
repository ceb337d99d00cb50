// The fields of CourseState that a course plan may set, by name: what kind of value each
// takes and whether the driver sets it before every step or only where the plan says.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "framework/course_state.h"

namespace player {

enum class FieldKind { Number, Flag, Text, NumberEntries, TextEntries };

// EveryStep: no module writes the field, so the driver puts the plan's value back before
// every step (a step's own value holds for that step only). Carried: modules write it
// too, so the plan's value is a start value and a step's value carries on after it.
enum class FieldScope { EveryStep, Carried };

// A number or flag (flags as -1/0), a text (code page 437), or table entries by index.
using FieldValue = std::variant<int, std::string, std::map<int, int>, std::map<int, std::string>>;

struct DriverField {
    std::string_view name;
    FieldKind kind;
    FieldScope scope;
    int firstEntry = 0;  // for tables: the index range the entries may use
    int lastEntry = 0;
};

struct FieldSetting {
    const DriverField* field = nullptr;
    FieldValue value;
    int line = 0;  // where the plan gives it
};

// The field of that name, or nullptr.
const DriverField* findDriverField(std::string_view name);

// Writes the setting's value into its field of the state.
void applySetting(course::CourseState& state, const FieldSetting& setting);

}  // namespace player
