// Child processes of the `course` program: fork, limits, exec; the output read back from
// files once the child has ended.
#include "tests/support/course_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "packaging/web_package.h"
#include "player/results_log.h"

namespace course::testing {

namespace fs = std::filesystem;

// Starts the program with its two outputs sent to files in the given folder, lets it run beside
// the test and gathers the result in wait. pid_ carries the state: positive while the child has
// still to be reaped, -1 after wait, and the destructor and kill act on it. wait is for one call,
// as it also deletes the output files. Their names are fixed, so processes running at the same
// time need folders of their own. The other functions prepare and inspect what is on disk around
// such a run.
CourseProcess::CourseProcess(const std::vector<std::string>& arguments, const fs::path& folder,
                             const CourseLimits& limits)
    : outFile_(folder / "course.out"), errFile_(folder / "course.err") {
    // The pointers below lead into these strings, so argv must not change once they are taken; the
    // loop goes by reference for the same reason.
    std::vector<std::string> argv{COURSE_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // Made before the fork: the child only calls what is safe between fork and exec.
    std::vector<std::string> environment;
    for (char** entry = ::environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // A variable named in the limits is dropped here whether it is to be set or removed, and
        // the set ones are added below, so no name comes twice. "HOME=/root" is compared as
        // "HOME".
        if (!limits.environment.contains(variable.substr(0, variable.find('='))))
            environment.push_back(variable);
    }
    for (const auto& [name, value] : limits.environment) {
        if (value)
            environment.push_back(name + "=" + *value);
    }
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Opened before the change of user, so a child without rights can still write its output
        // through these descriptors in a folder closed to it.
        const int out = ::open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (limits.fileSizeBytes) {
            // The program meets the limit as it would from a shell: the signal a write past
            // it raises is not ignored for it, so the program has to ignore it itself.
            ::signal(SIGXFSZ, SIG_DFL);
            // The limit also holds for the two output files, as they are regular files.
            const rlimit limit{static_cast<rlim_t>(*limits.fileSizeBytes),
                               static_cast<rlim_t>(*limits.fileSizeBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The user comes last: once setuid has given up root, the groups could no longer be
        // changed. A failure shows in the result as status 126, a failed exec as 127.
        if (limits.userId) {
            // Its group is the user's own number, as for nobody and nogroup.
            if (::setgroups(0, nullptr) != 0 || ::setgid(*limits.userId) != 0 ||
                ::setuid(*limits.userId) != 0)
                ::_exit(126);
        }
        ::execve(pointers[0], pointers.data(), environmentPointers.data());
        ::_exit(127);
    }
}

// A process no one waited for is killed and reaped, so a test that ends early leaves neither a
// running program nor a zombie.
CourseProcess::~CourseProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Sends the signal only; wait is still needed and then reports SIGKILL with status -1. The test of
// pid_ matters, since signalling -1 would reach every process the user may signal.
void CourseProcess::kill() {
    if (pid_ > 0)
        ::kill(pid_, SIGKILL);
}

CourseResult CourseProcess::wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // From here the system may give the number to another process, so the destructor must not use
    // it.
    pid_ = -1;
    CourseResult result;
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.out = readFile(outFile_);
    result.err = readFile(errFile_);
    fs::remove(outFile_);
    fs::remove(errFile_);
    return result;
}

CourseResult runCourse(const std::vector<std::string>& arguments, const fs::path& folder,
                       const CourseLimits& limits) {
    return CourseProcess(arguments, folder, limits).wait();
}

ScratchFolder::ScratchFolder() {
    // The process number keeps test programs running side by side apart, the counter the folders
    // within one of them.
    static std::atomic<int> counter = 0;
    path_ = fs::temp_directory_path() /
            ("course-reliability-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process numbers come round again, so a killed run may have left a folder of this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A test may have taken the write permission away.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // The loop visits what is in the folder, not the folder itself.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// A file that cannot be opened reads as an empty string, just as an empty file does.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
    }
    return files;
}

fs::path demoPackage() {
    return fs::path(COURSE_BINARY).parent_path() / "courses" / "demo";
}

fs::path copyDemoPackage(const ScratchFolder& folder) {
    const fs::path package = folder.path() / "package";
    // Works once for a scratch folder, as files already there make the copy fail.
    fs::copy(demoPackage(), package, fs::copy_options::recursive);
    return package;
}

fs::path fakeRuntime(const ScratchFolder& folder) {
    for (const char* name : packaging::kRuntimeFiles)
        folder.write(std::string("runtime/") + name, std::string("runtime ") + name);
    folder.write("runtime/index.html",
                 "<title>{{TITLE}}</title><!--APP--><h1>{{TITLE}}</h1>\n<!--HOST-SCRIPTS-->\n"
                 "<script src=\"page.js\"></script>\n");
    folder.write(std::string("runtime/") + packaging::kServiceWorker,
                 "const files = [/*FILES*/];\nconst version = '{{VERSION}}';\n");
    return folder.path() / "runtime";
}

fs::path demoKeys() {
    return fs::path(COURSE_TEST_DATA).parent_path().parent_path() / "courses" / "demo" /
           "walkthrough.keys";
}

std::vector<std::string> playArguments(const fs::path& package, const fs::path& stateDir,
                                       const std::string& keys) {
    return {"play", package.string(), "--front", "headless",    "--keys",
            keys,   "--learner",      "Pat Lee", "--state-dir", stateDir.string()};
}

std::vector<std::string> strayFiles(const fs::path& saveFolder) {
    std::vector<std::string> stray;
    for (const auto& [name, bytes] : filesUnder(saveFolder)) {
        const bool kept = name.ends_with(".save.json") || name.ends_with(".lock") ||
                          name == "results.jsonl" ||
                          player::rotationNumber("results.jsonl", name).has_value() ||
                          name == "last-learner.json" || name == "errors.log";
        if (!kept)
            stray.push_back(name);
    }
    return stray;
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace course::testing
