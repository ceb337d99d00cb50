// penbenefits shows only the ranges of its tables; the checker follows the pause it leaves.
#include "modules/penbenefits/penbenefits_check.h"

#include "modules/penbenefits/penbenefits_tables.h"

namespace course::penbenefits {

check::ModuleChecks checks() {
    return {.pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::penbenefits
