// Code page text and UTF-8 text as types: each reaches the other only through a
// conversion, and the screen takes code page text only.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "pc/console.h"
#include "pc/cp437.h"
#include "pc/cp437_text.h"
#include "player/progress_store.h"
#include "player/results_log.h"

namespace pc {
namespace {

// The wrong ways in, each refused by the compiler.
static_assert(!std::is_convertible_v<std::string, Cp437View>);
static_assert(!std::is_convertible_v<std::string_view, Cp437View>);
static_assert(!std::is_convertible_v<std::string, Cp437Text>);
static_assert(!std::is_constructible_v<Cp437Text, std::string>);
static_assert(!std::is_constructible_v<Cp437View, std::string_view>);
// ... and out: code page text is not a std::string, nor a view of one.
static_assert(!std::is_convertible_v<Cp437Text, std::string>);
static_assert(!std::is_convertible_v<Cp437Text, std::string_view>);
static_assert(!std::is_convertible_v<Cp437View, std::string_view>);
static_assert(!std::is_constructible_v<std::string, Cp437Text>);
static_assert(!std::is_assignable_v<std::string&, Cp437Text>);

// A text about to go gives its bytes away rather than a reference into itself.
static_assert(std::is_same_v<decltype(Cp437Text().bytes()), std::string>);
static_assert(
    std::is_same_v<decltype(std::declval<const Cp437Text&>().bytes()), const std::string&>);

// The screen takes code page text only.
static_assert(std::is_invocable_v<decltype(&Console::writeText), Console&, Cp437Text>);
static_assert(!std::is_invocable_v<decltype(&Console::writeText), Console&, std::string>);
static_assert(!std::is_invocable_v<decltype(&Console::writeText), Console&, std::string_view>);
static_assert(!std::is_invocable_v<decltype(&Console::writeLine), Console&, std::string>);

// The learner's name is code page text; the results log and the page take UTF-8.
static_assert(std::is_same_v<decltype(player::Learner::first), Cp437Text>);
static_assert(std::is_same_v<decltype(std::declval<player::Learner>().fullName()), Cp437Text>);
static_assert(
    !std::is_assignable_v<decltype((std::declval<player::ResultEntry&>().learner)), Cp437Text>);

// A printable ASCII literal is the same text in both encodings, so it is code page text
// as it stands; its bytes are those of the literal.
static_assert(Cp437View("Pat Lee ~!").bytes() == "Pat Lee ~!");
static_assert(Cp437View("").empty());
static_assert(Cp437View::ofBytes("\xc9\xcd").size() == 2);
static_assert(Cp437View::ofBytes("First name").substr(6) == "name");

TEST(Cp437TextTest, JoinsAndComparesAsCodePageBytes) {
    const Cp437Text first = Cp437Text::ofBytes("Jos\x82");  // José
    const Cp437Text full = first + " " + Cp437Text("Lee");
    EXPECT_EQ(full.bytes(), "Jos\x82 Lee");
    EXPECT_EQ(full.substr(0, 4), first);
    EXPECT_TRUE(full == Cp437Text::ofBytes("Jos\x82 Lee"));
    EXPECT_FALSE(Cp437Text("Ann") == Cp437Text("ann"));
    EXPECT_TRUE(Cp437Text() == "");

    Cp437Text grown = first;
    grown += Cp437View::ofBytes("\x81");
    EXPECT_EQ(grown.bytes(), "Jos\x82\x81");
    EXPECT_EQ(first.bytes(), "Jos\x82") << "a copy grows alone";
}

TEST(Cp437TextTest, TheSameBytesAreOtherCharactersInUtf8) {
    // A UTF-8 "é" taken for code page bytes is two characters on the screen: why the
    // types keep the two apart.
    const std::string utf8 = "é";
    EXPECT_EQ(cp437ToUtf8(Cp437View::ofBytes(utf8)), "├⌐");
    EXPECT_EQ(cp437ToUtf8(*utf8ToCp437(utf8)), utf8);
    EXPECT_EQ(utf8ToCp437(utf8)->bytes(), "\x82");
}

}  // namespace
}  // namespace pc
