// Text in code page 437, the PC's character set, as a type of its own, so that it meets
// UTF-8 text (a file, the page, the command line, all plain std::string) only through a
// conversion of pc/cp437.h that the compiler sees. Neither converts to the other by itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace pc {

// Code page 437 bytes someone else keeps, as std::string_view is to std::string.
class Cp437View {
  public:
    constexpr Cp437View() = default;

    // A literal of printable ASCII (blank to tilde), the one range both encodings write
    // alike: "First name:" is the same text on the screen and in a file. A literal with
    // any other byte does not compile; code page bytes are written as ofBytes("\xc9\xcd").
    template <std::size_t N>
    consteval Cp437View(const char (&literal)[N]) : bytes_(literal, N - 1) {
        for (const char c : bytes_) {
            if (c < ' ' || c > '~')
                throw "a code page literal beyond printable ASCII: write it with ofBytes";
        }
    }

    // Bytes the caller knows to be code page 437: a course text record, the course
    // state's texts, a key the keyboard gave.
    static constexpr Cp437View ofBytes(std::string_view bytes) {
        Cp437View view;
        view.bytes_ = bytes;
        return view;
    }

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    // One byte is one character, so a part of a code page text is one as well.
    constexpr Cp437View substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return ofBytes(bytes_.substr(from, count));
    }

  private:
    std::string_view bytes_;
};

// Code page 437 bytes of its own.
class Cp437Text {
  public:
    Cp437Text() = default;
    explicit Cp437Text(Cp437View text) : bytes_(text.bytes()) {}

    // See Cp437View::ofBytes.
    static Cp437Text ofBytes(std::string bytes) {
        Cp437Text text;
        text.bytes_ = std::move(bytes);
        return text;
    }

    // `count` times the character of one code: a blank run, a box line, one mark.
    static Cp437Text ofCode(unsigned char code, std::size_t count = 1) {
        return ofBytes(std::string(count, static_cast<char>(code)));
    }

    const std::string& bytes() const& { return bytes_; }
    // Of a text about to go, the bytes themselves: `for (char c : name().bytes())` reads no
    // freed memory.
    std::string bytes() && { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    Cp437Text substr(std::size_t from, std::size_t count = std::string::npos) const {
        return ofBytes(bytes_.substr(from, count));
    }

    operator Cp437View() const { return Cp437View::ofBytes(bytes_); }

    Cp437Text& operator+=(Cp437View more) {
        bytes_ += more.bytes();
        return *this;
    }

    friend bool operator==(const Cp437Text&, const Cp437Text&) = default;

  private:
    std::string bytes_;
};

// At namespace scope, so that it serves a Cp437Text and a literal as well.
constexpr bool operator==(Cp437View a, Cp437View b) {
    return a.bytes() == b.bytes();
}

inline Cp437Text operator+(Cp437View a, Cp437View b) {
    return Cp437Text(a) += b;
}

}  // namespace pc
