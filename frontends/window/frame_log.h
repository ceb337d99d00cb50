// A log of presented frames, for measuring scripts: when the window is given a frame log
// file, each frame appends "frame N UNIX_MICROSECONDS content|blank" to it ("blank": the
// screen shows one colour only, as before a page is drawn). Otherwise it does nothing.
#pragma once

#include <cstdio>
#include <filesystem>

#include "pc/adapter.h"

namespace window {

class FrameLog {
  public:
    // No file: no log. Throws std::runtime_error when the file cannot be opened.
    explicit FrameLog(const std::filesystem::path& file);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void framePresented(int frameNumber, const pc::Adapter& shown);

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace window
