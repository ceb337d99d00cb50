// Checking and converting single plan values: texts, numbers, flags, table entries and
// module parameters.
#include "player/plan_values.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/course_error.h"
#include "pc/cp437.h"

namespace player {

// Checks and converts single values of a course plan, and reports what doesn't fit through fail(),
// which throws and so lets the helpers go on without testing for errors. Texts pass through
// asShownText(), where UTF-8 becomes code page 437; the other text readers build on it.
// fieldValue() picks the reader by the kind of the driver field and hands the fields with several
// entries to entries(). The object holds nothing but the file name for messages, so the order of
// calls is free.
void PlanValues::fail(int line, const std::string& what) const {
    throw course::CourseError(file_.string() + ":" + std::to_string(line) + ": " + what);
}

// Stops at the first key that isn't in `allowed` and reports the line of the key itself, not that
// of its value.
void PlanValues::checkKeys(const toml::table& table, std::string_view where,
                           std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : table) {
        if (std::find(allowed.begin(), allowed.end(), key.str()) == allowed.end()) {
            fail(static_cast<int>(key.source().begin.line),
                 "unknown key \"" + std::string(key.str()) + "\" in " + std::string(where));
        }
    }
}

// A missing key has no line of its own, so the error points at the table that should hold it.
const toml::node& PlanValues::require(const toml::table& table, std::string_view key,
                                      std::string_view where) const {
    const toml::node* node = table.get(key);
    if (!node) {
        fail(lineOf(table),
             std::string(where) + ": the key \"" + std::string(key) + "\" is missing");
    }
    return *node;
}

// The caller gives the line for a missing section, as there is no node to take it from.
const toml::table& PlanValues::requireTable(const toml::table& table, std::string_view key,
                                            int line) const {
    const toml::node* node = table.get(key);
    if (!node)
        fail(line, "the section [" + std::string(key) + "] is missing");
    return asTable(*node, "[" + std::string(key) + "]");
}

const toml::table& PlanValues::asTable(const toml::node& node, std::string_view what) const {
    if (!node.is_table())
        fail(node, std::string(what) + ": expected a table");
    return *node.as_table();
}

// A character that code page 437 lacks is an error and is not replaced, so "é" passes and "€" is
// refused with its line.
pc::Cp437Text PlanValues::asShownText(const toml::node& node, std::string_view what) const {
    const auto* text = node.as_string();
    if (!text)
        fail(node, std::string(what) + ": expected a text in quotes");
    std::optional<pc::Cp437Text> converted = pc::utf8ToCp437(text->get());
    if (!converted)
        fail(node, std::string(what) + ": a character outside code page 437");
    return *converted;
}

std::optional<pc::Cp437Text> PlanValues::optionalShownText(const toml::table& table,
                                                           std::string_view key) const {
    const toml::node* node = table.get(key);
    if (!node)
        return std::nullopt;
    return asShownText(*node, key);
}

// An absent key gives no value, while a key set to "" gives an empty text; callers that use
// value_or("") treat the two alike.
std::optional<std::string> PlanValues::optionalText(const toml::table& table,
                                                    std::string_view key) const {
    std::optional<pc::Cp437Text> text = optionalShownText(table, key);
    return text ? std::optional(std::move(*text).bytes()) : std::nullopt;
}

int PlanValues::asNumber(const toml::node& node, std::string_view what) const {
    const auto* number = node.as_integer();
    if (!number)
        fail(node, std::string(what) + ": expected a whole number");
    // TOML integers have 64 bits. The range is checked before the cast, so 3000000000 is refused
    // and not cut down to some other int.
    const std::int64_t value = number->get();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(node, std::string(what) + ": the number is out of range");
    return static_cast<int>(value);
}

