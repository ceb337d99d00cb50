// The window's settings on the command line, shared by `course play` and
// `course console --front window`: --full-screen, --scale N, --mute, --frame-log FILE.
#pragma once

#include <CLI/CLI.hpp>

#include "frontends/window/window_front_end.h"

void addWindowOptions(CLI::App& command, window::WindowOptions& options);
