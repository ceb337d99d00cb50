// The line parser runs on simdjson's on-demand API: a million lines take a fraction of a
// second, where a whole JSON tree for each took seconds.
#include "report/result_line.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace report {
namespace {

using simdjson::ondemand::array;
using simdjson::ondemand::object;
using simdjson::ondemand::value;

constexpr std::size_t kDeepest = 32;

// Why a field is not what the format says; the line's first fault is the one reported.
struct Fault {
    std::string why;
};

// get_int64 refuses fractions and quoted numbers; the range check then refuses what fits 64 bits
// but not an int, such as 3000000000, so the cast keeps the value.
int wholeNumber(value field, std::string_view key) {
    std::int64_t number = 0;
    if (field.get_int64().get(number) != simdjson::SUCCESS ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw Fault{std::string(key) + ": expected a whole number"};
    return static_cast<int>(number);
}

std::string text(value field, std::string_view key) {
    std::string_view found;
    if (field.get_string().get(found) != simdjson::SUCCESS)
        throw Fault{std::string(key) + ": expected a text"};
    // The view points into the parser's own buffer, which the next line overwrites, so the entry
    // needs a copy.
    return std::string(found);
}

bool flag(value field, std::string_view key) {
    bool found = false;
    if (field.get_bool().get(found) != simdjson::SUCCESS)
        throw Fault{std::string(key) + ": expected true or false"};
    return found;
}

// Walks the list once, in order. Items are parsed only as they are reached, so a broken list can
// fail after some were already handed to `take`; the Fault then discards the half-built entry with
// them.
template <typename Take>
void eachOf(value field, std::string_view key, Take take) {
    array items;
    if (field.get_array().get(items) != simdjson::SUCCESS)
        throw Fault{std::string(key) + ": expected a list"};
    for (simdjson::simdjson_result<value> item : items) {
        value found;
        if (item.get(found) != simdjson::SUCCESS)
            throw Fault{std::string(key) + ": not a well-formed list"};
        take(found);
    }
}

// The keys of the format, each with the bit that marks it as seen.
constexpr std::array<std::string_view, 15> kKeys{
    "learner", "step",         "module",   "time",   "topicDone", "version", "quizResult", "score",
    "quit",    "lessonsTaken", "finished", "lesson", "questions", "answers", "right"};
// Each bit is 1 shifted by the key's index in kKeys: "topicDone" is at index 4, hence 16.
// Reordering the first five keys there without changing these values would make the wrong fields
// required.
enum Required : unsigned { kLearner = 1, kStep = 2, kModule = 4, kTime = 8, kTopicDone = 16 };
constexpr unsigned kAllRequired = kLearner | kStep | kModule | kTime | kTopicDone;

// Takes the members in one forward pass, in whatever order the line has them, and leaves to the
// end the checks that need the whole line: the required keys, and the pairing of answers with
// marks. The first thing wrong throws a Fault, which parse turns into its reason.
player::ResultEntry entryOf(object line) {
    player::ResultEntry entry;
    unsigned seen = 0;
    std::vector<std::string> otherKeys;
    std::vector<bool> right;
    for (simdjson::simdjson_result<simdjson::ondemand::field> member : line) {
        simdjson::ondemand::field found;
        std::string_view name;
        if (std::move(member).get(found) != simdjson::SUCCESS ||
            found.unescaped_key().get(name) != simdjson::SUCCESS)
            throw Fault{"cut short or not JSON"};
        // The name is compared unescaped, so a key spelled with escapes counts as the same key in
        // the check for duplicates.
        const auto known = std::find(kKeys.begin(), kKeys.end(), name);
        const unsigned bit = known == kKeys.end() ? 0 : 1u << (known - kKeys.begin());
        const bool twice =
            bit != 0 ? (seen & bit) != 0
                     : std::find(otherKeys.begin(), otherKeys.end(), name) != otherKeys.end();
        if (twice)
            throw Fault{"\"" + std::string(name) + "\" given twice"};
        seen |= bit;
        if (bit == 0) {
            // A later program's addition to this version of the format: passed over.
            otherKeys.emplace_back(name);
            // The value is left unread; the parser steps over it on the way to the next member.
            continue;
        }
        value field = found.value();
        if (name == "version") {
            const int version = wholeNumber(field, name);
            if (version != player::kResultLineVersion)
                throw Fault{"a line of version " + std::to_string(version) +
                            " of the log, which this program does not read"};
        } else if (name == "learner") {
            entry.learner = text(field, name);
        } else if (name == "step") {
            entry.step = text(field, name);
        } else if (name == "module") {
            entry.module = text(field, name);
        } else if (name == "time") {
            entry.time = text(field, name);
        } else if (name == "quizResult") {
            entry.quizResult = wholeNumber(field, name);
        } else if (name == "score") {
            entry.score = text(field, name);
        } else if (name == "topicDone") {
            // Checking before the write keeps a fifth entry from landing past the array; the check
            // after the loop catches a list that is too short.
            std::size_t count = 0;
            eachOf(field, name, [&](value item) {
                if (count == entry.topicDone.size())
                    throw Fault{"topicDone: expected 4 entries"};
                entry.topicDone[count++] = wholeNumber(item, name);
            });
            if (count != entry.topicDone.size())
                throw Fault{"topicDone: expected 4 entries"};
        } else if (name == "quit") {
            entry.quit = flag(field, name);
        } else if (name == "lesson") {
            entry.lesson = wholeNumber(field, name);
        } else if (name == "questions") {
            entry.questions = wholeNumber(field, name);
        } else if (name == "lessonsTaken") {
            eachOf(field, name,
                   [&](value item) { entry.lessonsTaken.push_back(wholeNumber(item, name)); });
        } else if (name == "finished") {
            entry.finished = flag(field, name);
        } else if (name == "answers") {
            // The marks may come before or after the answers in the line, so each answer starts as
            // false and gets its mark after the loop.
            eachOf(field, name, [&](value item) {
                entry.answers.push_back({text(item, name), false});
            });
        } else if (name == "right") {
            eachOf(field, name, [&](value item) { right.push_back(flag(item, name)); });
        }
    }
    // With the first four keys seen but no "topicDone", the masked value is 15 instead of 31, and
    // the loop names the key. "version" is outside the mask, so a line without it passes.
    if ((seen & kAllRequired) != kAllRequired) {
        constexpr std::array<std::pair<unsigned, const char*>, 5> names{
            {{kLearner, "learner"},
             {kStep, "step"},
             {kModule, "module"},
             {kTime, "time"},
             {kTopicDone, "topicDone"}}};
        for (const auto& [bit, name] : names) {
            if ((seen & bit) == 0)
                throw Fault{std::string("no \"") + name + "\""};
        }
    }
    // The two lists are paired by index. When both are absent, both are empty and pass.
    if (right.size() != entry.answers.size())
        throw Fault{"expected as many right marks as answers"};
    for (std::size_t i = 0; i < right.size(); ++i)
        entry.answers[i].right = right[i];
    return entry;
}

}  // namespace

struct ResultLineParser::Parser {
    simdjson::ondemand::parser json;
};

ResultLineParser::ResultLineParser() : parser_(std::make_unique<Parser>()) {
    // Room for the longest line, and the nesting limit of every reader.
    if (parser_->json.allocate(kLongestResultLine, kDeepest) != simdjson::SUCCESS)
        throw std::bad_alloc();
}

// Defined here, where Parser is complete: unique_ptr cannot delete a type the header only
// declares.
ResultLineParser::~ResultLineParser() = default;

std::size_t ResultLineParser::padding() {
    return simdjson::SIMDJSON_PADDING;
}

// One parser and its buffers serve every call, so calls on the same object must not overlap.
std::variant<player::ResultEntry, std::string> ResultLineParser::parse(std::string_view line) {
    if (line.size() > kLongestResultLine)
        return "longer than " + std::to_string(kLongestResultLine) + " bytes";
    simdjson::ondemand::document document;
    object fields;
    // The third argument is the buffer size the caller vouches for; it is not checked here, and
    // the parser may read that far.
    if (parser_->json.iterate(line.data(), line.size(), line.size() + padding()).get(document) !=
            simdjson::SUCCESS ||
        document.get_object().get(fields) != simdjson::SUCCESS)
        return std::string("cut short or not JSON");
    try {
        // Has to come before the check below: the parser stands at the object's end only once
        // entryOf has gone through the members.
        player::ResultEntry entry = entryOf(fields);
        // Past the object's end only the end of the input may follow.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            return std::string("more after the record's end");
        return entry;
    } catch (const Fault& fault) {
        return fault.why;
    }
}

}  // namespace report
