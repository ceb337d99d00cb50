// What the checks of several modules share about the parameters they read.
#include "modules/common/check/module_checks.h"

namespace course::check {

bool holdsNoNumber(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos &&
           text.find_first_of("0123456789") == std::string_view::npos;
}

}  // namespace course::check
