#include "tests/support/page_render.h"

#include <unistd.h>

#include <cstdlib>

namespace course::testing {

bool haveChromium() {
    return std::system("command -v chromium > /dev/null") == 0;
}

bool renderInChromium(const std::filesystem::path& page, const std::filesystem::path& shot,
                      int width, int height, const char* keepVariable) {
    // Chromium will not start as root without its sandbox turned off; nobody else needs that.
    const std::string sandbox = ::geteuid() == 0 ? "--no-sandbox " : "";
    const std::string render = "chromium --headless " + sandbox +
                               "--disable-gpu --no-first-run --disable-background-networking "
                               "--window-size=" +
                               std::to_string(width) + "," + std::to_string(height) +
                               " --screenshot=" + shot.string() + " file://" + page.string() +
                               " > /dev/null 2>&1";
    if (std::system(render.c_str()) != 0 || !std::filesystem::exists(shot))
        return false;
    if (const char* keep = std::getenv(keepVariable))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    return true;
}

}  // namespace course::testing
