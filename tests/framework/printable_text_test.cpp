// What the program prints of a name, a path or a log field: control characters and broken
// UTF-8 escaped, every other character as it is.
#include <gtest/gtest.h>

#include <string>

#include "framework/printable_text.h"

namespace course {
namespace {

TEST(PrintableText, EscapesControlsAndBrokenUtf8AndKeepsTheRest) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"Jos\xc3\xa9 M\xc3\xbcller \xe2\x94\x80 \\x1b",
         "Jos\xc3\xa9 M\xc3\xbcller \xe2\x94\x80 \\x1b"},
        {"\x1b[2J\x1b]0;pwned\x07", "\\x1b[2J\\x1b]0;pwned\\x07"},
        {"tab\there\nnext\x7f", "tab\\x09here\\x0anext\\x7f"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\u009b31m"},
        {"stray \xff and cut \xc3", "stray \\xff and cut \\xc3"},
        {"lead without follower \xe2\x94x", "lead without follower \\xe2\\x94x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(c.text), c.printed) << c.printed;
    EXPECT_EQ(printableLines("line \x1b one\nline two\n"), "line \\x1b one\nline two\n");
}

}  // namespace
}  // namespace course
