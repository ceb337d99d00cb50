// The state file: every CourseState field under its own name, visited in the order of
// the state block (forEachStateField), so writing and reading can never disagree about
// the keys.
#include "framework/state_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/atomic_file.h"
#include "framework/base64.h"
#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/json_document.h"
#include "framework/read_limits.h"
#include "framework/state_fields.h"
#include "pc/cp437.h"

namespace course {
namespace {

using nlohmann::json;

// Turns a CourseState into JSON text and back. Each kind of field has a toJson overload and a
// matching FieldReader::read, chosen by the field's type as forEachStateField visits it, so a new
// kind of field needs both. stateToJson writes the whole state and stateChangesToJson just the
// fields that differ from a base; stateFromJson lays the fields it finds over a base, which turns
// such changes back into a state.
json toJson(int value) {
    return value;
}
// The state holds code page 437 bytes and JSON text must be UTF-8; FieldReader converts the other
// way.
json toJson(const std::string& text) {
    return pc::cp437ToUtf8(pc::Cp437View::ofBytes(text));
}

json toJson(const PictureImage& image) {
    // Trailing zero bytes are the unused room of the block; leaving them out keeps the
    // file short and still reads back to the same image.
    const std::vector<std::uint8_t>& bytes = image.bytes();
    std::size_t used = bytes.size();
    while (used > 0 && bytes[used - 1] == 0)
        --used;
    return base64Encode(std::span(bytes.data(), used));
}

// Must stay below the int and text overloads: for entries of those types the call inside finds
// just the overloads declared before this template.
template <typename T, int First, std::size_t Count>
json toJson(const OneBasedTable<T, First, Count>& table) {
    json entries = json::array();
    for (const T& entry : table.entries())
        entries.push_back(toJson(entry));
    return entries;
}

// Reads one field, naming the file and the field in every error.
class FieldReader {
  public:
    FieldReader(const std::string& fileName, std::string field)
        : fileName_(fileName), field_(std::move(field)) {}

    void read(const json& value, int& number) const {
        if (value.is_number_integer() || value.is_number_unsigned()) {
            // Unsigned values are checked before the signed conversion, which would wrap the
            // largest ones: 18446744073709551615 would become -1 and pass the range test.
            if (value.is_number_unsigned() &&
                value.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
                fail("a whole number within range");
            }
            const auto whole = value.get<std::int64_t>();
            if (whole < std::numeric_limits<int>::min() ||
                whole > std::numeric_limits<int>::max()) {
                fail("a whole number within range");
            }
            number = static_cast<int>(whole);
            return;
        }
        if (value.is_number_float()) {
            const double real = value.get<double>();
            // 3.0 and 1e3 are taken as whole numbers, 2.5 is refused. The size test has to come
            // before the cast, which is undefined for a value outside int.
            if (std::trunc(real) != real || std::abs(real) > std::numeric_limits<int>::max()) {
                fail("a whole number, not " + value.dump());
            }
            number = static_cast<int>(real);
            return;
        }
        fail("a whole number, not " + typeName(value));
    }

    void read(const json& value, std::string& text) const {
        if (!value.is_string())
            fail("a text, not " + typeName(value));
        std::optional<pc::Cp437Text> bytes = pc::utf8ToCp437(value.get<std::string>());
        if (!bytes)
            fail("a text of code page 437 characters only");
        text = bytes->bytes();
    }

    void read(const json& value, PictureImage& image) const {
        if (!value.is_string())
            fail("base64 text of the image bytes, not " + typeName(value));
        const std::optional<std::vector<std::uint8_t>> bytes =
            base64Decode(value.get<std::string>());
        if (!bytes)
            fail("base64 text of the image bytes");
        if (bytes->size() > image.capacity()) {
            fail("at most " + std::to_string(image.capacity()) + " image bytes, not " +
                 std::to_string(bytes->size()));
        }
        // The writer drops trailing zeros, so the rest of the block must be cleared or it would
        // keep bytes of the base state's image. The block is filled in place and its capacity
        // stays the same.
        std::fill(image.bytes().begin(), image.bytes().end(), 0);
        std::copy(bytes->begin(), bytes->end(), image.bytes().begin());
    }

