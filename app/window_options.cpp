// The window options; each is a field of window::WindowOptions.
#include "app/window_options.h"

// Adds the window's options to a command and binds each to a field of `options`, which the parser
// fills in later, so that object must outlive the parse.
void addWindowOptions(CLI::App& command, window::WindowOptions& options) {
    // Setting a footer replaces the old one, so the command's existing text is put in front.
    command.footer(command.get_footer() +
                   "\nKeys of the window, which never reach the course: Alt+Enter full screen "
                   "and back, Alt+M sound off and on, Alt+Plus and Alt+Minus a bigger and a "
                   "smaller window. The window's title says which keys work while the course "
                   "waits.");
    command.add_flag("--full-screen", options.fullScreen,
                     "In the window: start on the full screen (Alt+Enter switches back)");
    // A scale outside 1 to 8, such as 0 or 9, is refused by the parser; without the option the
    // field keeps its initial value.
    command
        .add_option("--scale", options.scale,
                    "In the window: open at N times the 320x240 picture (default: the "
                    "largest that fits the desktop); headless: the screenshot N times as "
                    "large (default 1)")
        ->check(CLI::Range(1, 8));
    command.add_flag("--mute", options.mute, "In the window: no sound");
    command.add_option("--frame-log", options.frameLog,
                       "In the window: append \"frame N UNIX_MICROSECONDS content|blank\" to "
                       "FILE for every frame presented (for measuring)");
}
