// factpics shows only the ranges of its tables; the checker follows the pause it leaves.
#include "modules/factpics/factpics_check.h"

#include "modules/factpics/factpics_tables.h"

namespace course::factpics {

check::ModuleChecks checks() {
    return {.pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::factpics
