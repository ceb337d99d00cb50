// The frame log's file, opened once from the environment, written a line a frame.
// Wall-clock time (not the steady clock) so that a script can compare it with its own.
#include "frontends/window/frame_log.h"

#include <chrono>
#include <cstdlib>

namespace window {

FrameLog::FrameLog() {
    if (const char* path = std::getenv("COURSE_WINDOW_FRAME_LOG"))
        file_ = std::fopen(path, "a");
}

FrameLog::~FrameLog() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void FrameLog::framePresented(int frameNumber) {
    if (file_ == nullptr)
        return;
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    std::fprintf(file_, "frame %d %lld\n", frameNumber, static_cast<long long>(now.count()));
    std::fflush(file_);
}

}  // namespace window
