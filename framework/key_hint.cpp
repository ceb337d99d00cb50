// The scoped key hint and the wording of a list of choices.
#include "framework/key_hint.h"

#include <utility>

#include "pc/console.h"

namespace course {

KeyHint::KeyHint(pc::Console& console, std::string hint)
    : console_(console), before_(console.keyHint()) {
    console_.setKeyHint(std::move(hint));
}

KeyHint::~KeyHint() {
    console_.setKeyHint(std::move(before_));
}

std::string choiceList(std::string_view choices) {
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            list += i + 1 == choices.size() ? " or " : ", ";
        list += choices[i];
    }
    return list;
}

}  // namespace course
