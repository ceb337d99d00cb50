// The checks table and the module table name the same modules in the same order, so a
// module added to one and not the other is found here rather than checked with nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "modules/registry.h"
#include "modules/registry_checks.h"

namespace {

TEST(ModuleChecks, EveryModuleOfTheTableHasItsChecks) {
    std::vector<std::string_view> modules;
    for (const course::ModuleEntry& entry : course::moduleTable())
        modules.push_back(entry.name);
    std::vector<std::string_view> checked;
    for (const course::ModuleCheckEntry& entry : course::moduleCheckTable())
        checked.push_back(entry.name);
    EXPECT_EQ(checked, modules);
}

}  // namespace
