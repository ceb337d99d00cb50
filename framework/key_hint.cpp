// The scoped key hint and the wording of a list of choices.
#include "framework/key_hint.h"

#include <utility>

#include "pc/console.h"

namespace course {
namespace {

void say(pc::Console& console, WaitKeys keys) {
    console.setKeyHint({std::move(keys.hint), std::move(keys.keys), keys.typing});
}

}  // namespace

KeyHint::KeyHint(pc::Console& console, WaitKeys keys) : console_(console) {
    const pc::KeyHint& said = console.keyHint();
    // The texts are copied into before_ ahead of the new hint, so nested hints unwind in reverse
    // order, each destructor putting back what its constructor found.
    before_ = {said.text, said.keys, said.typing};
    say(console_, std::move(keys));
}

KeyHint::~KeyHint() {
    say(console_, std::move(before_));
}

std::string choiceList(std::string_view choices) {
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The separator goes in front of each choice after the first: "ABC" grows as "A", "A, B",
        // "A, B or C". One choice stands alone, and no choices give an empty text.
        if (i > 0)
            list += i + 1 == choices.size() ? " or " : ", ";
        list += choices[i];
    }
    return list;
}

}  // namespace course
