// The course text compiler: notation, labels, and the errors an author meets.
#include "tools/text_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/course_error.h"
#include "modules/common/check/record_notation.h"

namespace {

using ::testing::HasSubstr;

// Records are fixed at 40 bytes, so "Plain words" (11 bytes) gains 29 spaces. The resize would
// also cut a longer text, so an expected record must fit in 40.
std::string padded(std::string record) {
    record.resize(40, ' ');
    return record;
}

// The source is UTF-8 as an author types it; the record is the expected code page 437 bytes,
// without the trailing spaces that padded() adds.
struct NotationCase {
    std::string source;
    std::string record;
};

class TextNotation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(TextNotation, CompilesToTheRecordAndBack) {
    const tools::CompiledText text = tools::compileCourseText(GetParam().source, "t.src");
    ASSERT_EQ(text.records.size(), 1u);
    EXPECT_EQ(text.records[0], padded(GetParam().record));
    const std::string again = course::check::decompileRecord(text.records[0]);
    EXPECT_EQ(tools::compileCourseText(again, "again").records[0], text.records[0]) << again;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextNotation,
    ::testing::Values(NotationCase{"Plain words", "Plain words"}, NotationCase{">", ">"},
                      NotationCase{" *Bullet line &9", " *Bullet line &9"},
                      NotationCase{"{c1}red{c3}", "\x81red\x83"},
                      NotationCase{"{s0}{s1}{s2}{s3}", "\xE4\xE5\xE6\xE7"},
                      NotationCase{"{x01}{xff}", "\x01\xFF"},
                      NotationCase{"{{braces}}", "{braces}"},
                      NotationCase{"╔══╗ █▌▐", "\xC9\xCD\xCD\xBB \xDB\xDD\xDE"},
                      NotationCase{"@@at the start", "@at the start"},
                      NotationCase{std::string(40, 'x'), std::string(40, 'x')}));

TEST(TextSource, ByteOrderMarkAtTheStartIsNoCharacter) {
    // The literal is split after the mark because F is a hex digit: joined, "\xBFF" would be read
    // as one escape.
    const tools::CompiledText text = tools::compileCourseText(
        "\xEF\xBB\xBF"
        "First\nSecond",
        "t.src");
    ASSERT_EQ(text.records.size(), 2u);
    EXPECT_EQ(text.records[0], padded("First"));
}

// Label numbers count records from 1, while the vector counts from 0. Directive lines make no
// record but a blank line does, so "second" is record 2, the blank one is 3 and ">" is 4.
TEST(TextSource, LabelsNameTheRecordAfterThem) {
    const tools::CompiledText text = tools::compileCourseText(
        "@# the menu\nfirst\n@label menu\nsecond\n\n@label menu.end\n>\n", "t.src");
    ASSERT_EQ(text.records.size(), 4u);
    EXPECT_EQ(text.records[2], padded(""));
    EXPECT_EQ(text.labels.at("menu"), 2);
    EXPECT_EQ(text.labels.at("menu.end"), 4);
}

struct TextSourceErrorCase {
    std::string source;
    std::string message;
};

class TextSourceErrors : public ::testing::TestWithParam<TextSourceErrorCase> {};

// FAIL stops a source that compiles without an error from passing unnoticed; an exception of
// another type is not caught here and fails the test too.
TEST_P(TextSourceErrors, NameTheLineAndWhatIsWrong) {
    try {
        tools::compileCourseText(GetParam().source, "lesson.src");
        FAIL() << "compiled";
    } catch (const course::CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

// Columns count source characters, not bytes: in "{c1}{{x}} é {c7}" the é is one column, which
// puts the last brace at 13. Record length counts compiled bytes, so {c1} before 40 letters makes
// 41.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSourceErrors,
    ::testing::Values(
        TextSourceErrorCase{"ok\n" + std::string(41, 'x'), "lesson.src:2: the record is 41"},
        TextSourceErrorCase{"{c1}" + std::string(40, 'x'), "lesson.src:1: the record is 41"},
        TextSourceErrorCase{"price €", "lesson.src:1: column 7: '€' is not a character"},
        TextSourceErrorCase{"bad {c9}", "column 5: unknown code {c9}"},
        TextSourceErrorCase{"open {c1", "column 6: '{' without '}'"},
        TextSourceErrorCase{"{c1}{{x}} é {c7}", "column 13: unknown code {c7}"},
        TextSourceErrorCase{"close }", "a lone '}'"},
        TextSourceErrorCase{"@label a\nx\n@label a\ny", "lesson.src:3: label 'a' is defined twice"},
        TextSourceErrorCase{"@label a\n@label b\nx", "two labels for one record"},
        TextSourceErrorCase{"x\n@label end", "label 'end' names no record"},
        TextSourceErrorCase{"@label bad name\nx", "a label name is"},
        TextSourceErrorCase{"@include x", "unknown directive"},
        TextSourceErrorCase{std::string("\xC3"), "not a character of code page 437"}));

}  // namespace
