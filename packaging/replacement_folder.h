// A folder written under a temporary name beside the one it replaces, and put in its place
// whole when it is complete: whoever reads the place (a web server) finds the old folder
// or the new one, never a mix, and a failure on the way leaves the old one as it was.
#pragma once

#include <filesystem>

namespace packaging {

class ReplacementFolder {
  public:
    // Makes the temporary folder beside `target`, first removing what runs that were
    // killed before their end left there. A CourseError when it cannot be made.
    explicit ReplacementFolder(const std::filesystem::path& target);
    // Removes the temporary folder when commit() was not reached.
    ~ReplacementFolder();
    ReplacementFolder(const ReplacementFolder&) = delete;
    ReplacementFolder& operator=(const ReplacementFolder&) = delete;

    // The folder to write into.
    const std::filesystem::path& path() const { return path_; }

    // Puts the folder in the place of the target, exchanged with the old one in one step
    // where the file system can, and removes the old one.
    void commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    bool committed_ = false;
};

}  // namespace packaging
