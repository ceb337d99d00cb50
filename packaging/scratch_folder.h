// A folder of its own under the system's temporary folder, removed with everything in it:
// where a package is put together before it is zipped, so that a failure leaves no
// half-written package behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "framework/course_error.h"

namespace packaging {

class ScratchFolder {
  public:
    ScratchFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "course-package-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw course::CourseError("cannot make a scratch folder in " +
                                      fs::temp_directory_path().string());
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace packaging
