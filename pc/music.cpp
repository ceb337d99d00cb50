// The music macro language of BASIC's PLAY statement, read the way GW-BASIC reads it:
// letters in either case, blanks ignored, each dot making a note half as long again.
#include "pc/music.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "pc/console.h"

namespace pc {
namespace {

// Parses a music text in one pass from left to right into timed notes and the settings that hold
// afterwards. parseMusic() gives a reader its own copy of the incoming state; the setting commands
// change that copy, and a note is timed from what the copy holds when the note is read. A mistake
// throws ConsoleError before anything is returned, so a caller that stores the state only after
// success, as Console::playTones() does, keeps its old settings.
constexpr int kHighestNote = 84;
constexpr int kHighestOctave = 6;
// A in octave 3 has this number: 3 * 12 + 9 + 1 = 46.
constexpr int kA440Note = 46;
constexpr double kA440Hz = 440.0;
// A whole note lasts 4 quarter notes; the tempo counts quarter notes per minute.
constexpr double kWholeNotesMicrosecondsPerTempo = 4 * 60 * 1e6;
// Each dot makes a note half as long again; some thirty dots take it past a day, and
// soon past what the clock's microseconds can count, so a longer note is refused.
constexpr double kLongestNoteMicroseconds = 24.0 * 60 * 60 * 1e6;

// Semitones above C of the notes C D E F G A B, by letter from A.
constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};

// position_ is the next unread character, and the read functions move it past what they accept.
// music_[position_] may be read only after skipBlanks() has returned true or the position has been
// checked against the size.
class MusicReader {
  public:
    MusicReader(std::string_view music, const MusicState& state) : music_(music) {
        result_.state = state;
    }

    ParsedMusic read() {
        while (skipBlanks())
            readCommand();
        // A member is not moved on return by itself, hence std::move; it leaves the reader good
        // for one read() only.
        return std::move(result_);
    }

  private:
    MusicState& state() { return result_.state; }

    void readCommand() {
        // Kept so that an error names the command letter, not the character after it.
        const std::size_t commandAt = position_;
        const char command = upper(music_[position_++]);
        switch (command) {
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G':
                readLetterNote(command, commandAt);
                break;
            case 'N': {
                const int note = readNumber("a note number 0 to 84", 0, kHighestNote);
                // N0 is a rest, timed like a note by the current L length; noteFrequency() itself
                // has no such special case.
                addNote(note == 0 ? 0.0 : noteFrequency(note), state().length, readDots());
                break;
            }
            case 'P': {
                const int length = readNumber("a pause length 1 to 64", 1, 64);
                addNote(0.0, length, readDots());
                break;
            }
            case 'O':
                state().octave = readNumber("an octave 0 to 6", 0, kHighestOctave);
                break;
            case '>':
                // Unlike O, which refuses a number out of range, > and < stop at the highest and
                // lowest octave.
                state().octave = std::min(state().octave + 1, kHighestOctave);
                break;
            case '<':
                state().octave = std::max(state().octave - 1, 0);
                break;
            case 'L':
                state().length = readNumber("a note length 1 to 64", 1, 64);
                break;
            case 'T':
                state().tempo = readNumber("a tempo 32 to 255", 32, 255);
                break;
            case 'M':
                readMode();
                break;
            case ';':  // BASIC accepts a semicolon after any command
                break;
            default:
                fail(commandAt, "a music command (A-G, N, P, O, <, >, L, T, MF, MB, MN, ML, MS)");
        }
    }

    void readLetterNote(char letter, std::size_t letterAt) {
        int semitone = kSemitoneOfLetter[letter - 'A'];
        if (skipBlanks() && (music_[position_] == '#' || music_[position_] == '+')) {
            ++position_;
            // Only the black keys of a piano can be named as sharps or flats.
            if (letter == 'E' || letter == 'B')
                noSuchNote(letterAt, music_[position_ - 1]);
            ++semitone;
        } else if (skipBlanks() && music_[position_] == '-') {
            ++position_;
            if (letter == 'C' || letter == 'F')
                noSuchNote(letterAt, '-');
            --semitone;
        }
        // A length after the letter holds for this note alone: in "L4 C8 D" the D is a quarter
        // note again.
        int length = state().length;
        if (skipBlanks() && isDigit(music_[position_])) {
            // A length of 0 stands for the length set by L, as in BASIC.
            const int given = readNumber("a note length 1 to 64", 0, 64);
            if (given > 0)
                length = given;
        }
        // The numbers run from 1 (C in octave 0) to 84 (B in octave 6). Refusing C- and B# above
        // keeps the sum within them.
        const int note = state().octave * 12 + semitone + 1;
        addNote(noteFrequency(note), length, readDots());
    }

