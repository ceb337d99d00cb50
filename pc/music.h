// BASIC's music macro language (the PLAY statement) turned into timed notes: a pure
// parser, so the notation's rules can be checked without a speaker or a clock.
#pragma once

#include <string_view>
#include <vector>

#include "pc/timing.h"

namespace pc {

// How much of its length a note sounds: MN 7/8, ML all of it, MS 3/4.
enum class Articulation { Normal, Legato, Staccato };

// What PLAY remembers from one statement to the next, with BASIC's start values.
struct MusicState {
    int octave = 4;   // O0..O6; octave 3 starts at middle C
    int length = 4;   // L1..L64: a note is 1/length of a whole note
    int tempo = 120;  // T32..T255: quarter notes per minute
    Articulation articulation = Articulation::Normal;
    bool background = false;  // MB: the program goes on while the notes play
    bool operator==(const MusicState&) const = default;
};

// One note or rest as the speaker queues it.
struct MusicNote {
    double frequencyHz;     // 0 for a rest
    Microseconds length;    // the time the note takes in the queue
    Microseconds sounding;  // the part of it the speaker sounds
    bool background;        // MB was in force when the note was read
    bool operator==(const MusicNote&) const = default;
};

struct ParsedMusic {
    std::vector<MusicNote> notes;
    MusicState state;  // the state after the statement, for the next one
};

// The frequency of note number n (1..84; 1 is C of octave 0), equal temperament with
// the A above middle C (note 46, O3 A) at 440 Hz.
double noteFrequency(int noteNumber);

// Reads one PLAY text starting from `state`. A malformed text throws ConsoleError naming
// the position (from 1) and what was expected there.
ParsedMusic parseMusic(std::string_view music, const MusicState& state);

}  // namespace pc
