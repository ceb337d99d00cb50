/*
 * Reads result records back out of a record store's statements. readRecordStore asks
 * forEachStatement for the activity's experienced statements and passes each through
 * recordOfStatement, which gives either a record for the sink or a reason that is noted as
 * skipped. One parser serves the whole reading.
 */
#include "app/record_store_source.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "report/report_time.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kExperienced = "http://adlnet.gov/expapi/verbs/experienced";
// Statements a page: the LRS may give fewer.
constexpr int kPageSize = 500;

// Percent-encodes a value, since an IRI's own ':', '/', '#' or '&' would otherwise break up the
// query. libcurl allocates the result, so it is copied and then freed with curl_free.
std::string queryValue(const std::string& value) {
    char* escaped = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
    std::string text = escaped ? escaped : "";
    curl_free(escaped);
    return text;
}

// A lookup that gives null for an absent name or a value that is no object, so that the chains in
// recordOfStatement can step down through JSON of any shape. The pointer is valid only while the
// object lives.
const json* member(const json& object, const char* name) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::variant<player::ResultEntry, std::string> recordOfStatement(const json& statement,
                                                                 report::ResultLineParser& parser) {
    const json* verb = member(statement, "verb");
    const json* verbId = verb ? member(*verb, "id") : nullptr;
    // The query already asks for this verb; the test also covers statements that come by any other
    // way.
    if (!verbId || *verbId != kExperienced)
        return std::string("not an experienced statement");
    const json* result = member(statement, "result");
    const json* extensions = result ? member(*result, "extensions") : nullptr;
    const json* line = extensions ? member(*extensions, kResultEntryExtension) : nullptr;
    if (!line || !line->is_object())
        return std::string("no result entry in its result extensions");
    const json* timestamp = member(statement, "timestamp");
    if (!timestamp || !timestamp->is_string() ||
        !report::secondsOfIsoTime(timestamp->get<std::string>()))
        return std::string("no timestamp in ISO 8601");
    std::string text = line->dump();
    const std::size_t length = text.size();
    // The parser wants spare bytes behind the text, so the buffer is lengthened while the view
    // passed on still ends at the original length.
    text.resize(length + report::ResultLineParser::padding());
    std::variant<player::ResultEntry, std::string> record =
        parser.parse(std::string_view(text.data(), length));
    // The statement's timestamp, checked above, replaces whatever time the line itself carried.
    if (auto* entry = std::get_if<player::ResultEntry>(&record))
        entry->time = timestamp->get<std::string>();
    return record;
}

report::SourceReading readRecordStore(const RecordStoreAccess& access, const std::string& auIri,
                                      const report::ResultSink& sink) {
    report::SourceReading reading;
    reading.origins.push_back(endpointForMessages(access.endpoint));
    report::ResultLineParser parser;
    const std::string query = "statements?activity=" + queryValue(auIri) +
                              "&related_activities=true&verb=" + queryValue(kExperienced) +
                              "&ascending=true&limit=" + std::to_string(kPageSize);
    forEachStatement(access, query, [&](const json& statement) {
        std::variant<player::ResultEntry, std::string> record =
            recordOfStatement(statement, parser);
        if (auto* entry = std::get_if<player::ResultEntry>(&record)) {
            sink(*entry);
            ++reading.records;
            return;
        }
        // A statement that gives no record does not stop the reading: it is noted under its id, or
        // "?" if it has none.
        const json* id = member(statement, "id");
        report::noteSkipped(reading,
                            "statement " + (id && id->is_string() ? id->get<std::string>() : "?"),
                            std::get<std::string>(record));
    });
    return reading;
}

}  // namespace app
