// Presses one key through XTEST and prints, in microseconds, how long the root window's
// pixels took to change after it: a key's way to the screen as a learner sees it, from
// outside the program. The root window is read through shared memory, so a look costs a
// copy, not a transfer over the X connection.
// Usage: key-to-pixel KEYSYM [TIMEOUT_MS]   (built by scripts/measure-key-latency.sh)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long long nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: key-to-pixel KEYSYM [TIMEOUT_MS]\n");
        return 2;
    }
    const long long timeoutUs = (argc > 2 ? std::atoll(argv[2]) : 2000) * 1000;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "key-to-pixel: cannot open the display\n");
        return 1;
    }
    const KeySym keysym = XStringToKeysym(argv[1]);
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0) {
        std::fprintf(stderr, "key-to-pixel: no key for '%s'\n", argv[1]);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen),
                                    DefaultDepth(display, screen), ZPixmap, nullptr, &segment,
                                    DisplayWidth(display, screen), DisplayHeight(display, screen));
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    shmctl(segment.shmid, IPC_RMID, nullptr);

    XShmGetImage(display, root, image, 0, 0, AllPlanes);
    const std::vector<char> before(image->data, image->data + bytes);
    const long long pressed = nowUs();
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XFlush(display);
    long long changed = -1;
    while (nowUs() - pressed < timeoutUs) {
        XShmGetImage(display, root, image, 0, 0, AllPlanes);
        if (std::memcmp(before.data(), image->data, bytes) != 0) {
            changed = nowUs();
            break;
        }
    }
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
    if (changed < 0) {
        std::fprintf(stderr, "key-to-pixel: no pixel changed within %lld ms\n", timeoutUs / 1000);
        return 1;
    }
    std::printf("%lld\n", changed - pressed);
    return 0;
}
