// A log of presented frames for measuring start-up: when COURSE_WINDOW_FRAME_LOG names a
// file, each frame appends "frame N UNIX_MICROSECONDS" to it. Otherwise it does nothing.
#pragma once

#include <cstdio>

namespace window {

class FrameLog {
  public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void framePresented(int frameNumber);

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace window
