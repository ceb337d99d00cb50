// The window's title as the X window system holds it. SDL 2.26 writes WM_NAME in the
// locale's bytes but types them as Latin-1 (so "—" reads as three characters), and leaves
// _NET_WM_NAME, which title bars and task lists show, as it was whenever the C library's
// locale cannot convert a character: in the program's "C" locale, every title holding
// the key hint's dash. So the title is written to both properties here, in their own
// encodings, whatever the locale.
#pragma once

#include <string>

#include <SDL.h>

namespace window {

// On SDL's x11 video driver: _NET_WM_NAME as UTF-8, and WM_NAME as Latin-1 (STRING) when
// every character fits it, else as UTF8_STRING. On any other driver, nothing: SDL hands
// the title on as UTF-8 there.
void publishX11Title(SDL_Window* window, const std::string& utf8Title);

}  // namespace window
