// The window front end of a build made without SDL (-DCOURSE_WINDOW=OFF): asking for a
// window is a plain error, which the commands complete with their headless hint.
#include <stdexcept>

#include "frontends/window/window_front_end.h"

namespace window {

std::unique_ptr<pc::FrontEnd> makeWindowFrontEnd(const WindowOptions&) {
    throw std::runtime_error(
        "no window display in this build of course (built with -DCOURSE_WINDOW=OFF)");
}

}  // namespace window
