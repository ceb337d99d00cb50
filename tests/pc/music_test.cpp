// The music macro language as PLAY reads it: note lengths, tempo, dots, octaves, rests,
// articulation and the state carried from one statement to the next.
#include <gtest/gtest.h>

#include "pc/console.h"
#include "pc/music.h"

namespace {

using pc::MusicNote;

struct NoteCase {
    const char* music;
    double frequencyHz;
    pc::Microseconds length;
    pc::Microseconds sounding;
};

// Every case starts from BASIC's start state: O4, L4, T120, MN, foreground.
const NoteCase kNoteCases[] = {
    {"n46", 440.0, 500'000, 437'500},          // the A above middle C
    {"o3a", 440.0, 500'000, 437'500},          // octave 3 starts at middle C
    {"O3C", 261.626, 500'000, 437'500},        // middle C, capitals
    {"n1", 32.703, 500'000, 437'500},          // C of octave 0
    {"l1n60", 987.767, 2'000'000, 1'750'000},  // a whole note at tempo 120 lasts 2 s
    {"t60c", 523.251, 1'000'000, 875'000},     // half the tempo, twice the length
    {"c8", 523.251, 250'000, 218'750},         // a length after the letter
    {"l8c0", 523.251, 250'000, 218'750},       // length 0 keeps the one set by L
    {"c.", 523.251, 750'000, 656'250},         // a dot: half as long again
    {"c..", 523.251, 1'125'000, 984'375},      // each dot multiplies by 3/2
    {"n46.", 440.0, 750'000, 656'250},
    {"mlc", 523.251, 500'000, 500'000},  // legato sounds the whole length
    {"msc", 523.251, 500'000, 375'000},  // staccato three quarters
    {"c#", 554.365, 500'000, 437'500},
    {"c+", 554.365, 500'000, 437'500},
    {"d-", 554.365, 500'000, 437'500},
    {"o6b", 3951.066, 500'000, 437'500},   // note 84, the highest
    {"o6>c", 2093.005, 500'000, 437'500},  // > stops at octave 6
    {"o0<c", 32.703, 500'000, 437'500},    // < stops at octave 0
    {"o4<a", 440.0, 500'000, 437'500},
    {"  m b  l 1  n60 ", 987.767, 2'000'000, 1'750'000},  // blanks are ignored
    {"p4", 0.0, 500'000, 0},                              // rests sound nothing
    {"p2.", 0.0, 1'500'000, 0},
    {"n0", 0.0, 500'000, 0},
};

class MusicNoteTest : public testing::TestWithParam<NoteCase> {};

TEST_P(MusicNoteTest, GivesOneNoteOfTheRightPitchAndTiming) {
    const NoteCase& c = GetParam();
    const pc::ParsedMusic parsed = pc::parseMusic(c.music, pc::MusicState{});
    ASSERT_EQ(parsed.notes.size(), 1u);
    const MusicNote& note = parsed.notes[0];
    EXPECT_NEAR(note.frequencyHz, c.frequencyHz, 0.01);
    EXPECT_EQ(note.length, c.length);
    EXPECT_EQ(note.sounding, c.sounding);
}

INSTANTIATE_TEST_SUITE_P(Notes, MusicNoteTest, testing::ValuesIn(kNoteCases));

TEST(MusicTest, NotesFollowInOrderAndCarryTheirMode) {
    const pc::ParsedMusic parsed = pc::parseMusic("cmbd;mfe", pc::MusicState{});
    ASSERT_EQ(parsed.notes.size(), 3u);
    EXPECT_FALSE(parsed.notes[0].background);
    EXPECT_TRUE(parsed.notes[1].background);
    EXPECT_FALSE(parsed.notes[2].background);
    EXPECT_NEAR(parsed.notes[1].frequencyHz, 587.330, 0.01);
}

TEST(MusicTest, SettingsAreKeptForTheNextStatement) {
    const pc::ParsedMusic settings = pc::parseMusic("o2 l8 t200 ms mb", pc::MusicState{});
    EXPECT_TRUE(settings.notes.empty());
    const pc::MusicState expected{2, 8, 200, pc::Articulation::Staccato, true};
    EXPECT_EQ(settings.state, expected);

    const pc::ParsedMusic next = pc::parseMusic("a", settings.state);
    ASSERT_EQ(next.notes.size(), 1u);
    EXPECT_NEAR(next.notes[0].frequencyHz, 220.0, 0.001);
    EXPECT_EQ(next.notes[0].length, 150'000);  // 240 s / (200 * 8)
    EXPECT_EQ(next.notes[0].sounding, 112'500);
    EXPECT_TRUE(next.notes[0].background);
}

struct MusicErrorCase {
    const char* music;
    const char* position;  // "position N" of the message
    const char* expected;  // a part of what the message says was expected
};

const MusicErrorCase kMusicErrors[] = {
    {"cx", "position 2", "music command"},        {"n85", "position 2", "note number 0 to 84"},
    {"n", "position 2", "note number"},           {"o7", "position 2", "octave 0 to 6"},
    {"l0", "position 2", "note length 1 to 64"},  {"l65", "position 2", "note length 1 to 64"},
    {"c65", "position 2", "note length 1 to 64"}, {"t31", "position 2", "tempo 32 to 255"},
    {"t256", "position 2", "tempo 32 to 255"},    {"p", "position 2", "pause length"},
    {"p0", "position 2", "pause length"},         {"mz", "position 2", "F, B, N, L or S"},
    {"m", "position 2", "F, B, N, L or S"},       {"e#", "position 1", "e# is not a note"},
    {"cc-", "position 2", "c- is not a note"},    {"b+", "position 1", "b+ is not a note"},
};

class MusicErrorTest : public testing::TestWithParam<MusicErrorCase> {};

TEST_P(MusicErrorTest, NamesThePositionAndWhatWasExpected) {
    const MusicErrorCase& c = GetParam();
    try {
        pc::parseMusic(c.music, pc::MusicState{});
        FAIL() << "no error for " << c.music;
    } catch (const pc::ConsoleError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(c.position), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, MusicErrorTest, testing::ValuesIn(kMusicErrors));

}  // namespace
