// The pen animations' shared parts: loading the picture table and running the script.
#include "modules/penwords/pen_script.h"

#include <cstddef>
#include <string>

namespace course {

// The span is kept, not copied, so the picture table must outlive the module; the callers here
// pass constexpr arrays at namespace scope.
PenScriptModule::PenScriptModule(ModuleContext& context, std::span<const PictureFile> pictureFiles)
    : TableModule(context), pictureFiles_(pictureFiles), images_(imagesFor(pictureFiles)) {}

void PenScriptModule::loadPictures() {
    for (std::size_t p = 0; p < pictureFiles_.size(); ++p) {
        // One index pairs file and image, so a step's picture number finds the right picture only
        // after this has run.
        loadPicture(state.picturePath + std::string(pictureFiles_[p].name), images_[p]);
    }
}

void PenScriptModule::runScript(std::span<const ScriptStep> script, int waitPasses) {
    for (const ScriptStep& step : script) {
        if (step.kind == StepKind::Wait) {
            delayLoop(waitPasses);
        } else {
            // A picture number outside the table throws std::out_of_range here.
            placeImage(step.x, step.y, images_.at(step.picture), step.action);
        }
    }
}

}  // namespace course
