// penwords shows only the ranges of its tables; the checker follows the pause it leaves.
#include "modules/penwords/penwords_check.h"

#include "modules/penwords/penwords_tables.h"

namespace course::penwords {

check::ModuleChecks checks() {
    return {.pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::penwords
