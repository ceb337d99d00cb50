// The table of plan-settable fields, each with the setter that writes its value into
// CourseState.
#include "player/driver_fields.h"

#include <algorithm>

namespace player {
namespace {

using course::CourseState;

template <int CourseState::*Member>
void setNumber(CourseState& state, const FieldValue& value) {
    state.*Member = std::get<int>(value);
}

template <std::string CourseState::*Member>
void setText(CourseState& state, const FieldValue& value) {
    state.*Member = std::get<std::string>(value);
}

template <auto Member, typename Entry>
void setEntries(CourseState& state, const FieldValue& value) {
    for (const auto& [index, entry] : std::get<std::map<int, Entry>>(value))
        (state.*Member)(index) = entry;
}

using Kind = FieldKind;
using Scope = FieldScope;

constexpr DriverField kFields[] = {
    {"colourTable", Kind::NumberEntries, Scope::EveryStep, 1, 19,
     setEntries<&CourseState::colourTable, int>},
    {"drawColour", Kind::NumberEntries, Scope::EveryStep, 1, 4,
     setEntries<&CourseState::drawColour, int>},
    {"paletteNumber", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::paletteNumber>},
    {"graphicsMode", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::graphicsMode>},
    {"altColours", Kind::Flag, Scope::EveryStep, 0, 0, setNumber<&CourseState::altColours>},
    {"pausePartA", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::pausePartA>},
    {"pausePartB", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::pausePartB>},
    {"pausePartC", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::pausePartC>},
    {"pausePartD", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::pausePartD>},
    {"pausePartE", Kind::Number, Scope::EveryStep, 0, 0, setNumber<&CourseState::pausePartE>},
    {"spacePrompt", Kind::Text, Scope::EveryStep, 0, 0, setText<&CourseState::spacePrompt>},
    {"nextProgram", Kind::Text, Scope::EveryStep, 0, 0, setText<&CourseState::nextProgram>},
    {"textColourCell", Kind::Number, Scope::Carried, 0, 0, setNumber<&CourseState::textColourCell>},
    {"insertText", Kind::TextEntries, Scope::Carried, 0, 9,
     setEntries<&CourseState::insertText, std::string>},
    {"pauseMode", Kind::Number, Scope::Carried, 0, 0, setNumber<&CourseState::pauseMode>},
    {"pauseKind", Kind::Number, Scope::Carried, 0, 0, setNumber<&CourseState::pauseKind>},
    {"promptPos", Kind::Text, Scope::Carried, 0, 0, setText<&CourseState::promptPos>},
};

}  // namespace

const DriverField* findDriverField(std::string_view name) {
    const auto found = std::ranges::find(kFields, name, &DriverField::name);
    return found == std::end(kFields) ? nullptr : &*found;
}

}  // namespace player
