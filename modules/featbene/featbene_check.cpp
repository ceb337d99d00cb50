// featbene shows only the ranges of its tables; the checker follows the pause it leaves.
#include "modules/featbene/featbene_check.h"

#include "modules/featbene/featbene_tables.h"

namespace course::featbene {

check::ModuleChecks checks() {
    return {.pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::featbene
