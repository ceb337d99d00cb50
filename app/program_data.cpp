#include "app/program_data.h"

namespace app {

std::filesystem::path programFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

std::vector<std::filesystem::path> programDataPlaces(const std::filesystem::path& relative) {
    const std::filesystem::path folder = programFolder();
    // The install's data folder relative to its program folder ("../share/course").
    return {folder / relative, (folder / COURSE_DATA_FROM_PROGRAM / relative).lexically_normal()};
}

}  // namespace app
