// Key script syntax: what each piece of a script types, and the errors for a malformed
// script, naming the line and column.
#include <gtest/gtest.h>

#include "frontends/headless/key_script.h"

namespace {

using namespace std::string_literals;
using headless::KeyStep;
using Kind = headless::KeyStep::Kind;

// A key the script holds back until the program waits for one. The last field is a length of time,
// which is 0 for both kinds of key step.
KeyStep onWait(std::string key) {
    return {Kind::TypeOnWait, std::move(key), 0};
}
// A key typed without waiting for the program to ask, as the keys between {ahead} and {/ahead}
// are.
KeyStep ahead(std::string key) {
    return {Kind::TypeAhead, std::move(key), 0};
}
// Takes milliseconds, as {wait N} does, and stores microseconds: wait(500) holds 500,000.
KeyStep wait(pc::Microseconds ms) {
    return {Kind::Wait, "", ms * 1000};
}

struct ParseCase {
    const char* script;
    std::vector<KeyStep> steps;
};

// Special keys are a zero byte followed by a second byte, so they need the s suffix: without it
// the string would end at the zero. Names in braces may be in either case, as {f10} and {Wait 0}
// show, and a doubled brace types a single one. A wait inside {ahead} remains a wait, and the keys
// after it are still typed ahead.
const ParseCase kParseCases[] = {
    {"ab", {onWait("a"), onWait("b")}},
    {"1{Enter}", {onWait("1"), onWait("\r")}},
    {"{Backspace}{Esc}{Space}{Tab}", {onWait("\b"), onWait("\x1b"), onWait(" "), onWait("\t")}},
    {"{F1}{f10}{Up}{PgDn}{Del}",
     {onWait("\0;"s), onWait("\0D"s), onWait("\0H"s), onWait("\0Q"s), onWait("\0S"s)}},
    {"{{x}}", {onWait("{"), onWait("x"), onWait("}")}},
    {"a\nb\r\n", {onWait("a"), onWait("b")}},  // newlines only lay the script out
    {"a b", {onWait("a"), onWait(" "), onWait("b")}},
    {"{wait 500}q", {wait(500), onWait("q")}},
    {"{Wait 0}", {wait(0)}},
    {"{wait 86400000}", {wait(86'400'000)}},  // a day, the longest wait
    {"{ahead}ab{/ahead}c", {ahead("a"), ahead("b"), onWait("c")}},
    {"{ahead}{F2}{wait 20}x{/ahead}", {ahead("\0<"s), wait(20), ahead("x")}},
    {"\xC3\xA9\xE2\x94\x82", {onWait("\x82"), onWait("\xB3")}},  // é and │ in code page 437
    {"", {}},
};

class KeyScriptParseTest : public testing::TestWithParam<ParseCase> {};

// Compares the whole list of steps, so a missing, extra or misplaced step fails as well as a wrong
// key. The empty script must give an empty list.
TEST_P(KeyScriptParseTest, GivesTheStepsWritten) {
    EXPECT_EQ(headless::parseKeyScript(GetParam().script, "test").steps(), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Scripts, KeyScriptParseTest, testing::ValuesIn(kParseCases));

struct KeyScriptErrorCase {
    const char* script;
    const char* place;  // "line L, column C"
    const char* what;   // part of the message
};

// The place is where the faulty piece begins. A brace or {ahead} left open is reported where it
// was opened, not where the script ended, and a line break inside braces counts as not closed. The
// second {ahead} is at column 8 because the first takes up seven characters.
const KeyScriptErrorCase kKeyScriptErrors[] = {
    {"ab{Foo}", "line 1, column 3", "unknown {Foo}"},
    {"a\n  }", "line 2, column 3", "'}' without '{'"},
    {"{Enter", "line 1, column 1", "not closed"},
    {"{Enter\n}", "line 1, column 1", "not closed"},
    {"x{wait}", "line 1, column 2", "{wait N}"},
    {"{wait 1.5}", "line 1, column 1", "{wait N}"},
    {"{wait -3}", "line 1, column 1", "{wait N}"},
    {"\n{ahead}abc", "line 2, column 1", "not closed by {/ahead}"},
    {"{/ahead}", "line 1, column 1", "{/ahead} without {ahead}"},
    {"{ahead}{ahead}", "line 1, column 8", "{ahead} inside {ahead}"},
    {"a\x01", "line 1, column 2", "control character"},
    {"\xE2\x82\xAC", "line 1, column 1", "character set lacks"},  // the euro sign
    {"\xFF", "line 1, column 1", "not UTF-8"},
};

class KeyScriptErrorTest : public testing::TestWithParam<KeyScriptErrorCase> {};

TEST_P(KeyScriptErrorTest, NamesTheLineColumnAndProblem) {
    const KeyScriptErrorCase& c = GetParam();
    try {
        headless::parseKeyScript(c.script, "keys.txt");
        // Reached when the script was accepted. An exception of any type other than KeyScriptError
        // isn't caught here and fails the test too.
        FAIL() << "no error for " << c.script;
    } catch (const headless::KeyScriptError& error) {
        const std::string message = error.what();
        // Script name, place and problem are looked for separately, so the wording between them
        // may change without breaking the test.
        EXPECT_NE(message.find("keys.txt"), std::string::npos) << message;
        EXPECT_NE(message.find(c.place), std::string::npos) << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, KeyScriptErrorTest, testing::ValuesIn(kKeyScriptErrors));

}  // namespace
