// Learners' names compared without regard to case, for every letter of the course's code
// page 437 (É and é, Å and å, Σ and σ alike) and the capitals of its small letters that
// the code page itself lacks (À for à), so a trainer may type a name in any case.
#pragma once

#include <string>
#include <string_view>

namespace report {

// `name` (UTF-8) with every such capital as its small letter; other characters, and
// bytes that are not UTF-8, as they are.
std::string foldCase(std::string_view name);

// Whether `name` folds to `folded` (a foldCase result), without a copy of `name`.
bool foldsTo(std::string_view name, std::string_view folded);

}  // namespace report
