// The speaker's queue of notes and its log of tone segments.
// One speaker, one queue: a beep or new music starts only when the queued notes end.
#include "pc/speaker.h"

#include <algorithm>

namespace pc {

Microseconds Speaker::queue(const std::vector<MusicNote>& notes, Microseconds now) {
    Microseconds waitUntil = now;
    Microseconds at = std::max(busyUntil_, now);
    for (const MusicNote& note : notes) {
        if (note.frequencyHz > 0 && note.sounding > 0) {
            tones_.push_back({at, note.frequencyHz, note.sounding});
        }
        at += note.length;
        if (!note.background)
            waitUntil = at;
    }
    busyUntil_ = at;
    return waitUntil;
}

}  // namespace pc