    template <typename T, int First, std::size_t Count>
    void read(const json& value, OneBasedTable<T, First, Count>& table) const {
        if (!value.is_array() || value.size() != Count) {
            fail("an array of " + std::to_string(Count) + " entries (" + std::to_string(First) +
                 " to " + std::to_string(table.last) + ")");
        }
        for (std::size_t i = 0; i < Count; ++i) {
            // Each entry gets a reader of its own, so an error names the entry: with First 1, i =
            // 2 is reported as "colourTable(3)".
            FieldReader(fileName_, field_ + "(" + std::to_string(First + static_cast<int>(i)) + ")")
                .read(value[i], table.entries()[i]);
        }
    }

  private:
    static std::string typeName(const json& value) {
        return std::string(value.is_number() ? "a number" : value.type_name());
    }

    [[noreturn]] void fail(const std::string& expected) const {
        throw CourseError("state file " + fileName_ + ": field \"" + field_ + "\": expected " +
                          expected);
    }

    // A reference, so the caller's file name must outlive the reader; the field name is a copy
    // because it is often built on the spot.
    const std::string& fileName_;
    std::string field_;
};

[[noreturn]] void failFile(const std::string& fileName, const std::string& what) {
    throw CourseError("state file " + fileName + ": " + what);
}

}  // namespace

// The text is joined by hand because a json object sorts its keys by name and would lose the
// block's order.
std::string stateToJson(const CourseState& state) {
    // One field a line, in the order of the state block, each value on its line.
    std::string text = "{\n  \"format\": " + std::to_string(kStateFormat);
    forEachStateField(state, [&](const std::string& name, const auto& field) {
        text += ",\n  " + json(name).dump() + ": " + toJson(field).dump();
    });
    return text + "\n}\n";
}

// Fields are compared in their JSON form, and a table with one changed entry is written whole.
// Reading the result back needs the same base, since unchanged fields are left out.
std::string stateChangesToJson(const CourseState& state, const CourseState& base) {
    json baseFields = json::object();
    forEachStateField(base, [&](const std::string& name, const auto& field) {
        baseFields[name] = toJson(field);
    });
    json changes = json::object();
    forEachStateField(state, [&](const std::string& name, const auto& field) {
        json value = toJson(field);
        if (value != baseFields[name])
            changes[name] = std::move(value);
    });
    return changes.dump();
}

CourseState stateFromJson(std::string_view text, const std::string& fileName) {
    return stateFromJson(text, fileName, CourseState{});
}

CourseState stateFromJson(std::string_view text, const std::string& fileName,
                          const CourseState& base) {
    const json document = parseJsonDocument(text, "state file " + fileName);
    if (!document.is_object())
        failFile(fileName, "expected a JSON object of state fields");

    // The format may be absent, as it is in the output of stateChangesToJson, but a different one
    // is refused.
    if (const auto format = document.find("format"); format != document.end()) {
        if (*format != kStateFormat) {
            failFile(fileName, "field \"format\": expected format " + std::to_string(kStateFormat));
        }
    }
    std::set<std::string> known{"format"};
    // Works on a copy, so an error halfway leaves the caller's base as it was.
    CourseState state = base;
    forEachStateField(state, [&](const std::string& name, auto& field) {
        known.insert(name);
        if (const auto value = document.find(name); value != document.end()) {
            FieldReader(fileName, name).read(*value, field);
        }
    });
    // Runs after the visit has collected the field names, so a misspelt key is an error instead of
    // being silently ignored.
    for (const auto& [key, value] : document.items()) {
        if (!known.contains(key))
            failFile(fileName, "unknown field \"" + key + "\"");
    }
    return state;
}

CourseState loadStateFile(const std::filesystem::path& file) {
    return stateFromJson(readWholeFile(file, kStateFileLimit, "state file " + file.string()),
                         file.string());
}

void saveStateFile(const std::filesystem::path& file, const CourseState& state) {
    writeFileAtomically(file, stateToJson(state));
}

}  // namespace course
