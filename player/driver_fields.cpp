// The plan-settable fields: which fields of the state a plan may set and in which scope;
// their kinds, index ranges and places in CourseState come from the state's one field
// list (forEachStateField), which the state file uses too.
#include "player/driver_fields.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "framework/state_fields.h"

namespace player {
namespace {

using course::CourseState;

struct PlanField {
    std::string_view name;
    FieldScope scope;
    // A number the plan writes as true or false.
    bool flag = false;
};

constexpr PlanField kPlanFields[] = {
    {"colourTable", FieldScope::EveryStep},      {"drawColour", FieldScope::EveryStep},
    {"paletteNumber", FieldScope::EveryStep},    {"graphicsMode", FieldScope::EveryStep},
    {"altColours", FieldScope::EveryStep, true}, {"pausePartA", FieldScope::EveryStep},
    {"pausePartB", FieldScope::EveryStep},       {"pausePartC", FieldScope::EveryStep},
    {"pausePartD", FieldScope::EveryStep},       {"pausePartE", FieldScope::EveryStep},
    {"spacePrompt", FieldScope::EveryStep},      {"nextProgram", FieldScope::EveryStep},
    {"textColourCell", FieldScope::Carried},     {"insertText", FieldScope::Carried},
    {"pauseMode", FieldScope::Carried},          {"pauseKind", FieldScope::Carried},
    {"promptPos", FieldScope::Carried},
};

template <typename T>
struct TableOf : std::false_type {};
template <typename T, int First, std::size_t Count>
struct TableOf<course::OneBasedTable<T, First, Count>> : std::true_type {
    using Entry = T;
    static constexpr int first = First;
    static constexpr int last = First + static_cast<int>(Count) - 1;
};

// The kind and index range of a state field, from its type.
template <typename Field>
void describe(DriverField& field, const PlanField& plan) {
    if constexpr (std::is_same_v<Field, int>) {
        field.kind = plan.flag ? FieldKind::Flag : FieldKind::Number;
    } else if constexpr (std::is_same_v<Field, std::string>) {
        field.kind = FieldKind::Text;
    } else if constexpr (TableOf<Field>::value) {
        using Table = TableOf<Field>;
        field.kind = std::is_same_v<typename Table::Entry, int> ? FieldKind::NumberEntries
                                                                : FieldKind::TextEntries;
        field.firstEntry = Table::first;
        field.lastEntry = Table::last;
    }
}

const std::vector<DriverField>& driverFields() {
    static const std::vector<DriverField> fields = [] {
        std::vector<DriverField> described;
        CourseState state;
        for (const PlanField& plan : kPlanFields) {
            course::forEachStateField(state, [&](const std::string& name, auto& member) {
                if (name != plan.name)
                    return;
                DriverField field{
                    .name = plan.name, .kind = FieldKind::Number, .scope = plan.scope};
                describe<std::remove_cvref_t<decltype(member)>>(field, plan);
                described.push_back(field);
            });
        }
        // A name missing from the state's list is a slip in the table above, found by the
        // first plan any test reads.
        if (described.size() != std::size(kPlanFields))
            throw std::logic_error("a plan field names no field of the course state");
        return described;
    }();
    return fields;
}

template <typename Field>
void assign(Field& member, const FieldValue& value) {
    if constexpr (std::is_same_v<Field, int> || std::is_same_v<Field, std::string>) {
        member = std::get<Field>(value);
    } else if constexpr (TableOf<Field>::value) {
        using Entry = typename TableOf<Field>::Entry;
        for (const auto& [index, entry] : std::get<std::map<int, Entry>>(value))
            member(index) = entry;
    }
}

}  // namespace

const DriverField* findDriverField(std::string_view name) {
    const std::vector<DriverField>& fields = driverFields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const DriverField& field) { return field.name == name; });
    return found == fields.end() ? nullptr : &*found;
}

void applySetting(course::CourseState& state, const FieldSetting& setting) {
    course::forEachStateField(state, [&](const std::string& name, auto& member) {
        if (name == setting.field->name)
            assign(member, setting.value);
    });
}

}  // namespace player
