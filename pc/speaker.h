// The emulated PC's speaker as data: every tone it sounds is a timed segment of one
// frequency. Notes queue one after another; a front end reads the log as it grows.
#pragma once

#include <vector>

#include "pc/music.h"
#include "pc/timing.h"

namespace pc {

// One tone, from `start` (virtual time) for `duration`. Silence is never logged: rests
// and the unsounded ends of notes are gaps between segments.
struct ToneSegment {
    Microseconds start;
    double frequencyHz;
    Microseconds duration;
    bool operator==(const ToneSegment&) const = default;
};

class Speaker {
  public:
    // Queues notes behind whatever is still playing at `now`. Returns the time at which
    // the last note read in the foreground (MF) has finished, or `now` when the program
    // need not wait.
    Microseconds queue(const std::vector<MusicNote>& notes, Microseconds now);

    // The music state PLAY carries from one statement to the next.
    MusicState& musicState() { return musicState_; }
    const MusicState& musicState() const { return musicState_; }

    // Everything the speaker has sounded or has queued, in order of start. Segments are
    // only ever appended, so a front end can hand on the ones past those it has seen.
    const std::vector<ToneSegment>& tones() const { return tones_; }

  private:
    MusicState musicState_;
    // When the last queued note ends (the past once everything has played).
    Microseconds busyUntil_ = 0;
    std::vector<ToneSegment> tones_;
};

}  // namespace pc
