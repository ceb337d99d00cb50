// The pen animations' shared parts: the pictures loaded from the module's table and the
// fixed script of placements and waits that moves the pen over them.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "framework/module.h"
#include "modules/common/module_tables.h"
#include "modules/common/table_module.h"

namespace course {

enum class StepKind { Place, Wait };

// Place picture number `picture` (its place in the module's picture table) at (x, y) by
// `action`, or wait.
struct ScriptStep {
    StepKind kind;
    int picture = 0;
    int x = 0;
    int y = 0;
    PlaceAction action = PlaceAction::Replace;
};

// The pictures of a script's table with every place the script puts one.
inline ModuleTables scriptTables(std::span<const PictureFile> pictureFiles,
                                 std::span<const ScriptStep> script) {
    ModuleTables described{.pictures = {pictureFiles.begin(), pictureFiles.end()}, .places = {}};
    for (const ScriptStep& step : script) {
        if (step.kind == StepKind::Place) {
            const auto picture = static_cast<std::size_t>(step.picture);
            described.places.push_back({pictureFiles[picture].name, step.x, step.y});
        }
    }
    return described;
}

// A module that moves a pen over pictures by a fixed script: the pen-over-words page and
// the pen-over-benefits page built on it.
class PenScriptModule : public TableModule {
  protected:
    PenScriptModule(ModuleContext& context, std::span<const PictureFile> pictureFiles);

    // Loads every picture of the table into its own image, in table order.
    void loadPictures();
    // Runs the steps in order; a wait is a counted empty loop of `waitPasses`.
    void runScript(std::span<const ScriptStep> script, int waitPasses);

  private:
    std::span<const PictureFile> pictureFiles_;
    std::vector<PictureImage> images_;
};

}  // namespace course
