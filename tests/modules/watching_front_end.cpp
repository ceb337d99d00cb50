// The scratch course folder of the observing module runs.
#include "tests/modules/watching_front_end.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "framework/course_text.h"

namespace course::testing {

// Gives one run its own folder under the system's temporary directory, writes the fixture's course
// text and pictures into it, and deletes it in the destructor. Process id and run counter together
// keep the folders of parallel processes and successive runs apart.
ScratchCourseFolder::ScratchCourseFolder(std::string_view prefix, const ModuleFixture& fixture) {
    static int runs = 0;
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
    std::filesystem::create_directories(path_);
    std::ofstream text(courseText(), std::ios::binary);
    for (const std::string& record : fixture.records) {
        // Padding first and cutting second makes each record exactly kRecordLength bytes, whether
        // it was shorter or longer, with no line ends between them.
        text << (record + std::string(kRecordLength, ' ')).substr(0, kRecordLength);
    }
    for (const auto& [name, bytes] : fixture.pictures) {
        // A picture's name may include a subfolder, which must exist before the stream can create
        // the file.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream picture(path_ / name, std::ios::binary);
        picture.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
    }
}

ScratchCourseFolder::~ScratchCourseFolder() {
    // The overload taking an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace course::testing
