// situation shows only the ranges of its tables; the checker follows the pause it leaves.
#include "modules/situation/situation_check.h"

#include "modules/situation/situation_tables.h"

namespace course::situation {

check::ModuleChecks checks() {
    return {.pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::situation
