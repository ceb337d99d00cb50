// Where the program finds the data it comes with (the demo course, the web runtime):
// beside it in a build folder, or in the data folder of an installed program
// (PREFIX/bin/course and PREFIX/share/course/, however the prefix was chosen).
#pragma once

#include <filesystem>
#include <vector>

namespace app {

// The folder the running program lies in.
std::filesystem::path programFolder();

// The places the data `relative` may stand, in the order they are looked at:
// <program folder>/relative, then the installed data folder's relative.
std::vector<std::filesystem::path> programDataPlaces(const std::filesystem::path& relative);

}  // namespace app
