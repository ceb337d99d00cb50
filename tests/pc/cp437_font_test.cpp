// Code page 437 <-> UTF-8, and the font that draws the 256 characters.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pc/cp437.h"
#include "pc/font.h"

namespace pc {
namespace {

TEST(Cp437Test, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    // All 256 bytes go through in one string, so the test also covers splitting the UTF-8 back
    // into characters of different lengths.
    const auto back = utf8ToCp437(cp437ToUtf8(Cp437View::ofBytes(all)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bytes(), all);

    // A set drops duplicates, so 256 entries mean that no two codes share a code point, without
    // which the way back would be ambiguous.
    std::set<char32_t> codePoints;
    for (int code = 0; code < 256; ++code)
        codePoints.insert(cp437ToUnicode(code));
    EXPECT_EQ(codePoints.size(), 256u);
}

TEST(Cp437Test, ShowsControlCodesInTheirGraphicForms) {
    EXPECT_EQ(cp437ToUtf8(Cp437View::ofBytes("\x01\x10\x1e\x7f")), "☺►▲⌂");
    EXPECT_EQ(cp437ToUtf8(Cp437View::ofBytes("\xc9\xcd\xbb\xb3\xdb")), "╔═╗│█");
    EXPECT_EQ(cp437ToUtf8(Cp437View::ofBytes("\x82\xe1\xe3\xfd")), "éßπ²");
    // The lengths keep the NUL inside both strings. It passes through as a NUL, with no graphic
    // form of its own.
    EXPECT_EQ(cp437ToUtf8(Cp437View::ofBytes(std::string_view("A\0B", 3))), std::string("A\0B", 3));
}

TEST(Cp437Test, RejectsCharactersOutsideTheSetAndBrokenUtf8) {
    EXPECT_EQ(utf8ToCp437("€"), std::nullopt);
    EXPECT_EQ(utf8ToCp437("😀"), std::nullopt);
    EXPECT_EQ(utf8ToCp437("\xc3"), std::nullopt);          // cut short
    EXPECT_EQ(utf8ToCp437("\xc0\xa0"), std::nullopt);      // overlong blank
    EXPECT_EQ(utf8ToCp437("\x80"), std::nullopt);          // stray continuation byte
    EXPECT_EQ(utf8ToCp437("\xed\xa0\x80"), std::nullopt);  // a surrogate
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // final e would be read as part of it.
    EXPECT_EQ(utf8ToCp437("Grüße"), Cp437Text::ofBytes("Gr\x81\xe1"
                                                       "e"));
}

TEST(Cp437Test, CharacterLengthCountsABytePastTheSequencesAsOne) {
    EXPECT_EQ(utf8CharacterLength("ab"), 1u);
    EXPECT_EQ(utf8CharacterLength("\xc3\xa9x"), 2u);
    EXPECT_EQ(utf8CharacterLength("\xe2\x82\xacx"), 3u);
    EXPECT_EQ(utf8CharacterLength("\xf0\x9f\x98\x80x"), 4u);
    EXPECT_EQ(utf8CharacterLength("\xe2\x82"), 2u);  // never past the text's end
    // Bytes that begin no sequence stand alone, so the character after them is not lost.
    for (int stray = 0x80; stray <= 0xBF; ++stray)
        EXPECT_EQ(utf8CharacterLength(std::string(1, static_cast<char>(stray)) + "abc"), 1u)
            << "byte " << stray;
    for (int stray = 0xF8; stray <= 0xFF; ++stray) {
        // The three letters after the stray byte would reveal a length taken from its high bits: a
        // result above 1 would swallow some of them.
        EXPECT_EQ(utf8CharacterLength(std::string(1, static_cast<char>(stray)) + "abc"), 1u)
            << "byte " << stray;
        EXPECT_EQ(utf8ToCp437(std::string(1, static_cast<char>(stray))), std::nullopt)
            << "byte " << stray;
    }
}

TEST(FontTest, EveryCharacterHasItsOwnGlyphExceptTheBlanks) {
    // Inserting a glyph already in the set reports false, so the loop names the code that repeats
    // an earlier picture. Codes 0, 32 and 255 stay out because they share the blank, checked
    // below.
    std::set<Glyph> seen;
    for (int code = 1; code < 255; ++code) {
        if (code == 32)
            continue;
        EXPECT_TRUE(seen.insert(glyph(code)).second) << "code " << code;
    }
    const Glyph blank{};
    EXPECT_EQ(glyph(0), blank);
    EXPECT_EQ(glyph(32), blank);
    EXPECT_EQ(glyph(255), blank);
    // The full block sets all 64 pixels of the cell, so neighbouring blocks join without gaps.
    EXPECT_EQ(glyph(219), Glyph({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(FontTest, DoubleLinesDifferFromSingleLines) {
    // ╔ and ┌, ═ and ─: the frames of the course are drawn with both.
    EXPECT_NE(glyph(201), glyph(218));
    EXPECT_NE(glyph(205), glyph(196));
    // ═ is two lines, ─ one.
    int doubleRows = 0;
    int singleRows = 0;
    for (int line = 0; line < kGlyphSize; ++line) {
        // The comparison adds 1 for a row with all eight pixels set, a stroke that runs from edge
        // to edge of the cell and so meets the next character's.
        doubleRows += glyph(205)[line] == 0xFF;
        singleRows += glyph(196)[line] == 0xFF;
    }
    EXPECT_EQ(doubleRows, 2);
    EXPECT_EQ(singleRows, 1);
}

}  // namespace
}  // namespace pc
