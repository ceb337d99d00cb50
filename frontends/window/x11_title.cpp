/*
 * Writes a window's title straight into its X properties through Xlib. The title takes one path:
 * the window's X display and handle come from SDL, the UTF-8 bytes go into one property, and a
 * strict Latin-1 conversion then decides which encoding the second is given.
 */
#include "frontends/window/x11_title.h"

#include <optional>
#include <string_view>

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include "pc/cp437.h"

namespace window {
namespace {

// The title in Latin-1, or nothing when a character lies outside it (or the text is not
// UTF-8).
std::optional<std::string> latin1Of(std::string_view utf8) {
    std::string latin1;
    while (!utf8.empty()) {
        const std::size_t length = pc::utf8CharacterLength(utf8);
        const std::optional<char32_t> codePoint = pc::utf8CodePoint(utf8.substr(0, length));
        if (!codePoint || *codePoint > 0xFF)
            return std::nullopt;
        // Code points up to 0xFF equal their Latin-1 bytes, so é (U+00E9) becomes the single byte
        // 0xE9, while a dash (U+2014) has already ended the conversion above.
        latin1 += static_cast<char>(*codePoint);
        utf8.remove_prefix(length);
    }
    return latin1;
}

void setTextProperty(Display* display, ::Window window, const char* property, Atom type,
                     const std::string& bytes) {
    XChangeProperty(display, window, XInternAtom(display, property, False), type, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
}

}  // namespace

void publishX11Title(SDL_Window* window, const std::string& utf8Title) {
    SDL_SysWMinfo info;
    // SDL reads the version from this struct and refuses the query when it is not filled in.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const ::Window xWindow = info.info.x11.window;
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    setTextProperty(display, xWindow, "_NET_WM_NAME", utf8String, utf8Title);
    if (const std::optional<std::string> latin1 = latin1Of(utf8Title))
        setTextProperty(display, xWindow, "WM_NAME", XA_STRING, *latin1);
    else
        setTextProperty(display, xWindow, "WM_NAME", utf8String, utf8Title);
    // Xlib only queues the property changes; the flush sends them now rather than at some later
    // request.
    XFlush(display);
}

}  // namespace window
