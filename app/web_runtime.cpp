/*
 * Chooses the folder in two stages: a named folder is accepted or refused by itself, and only
 * without a name are the candidate places tried in order, the first match winning. Both stages
 * apply packaging::holdsWebRuntime, so a returned folder has passed that test, and a failure in
 * either is thrown.
 */
#include "app/web_runtime.h"

#include <cstdlib>
#include <vector>

#include "app/program_data.h"
#include "framework/course_error.h"
#include "packaging/web_package.h"

namespace app {

namespace fs = std::filesystem;

fs::path findWebRuntime(const std::string& given) {
    // A folder the author named is the one meant: one without a runtime is an error, not
    // a reason to take another.
    const char* fromEnvironment = std::getenv("COURSE_WEB_RUNTIME");
    // The pointer is tested because getenv gives null for an unset variable. A variable set to
    // nothing yields an empty name, so the search below runs as if it were unset.
    const std::string named = given.empty() && fromEnvironment ? fromEnvironment : given;
    if (!named.empty()) {
        if (!packaging::holdsWebRuntime(named)) {
            std::string expected;
            for (const char* name : packaging::kRuntimeFiles)
                expected += (expected.empty() ? "" : ", ") + std::string(name);
            throw course::CourseError(named + ": not a web runtime folder (expected " + expected +
                                      ")");
        }
        return named;
    }
    std::vector<fs::path> places = programDataPlaces("web");
    places.emplace_back(COURSE_WEB_RUNTIME_DEFAULT);
    std::string looked;
    for (const fs::path& place : places) {
        if (packaging::holdsWebRuntime(place))
            return place;
        looked += "\n  " + place.string();
    }
    throw course::CourseError("no web runtime found; looked in:" + looked +
                              "\nbuild it with: cmake --preset web && cmake --build --preset web");
}

}  // namespace app