    void readMode() {
        const std::size_t modeAt = position_;
        // At the end of the text '\0' matches no case, so the default branch reports the error.
        const char mode = skipBlanks() ? upper(music_[position_++]) : '\0';
        switch (mode) {
            case 'F':
                state().background = false;
                break;
            case 'B':
                state().background = true;
                break;
            case 'N':
                state().articulation = Articulation::Normal;
                break;
            case 'L':
                state().articulation = Articulation::Legato;
                break;
            case 'S':
                state().articulation = Articulation::Staccato;
                break;
            default:
                fail(modeAt, "F, B, N, L or S after M");
        }
    }

    int readDots() {
        int dots = 0;
        while (skipBlanks() && music_[position_] == '.') {
            ++position_;
            ++dots;
        }
        return dots;
    }

    int readNumber(const char* expected, int lowest, int highest) {
        if (!skipBlanks() || !isDigit(music_[position_]))
            fail(position_, expected);
        const std::size_t numberAt = position_;
        long value = 0;
        while (position_ < music_.size() && isDigit(music_[position_])) {
            // The cap keeps a long row of digits from overflowing while the loop still consumes
            // them all; it lies far above every allowed range, so such a number is refused below.
            value = std::min(value * 10 + (music_[position_++] - '0'), 100'000L);
        }
        if (value < lowest || value > highest)
            fail(numberAt, expected);
        return static_cast<int>(value);
    }

    void addNote(double frequencyHz, int length, int dots) {
        // At tempo 120 a whole note lasts 2,000,000 microseconds, so length 4 gives 500,000 and
        // one dot makes it 750,000. Tempo and length are divisors: readNumber() keeps them above
        // zero here, but the state passed in is not checked.
        const double wholeNote = kWholeNotesMicrosecondsPerTempo / state().tempo;
        const double noteLength = wholeNote / length * std::pow(1.5, dots);
        // This must come before the rounding: with enough dots the value is too large for llround,
        // or even infinite.
        if (noteLength > kLongestNoteMicroseconds)
            error(position_ - 1, "a note longer than a day (" + std::to_string(dots) + " dots)");
        // A rest keeps its full length but sounds for none of it. A normal note of 500,000
        // microseconds sounds for 437,500, and the remainder is the gap before the next.
        const double sounding = frequencyHz == 0.0 ? 0.0 : noteLength * soundingPart();
        // The background flag is stored with each note, so MB or MF in mid-text affects only the
        // notes after it.
        result_.notes.push_back(
            {frequencyHz, std::llround(noteLength), std::llround(sounding), state().background});
    }

    double soundingPart() const {
        switch (result_.state.articulation) {
            case Articulation::Legato:
                return 1.0;
            case Articulation::Staccato:
                return 3.0 / 4.0;
            case Articulation::Normal:
                break;
        }
        return 7.0 / 8.0;
    }

    // Steps over blanks; false at the end of the text.
    bool skipBlanks() {
        while (position_ < music_.size() && (music_[position_] == ' ' || music_[position_] == '\t'))
            ++position_;
        return position_ < music_.size();
    }

    [[noreturn]] void fail(std::size_t at, const std::string& expected) const {
        const std::string found =
            at < music_.size() ? "'" + std::string(1, music_[at]) + "'" : std::string("the end");
        // An index equal to the text's size is allowed and is reported as "the end".
        error(at, "found " + found + ", expected " + expected);
    }

    [[noreturn]] void noSuchNote(std::size_t at, char sign) const {
        error(at, std::string{music_[at], sign} +
                      " is not a note (only the black keys are named as sharps or flats)");
    }

    [[noreturn]] void error(std::size_t at, const std::string& what) const {
        // Positions in messages count from 1.
        throw ConsoleError("music \"" + std::string(music_) + "\", position " +
                           std::to_string(at + 1) + ": " + what);
    }

    static char upper(char c) {
        // toupper is undefined for negative values other than EOF, which a char above 127 can be.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Only a view: the caller's text must outlive the reader, which parseMusic() ensures by
    // finishing with it before returning.
    std::string_view music_;
    std::size_t position_ = 0;
    ParsedMusic result_;
};

}  // namespace

double noteFrequency(int noteNumber) {
    // Twelve steps double the frequency: note 58 gives 880 Hz and note 34 gives 220 Hz.
    return kA440Hz * std::pow(2.0, (noteNumber - kA440Note) / 12.0);
}

ParsedMusic parseMusic(std::string_view music, const MusicState& state) {
    return MusicReader(music, state).read();
}

}  // namespace pc
