// Running the `course` program the way a user does, in a child process of its own: its
// exit status and what it printed, with limits (file size, user, environment) and a kill
// from outside.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace course::testing {

struct CourseResult {
    int status = -1;  // the exit status; -1 when a signal ended it
    int signal = 0;   // the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
};

struct CourseLimits {
    // Largest file the program may write, in bytes (RLIMIT_FSIZE): a write past it fails
    // as on a full disk, for root as for any user.
    std::optional<long> fileSizeBytes;
    // The user to run as (the tests must run as root to give it): file modes stop its
    // writes, as they do not stop root's.
    std::optional<uid_t> userId;
    // Variables of the test's environment to change for the program: a value sets one,
    // none removes it (to run it without a display, say).
    std::map<std::string, std::optional<std::string>> environment;
};

// A started `course` process; its output goes to files in `folder`.
class CourseProcess {
  public:
    CourseProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const CourseLimits& limits = {});
    ~CourseProcess();
    CourseProcess(const CourseProcess&) = delete;
    CourseProcess& operator=(const CourseProcess&) = delete;

    void kill();
    CourseResult wait();

  private:
    pid_t pid_ = -1;
    std::filesystem::path outFile_;
    std::filesystem::path errFile_;
};

// Runs `course` with these arguments to its end.
CourseResult runCourse(const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder, const CourseLimits& limits = {});

// A folder of the test's own under the temporary folder, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);

// Every file under `folder` (relative path -> bytes), to see that nothing was written.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder);

// The demo course package as the build made it, beside the program.
std::filesystem::path demoPackage();

// A copy of the demo package in the folder's "package", for a test to change.
std::filesystem::path copyDemoPackage(const ScratchFolder& folder);

// A web runtime folder under `folder` whose files say which they are ("runtime page.js");
// its page holds the marks a package fills in (the title, the host scripts).
std::filesystem::path fakeRuntime(const ScratchFolder& folder);

// The key script that takes a learner through the whole demo course, in its sources.
std::filesystem::path demoKeys();

// `course play` of the package, headless on these keys, for the learner Pat Lee.
std::vector<std::string> playArguments(const std::filesystem::path& package,
                                       const std::filesystem::path& stateDir,
                                       const std::string& keys);

// The files of a save folder other than the learners' saves and their locks, the results
// log, the error log and the last learner: temporary files a failed or killed save left
// behind.
std::vector<std::string> strayFiles(const std::filesystem::path& saveFolder);

// Whether the tests run as root, for whom file modes do not stop a write.
bool runningAsRoot();

// Whether the program was built with its window (COURSE_WINDOW): a test of a run that
// stays open in a window has no other way to keep a course open.
inline constexpr bool kWindowBuilt = COURSE_WINDOW_BUILT;

// The user without rights that root's tests run `course` as, to meet file modes.
inline constexpr uid_t kNobody = 65534;

}  // namespace course::testing