int PlanValues::flag(const toml::node& node, std::string_view what) const {
    // Flags hold the course's TRUE (-1) and FALSE (0).
    if (const auto* truth = node.as_boolean())
        return truth->get() ? -1 : 0;
    const int value = asNumber(node, what);
    // Only the two stored values are taken as numbers: 1 is refused, since TRUE is -1 here.
    if (value != -1 && value != 0)
        fail(node, std::string(what) + ": expected true or false (or -1 or 0)");
    return value;
}

// Reads a field with several entries from either of two forms: a list that gives them all in
// order, or a table that gives some by index. The template can be defined in this file because its
// uses, in fieldValue(), are here too.
template <typename Entry>
std::map<int, Entry> PlanValues::entries(const DriverField& field, const toml::node& node) const {
    const std::string name(field.name);
    const auto read = [&](const toml::node& value, int index) {
        const std::string what = name + "(" + std::to_string(index) + ")";
        if constexpr (std::is_same_v<Entry, int>)
            return asNumber(value, what);
        else
            return asText(value, what);
    };
    // Both ends count: entries 1 to 4 make 4 - 1 + 1 = 4.
    const int count = field.lastEntry - field.firstEntry + 1;
    std::map<int, Entry> result;
    if (const auto* list = node.as_array()) {
        if (static_cast<int>(list->size()) != count) {
            fail(node, name + ": expected " + std::to_string(count) + " entries (" +
                           std::to_string(field.firstEntry) + " to " +
                           std::to_string(field.lastEntry) + "), or a table of entries by index");
        }
        // List positions start at 0 and entries at firstEntry, so with entries 1 to 4 the first
        // text goes to index 1.
        for (int i = 0; i < count; ++i)
            result[field.firstEntry + i] =
                read(*list->get(static_cast<std::size_t>(i)), field.firstEntry + i);
        return result;
    }
    for (const auto& [key, value] : asTable(node, name)) {
        const std::string index(key.str());
        // At most three digits are let through, so std::stoi can neither throw nor overflow.
        // Anything else becomes -1, which falls below a range that starts at 0 or higher and so
        // gets the same error as an index out of range.
        const bool digits =
            !index.empty() && index.size() < 4 &&
            std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int number = digits ? std::stoi(index) : -1;
        if (number < field.firstEntry || number > field.lastEntry) {
            fail(static_cast<int>(key.source().begin.line),
                 name + ": entry \"" + index + "\": expected an index " +
                     std::to_string(field.firstEntry) + " to " + std::to_string(field.lastEntry));
        }
        result[number] = read(value, number);
    }
    return result;
}

// The kind of the field decides which type the FieldValue holds, so code that knows the kind can
// take it out with std::get.
FieldValue PlanValues::fieldValue(const DriverField& field, const toml::node& node) const {
    switch (field.kind) {
        case FieldKind::Number:
            return asNumber(node, field.name);
        case FieldKind::Flag:
            return flag(node, field.name);
        case FieldKind::Text:
            return asText(node, field.name);
        case FieldKind::NumberEntries:
            return entries<int>(field, node);
        case FieldKind::TextEntries:
            return entries<std::string>(field, node);
    }
    // Reached if `kind` holds none of the listed values. As fail() doesn't return, no value is
    // needed here.
    fail(node, std::string(field.name) + ": a field of no known kind");
}

// A list shorter than eight fills the first parameters and leaves the others empty; a longer one
// is refused before the loop, which keeps the index inside the array.
std::array<std::string, 8> PlanValues::moduleParams(const toml::node& node) const {
    const auto* list = node.as_array();
    if (!list || list->size() > 8)
        fail(node, "params: expected a list of at most 8 texts (moduleParam1..8)");
    std::array<std::string, 8> params;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const toml::node& param = *list->get(i);
        const std::string what = "params: moduleParam" + std::to_string(i + 1);
        // An integer is written out in decimal, so 12 and "12" give the same parameter. Other
        // kinds, such as true or 1.5, end in the error of asText().
        params[i] =
            param.is_integer() ? std::to_string(asNumber(param, what)) : asText(param, what);
    }
    return params;
}

}  // namespace player
