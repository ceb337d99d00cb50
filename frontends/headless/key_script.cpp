// The key script parser. Newlines only lay a script out; {Enter} types Enter. Texts are
// UTF-8 and type the code page 437 characters they show.
#include "frontends/headless/key_script.h"

#include <cstdint>
#include <optional>

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/text_compare.h"

namespace headless {
namespace {

// This is 86,400,000, eight digits, so the nine-digit limit in waitMs turns away no allowed number
// by its length alone, leading zeros aside.
constexpr long kLongestWaitMs = 24L * 60 * 60 * 1000;

// Serves one script only: read() moves the collected steps out at the end. Each read function
// leaves position_ just past what it consumed, or throws through fail().
class KeyScriptReader {
  public:
    KeyScriptReader(std::string_view text, std::string_view source) : text_(text), source_(source) {
        // No character of the text makes more than two bytes of steps, so the steps never
        // move while they grow; room that stays unused is never touched.
        steps_.reserve(2 * text.size());
    }

    KeyScript read() {
        while (position_ < text_.size())
            readItem();
        // The end of the text gives no useful place to point at, so the error names where the open
        // {ahead} stands.
        if (ahead_)
            fail(aheadLine_, aheadColumn_, "{ahead} is not closed by {/ahead}");
        return std::move(steps_);
    }

  private:
    void readItem() {
        const char c = text_[position_];
        if (c == '\n') {
            ++line_;
            // Columns count from here, so the first character of the next line is column 1 again.
            lineStart_ = ++position_;
        } else if (c == '\r') {
            // Skipped without counting a line, so a CR LF pair counts once, through its newline.
            ++position_;
        } else if (c == '{' && peek(1) == '{') {
            // The doubled braces must be tested before the single ones. "{{Enter}}" therefore
            // types a brace, the five letters of Enter and a closing brace, not the Enter key.
            type("{");
            position_ += 2;
        } else if (c == '}' && peek(1) == '}') {
            type("}");
            position_ += 2;
        } else if (c == '{') {
            readBraced();
        } else if (c == '}') {
            fail(line_, column(), "'}' without '{' (write }} to type a brace)");
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // The casts matter where char is signed: there a UTF-8 byte is negative and would pass
            // for a control character in the test below.
            readUtf8Character();
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            fail(line_, column(), "a control character; name the key in braces, e.g. {Esc}");
        } else {
            type(std::string(1, c));
            ++position_;
        }
    }

    void readBraced() {
        const int startColumn = column();
        // Stopping at a newline too keeps a forgotten '}' from swallowing the following lines up
        // to some later brace.
        const std::size_t close = text_.find_first_of("}\n", position_);
        if (close == std::string_view::npos || text_[close] != '}') {
            fail(line_, startColumn, "'{' is not closed by '}' on the same line");
        }
        const std::string_view inside = text_.substr(position_ + 1, close - position_ - 1);
        // The position moves on before the content is checked, so errors below use startColumn;
        // column() would already point past the brace.
        position_ = close + 1;
        if (pc::sameIgnoringCase(inside, "ahead")) {
            if (ahead_)
                fail(line_, startColumn, "{ahead} inside {ahead}");
            ahead_ = true;
            aheadLine_ = line_;
            aheadColumn_ = startColumn;
        } else if (pc::sameIgnoringCase(inside, "/ahead")) {
            if (!ahead_)
                fail(line_, startColumn, "{/ahead} without {ahead}");
            ahead_ = false;
        } else if (startsWithWord(inside, "wait")) {
            // Script waits are in milliseconds, steps in microseconds: {wait 500} is stored as
            // 500,000. The wait ignores ahead_, so it acts the same inside {ahead}.
            steps_.push_back({KeyStep::Kind::Wait, "", waitMs(inside, startColumn) * 1000});
        } else if (const auto key = pc::namedKey(inside)) {
            type(*key);
        } else {
            fail(line_, startColumn,
                 "unknown {" + std::string(inside) +
                     "}: expected a key name, {wait N}, {ahead} or {/ahead} (keys: " +
                     pc::keyNames() + ")");
        }
    }

    long waitMs(std::string_view inside, int startColumn) const {
        // Skips the four letters of "wait", which startsWithWord has already matched. A bare
        // {wait} leaves no digits and is refused below.
        std::size_t at = 4;
        while (at < inside.size() && inside[at] == ' ')
            ++at;
        const std::string_view digits = inside.substr(at);
        const bool allDigits =
            !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        // The order guards std::stol: it only sees one to nine digits, so it neither throws nor
        // overflows. A sign or a blank after the number fails the first test.
        if (!allDigits || digits.size() > 9 || std::stol(std::string(digits)) > kLongestWaitMs) {
            fail(line_, startColumn,
                 "expected {wait N} with N a whole number of milliseconds up to a day");
        }
        return std::stol(std::string(digits));
    }

