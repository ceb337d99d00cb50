// A web page rendered the way a trainer opens it: headless Chromium taking a screenshot.
#pragma once

#include <filesystem>
#include <string>

namespace course::testing {

// Whether a `chromium` is on the PATH.
bool haveChromium();

// Renders `page` in a window of `width` by `height` into the PNG `shot`; true when
// Chromium ran and wrote it. With the variable `keepVariable` set, the shot is also
// copied to the file it names, to be looked at.
bool renderInChromium(const std::filesystem::path& page, const std::filesystem::path& shot,
                      int width, int height, const char* keepVariable);

}  // namespace course::testing
