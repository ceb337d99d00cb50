// fitLine as a table: placeholders, carry, paragraph gap, trimming and the break search of
// the framed text page, and the bound that keeps a self-repeating placeholder finite.
#include <gtest/gtest.h>

#include <string>

#include "modules/signon/fit_line.h"

namespace course {
namespace {

// Pads to the 40 characters of a stored record. A longer text would make the unsigned subtraction
// wrap round and the string constructor throw, so pass at most 40.
std::string record(const std::string& text) {
    return text + std::string(40 - text.size(), ' ');
}

// Insert 1 holds a placeholder itself, so filling "&1" takes two rounds: "a&2", then "aZ". Insert
// 0 is set but empty, which is a different case from an ampersand with no digit after it.
InsertTexts sampleInserts() {
    InsertTexts inserts;
    inserts(0) = "";
    inserts(1) = "a&2";
    inserts(2) = "Z";
    inserts(9) = "Christopher Johnsons";  // 20 characters
    // A name whose letters are the bytes the course text reads as colour codes 0 to 3.
    inserts(8) = "\xE4\xE5\xE6\xE7 Jos\x82";  // Σσµτ José
    return inserts;
}

// The line and carry going in and the pair expected back are all record bytes. The name becomes
// part of the test name, so it must be unique and use letters, digits and underscores.
struct FitCase {
    const char* name;
    std::string line;
    std::string carry;
    std::string fittedLine;
    std::string fittedCarry;
    bool gap;
};

class FitLine : public ::testing::TestWithParam<FitCase> {};

// The results are turned back into record bytes to compare them. A name's letter and a colour code
// can share a byte there, so the difference shows in how they are treated: a closing \xE6 of the
// record is trimmed, while the same byte inside insert 8 stays.
TEST_P(FitLine, FitsTheRecordAsTheOriginalDid) {
    const FitCase& c = GetParam();
    const FittedLine fitted = fitLine(c.line, pageTextOfRecord(c.carry), sampleInserts());
    EXPECT_EQ(recordBytesOf(fitted.line), c.fittedLine);
    EXPECT_EQ(recordBytesOf(fitted.carry), c.fittedCarry);
    EXPECT_EQ(fitted.paragraphGap, c.gap);
}

// The name case counts out like this: "  Dear " is 7 characters, the name runs to 27 and the comma
// is 28. The blanks stand at 29 and 37, and 37 is past the search, so the line ends after 28
// characters and the carry starts with the blank of 29. The gap is expected just where a blank
// record takes a carry.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitLine,
    ::testing::Values(
        FitCase{"short_line_trimmed", record("  Hello world"), "", "  Hello world", "", false},
        FitCase{"name_wraps_at_last_blank_up_to_36", record("  Dear &9, welcome to the course."),
                "", "  Dear Christopher Johnsons,", " welcome to the course.", false},
        FitCase{"carry_goes_after_the_markers_without_a_blank", record("* next words"), " welcome",
                "*  welcomenext words", "", false},
        FitCase{"blank_record_takes_the_carry", record(""), " the rest", "   the rest", "", true},
        FitCase{"blank_record_without_carry_is_empty", record(""), "", "", "", false},
        FitCase{"no_blank_in_text_breaks_at_column_2",
                record("  ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl"), "", " ",
                " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl", false},
        FitCase{"no_break_at_all_stays_whole", "**ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl", "",
                "**ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl", "", false},
        FitCase{"colour_code_at_the_end_is_trimmed", record("  Hello\xE5"), "", "  Hello", "",
                false},
        FitCase{"colour_code_is_a_break_and_starts_the_carry",
                "  Thirty-three characters long,tex\xE6moretext", "",
                "  Thirty-three characters long,tex", "\xE6moretext", false},
        FitCase{"blank_at_36_is_the_break", "  Thirty-four characters exactly,xx yz", "",
                "  Thirty-four characters exactly,xx", " yz", false},
        FitCase{"blank_at_37_is_not_searched", "  Thirty-four characters exactly,xxx yz", "",
                "  Thirty-four characters", " exactly,xxx yz", false},
        FitCase{"placeholder_inside_an_inserted_text_is_filled", record("  &1!"), "", "  aZ!", "",
                false},
        FitCase{"text_after_an_empty_insert_is_skipped_by_the_search", record("  A&0&1"), "",
                "  A&1", "", false},
        FitCase{"ampersand_without_digit_stays", record("  R&D & co &"), "", "  R&D & co &", "",
                false},
        FitCase{"a_names_letters_are_not_trimmed", record("  Bye, &8\xE6"), "",
                "  Bye, \xE4\xE5\xE6\xE7 Jos\x82", "", false},
        FitCase{"a_names_letters_are_no_break", record("  Thirty characters of text, ok. &8"), "",
                "  Thirty characters of text, ok.", " \xE4\xE5\xE6\xE7 Jos\x82", false},
        FitCase{"a_byte_giving_no_colour_is_no_break",
                "  Thirty-three characters long,tex\xE8moretext", "", "  Thirty-three characters",
                " long,tex\xE8moretext", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each filling of "&1" puts another "&1" back and makes the line one character longer, so filling
// would never end without the length limit.
TEST(FillPlaceholders, InsertThatRepeatsItsOwnPlaceholderStopsAtTheLongestText) {
    InsertTexts inserts;
    inserts(1) = "x&1";
    inserts(2) = "&2&2";
    const PageText grownByOne = fillPlaceholders(pageTextOfRecord(record("  &1 end")), inserts);
    EXPECT_EQ(grownByOne.size(), kLongestLine);
    EXPECT_EQ(grownByOne.substr(0, 5), u"  xxx");

    // Here each filling adds two characters, so growth could step over the limit; the exact size
    // shows that it does not.
    const PageText grownByTwo = fillPlaceholders(pageTextOfRecord(record("  &2")), inserts);
    EXPECT_EQ(grownByTwo.size(), kLongestLine);

    // fitLine takes the bounded line and breaks it as usual.
    const FittedLine fitted = fitLine(record("  &1 end"), u"", inserts);
    // An upper bound is what can be asked here, since trailing blanks may be trimmed off the line.
    EXPECT_LE(fitted.line.size() + fitted.carry.size(), kLongestLine);
}

}  // namespace
}  // namespace course