    void readUtf8Character() {
        const std::size_t length = pc::utf8CharacterLength(text_.substr(position_));
        const auto character = pc::utf8ToCp437(text_.substr(position_, length));
        if (!character) {
            fail(line_, column(), "not UTF-8, or a character the PC's character set lacks");
        }
        type(character->bytes());
        position_ += length;
    }

    // The kind comes from ahead_ at the moment of the call, so {ahead} and {/ahead} affect only
    // the keys between them.
    void type(std::string key) {
        steps_.push_back(
            {ahead_ ? KeyStep::Kind::TypeAhead : KeyStep::Kind::TypeOnWait, std::move(key), 0});
    }

    // Whether `text` begins with `word`, in any case, followed by a blank or nothing.
    static bool startsWithWord(std::string_view text, std::string_view word) {
        // The blank or end is required so that a longer word such as "waiting" is not read as a
        // wait but looked up as a key name.
        return pc::sameIgnoringCase(text.substr(0, word.size()), word) &&
               (text.size() == word.size() || text[word.size()] == ' ');
    }

    // Gives a zero byte past the end, so a lone brace as the last character is not taken for a
    // doubled one.
    char peek(std::size_t ahead) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }
    // Counts bytes from 1, so a UTF-8 character of two bytes moves the column on by two.
    int column() const { return static_cast<int>(position_ - lineStart_) + 1; }

    [[noreturn]] void fail(int line, int column, const std::string& what) const {
        throw KeyScriptError("key script " + std::string(source_) + ", line " +
                             std::to_string(line) + ", column " + std::to_string(column) + ": " +
                             what);
    }

    // Both views refer to the caller's characters, which must outlive the reader.
    std::string_view text_;
    std::string_view source_;
    std::size_t position_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
    bool ahead_ = false;
    int aheadLine_ = 0;
    int aheadColumn_ = 0;
    KeyScript steps_;
};

// A step's first byte: its kind in the low two bits, the length of its key above them; a
// wait's eight bytes of microseconds follow it, a key's bytes follow theirs.
constexpr int kKindBits = 2;
// Six bits are left for the length, so a key holds at most 63 bytes.
constexpr std::size_t kLongestKey = 0xFF >> kKindBits;

}  // namespace

void KeyScript::push_back(const KeyStep& step) {
    if (step.key.size() > kLongestKey)
        throw std::length_error("a key text longer than a key script step holds");
    // A one-character TypeAhead key gives 1 | (1 << 2) = 5, followed by the character. The length
    // check comes first, so a refused step leaves the bytes unchanged.
    bytes_ += static_cast<char>(static_cast<int>(step.kind) | (step.key.size() << kKindBits));
    if (step.kind == KeyStep::Kind::Wait) {
        // Written lowest byte first: 500,000 is 0x07A120 and becomes 20 A1 07 and five zero bytes.
        // next() must read them in the same order.
        auto wait = static_cast<std::uint64_t>(step.wait);
        for (int i = 0; i < 8; ++i, wait >>= 8)
            bytes_ += static_cast<char>(wait & 0xFF);
    } else {
        bytes_ += step.key;
    }
}

// The position must be the start of a step and below end(); nothing here checks it.
KeyStep KeyScript::next(std::size_t& position) const {
    // Keys of 32 bytes or more set the top bit, which a signed char would turn into a negative
    // number and a wrong length.
    const auto first = static_cast<unsigned char>(bytes_[position++]);
    KeyStep step{static_cast<KeyStep::Kind>(first & ((1 << kKindBits) - 1)), "", 0};
    if (step.kind == KeyStep::Kind::Wait) {
        std::uint64_t wait = 0;
        for (int i = 0; i < 8; ++i)
            wait |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[position++]))
                    << (8 * i);
        step.wait = static_cast<pc::Microseconds>(wait);
    } else {
        const std::size_t length = first >> kKindBits;
        step.key = bytes_.substr(position, length);
        position += length;
    }
    return step;
}

std::vector<KeyStep> KeyScript::steps() const {
    std::vector<KeyStep> all;
    // There is no increment because next() moves the position itself, by at least the first byte.
    for (std::size_t position = kStart; position < end();)
        all.push_back(next(position));
    return all;
}

KeyScript parseKeyScript(std::string_view text, std::string_view source) {
    return KeyScriptReader(text, source).read();
}

}  // namespace headless
