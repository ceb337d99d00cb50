// `course progress --lrs` before any request: the statements of the cmi5 package read back
// into the results log's records, statements that are none skipped with the reason, and
// addresses refused that would send the credentials in the clear or name them. The whole
// path against a real LRS is tested by the cmi5 browser tests (tests/browser/cmi5).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "app/record_store.h"
#include "app/record_store_source.h"
#include "framework/course_error.h"

namespace {

using app::endpointForMessages;
using app::forEachStatement;
using app::kResultEntryExtension;
using app::recordOfStatement;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

json experienced(json line, const char* timestamp = "2027-01-02T17:00:05.120Z") {
    return {{"id", "6f1c5a52-4e2b-4c59-9a55-0d6c1e3b9a10"},
            {"timestamp", timestamp},
            {"verb", {{"id", "http://adlnet.gov/expapi/verbs/experienced"}}},
            {"result", {{"extensions", {{kResultEntryExtension, std::move(line)}}}}}};
}

const json kLine = {{"learner", "Pat Lee"},           {"step", "t1.quiz"}, {"module", "letterquiz"},
                    {"time", "2027-01-02T17:00:05Z"}, {"quizResult", 2},   {"score", "4"},
                    {"topicDone", {1, 0, 0, 0}},      {"lesson", 1},       {"questions", 4},
                    {"lessonsTaken", json::array()}};

TEST(RecordStoreSource, AnExperiencedStatementGivesTheRecordOfItsLineAtItsTimestamp) {
    report::ResultLineParser parser;
    const auto record = recordOfStatement(experienced(kLine), parser);
    ASSERT_TRUE(std::holds_alternative<player::ResultEntry>(record))
        << std::get<std::string>(record);
    const auto& entry = std::get<player::ResultEntry>(record);
    EXPECT_EQ(entry.learner, "Pat Lee");
    EXPECT_EQ(entry.step, "t1.quiz");
    EXPECT_EQ(entry.quizResult, 2);
    EXPECT_EQ(entry.score, "4");
    EXPECT_EQ(entry.questions, 4);
    EXPECT_EQ(entry.lesson, 1);
    EXPECT_EQ(entry.time, "2027-01-02T17:00:05.120Z");
}

TEST(RecordStoreSource, StatementsThatAreNoRecordAreSkippedWithTheReason) {
    struct Case {
        const char* what;
        json statement;
        const char* why;
    };
    json answered = experienced(kLine);
    answered["verb"]["id"] = "http://adlnet.gov/expapi/verbs/answered";
    json noExtension = experienced(kLine);
    noExtension["result"].erase("extensions");
    json lineMissingStep = kLine;
    lineMissingStep.erase("step");
    const Case cases[] = {
        {"another verb", answered, "not an experienced statement"},
        {"no verb", json{{"id", "x"}}, "not an experienced statement"},
        {"not an object", json::array(), "not an experienced statement"},
        {"no result extension", noExtension, "no result entry"},
        {"a line that is text", experienced("a line"), "no result entry"},
        {"no timestamp", experienced(kLine, "yesterday"), "no timestamp in ISO 8601"},
        {"a line without its step", experienced(lineMissingStep), "step"},
    };
    report::ResultLineParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = recordOfStatement(c.statement, parser);
        ASSERT_TRUE(std::holds_alternative<std::string>(record));
        EXPECT_THAT(std::get<std::string>(record), HasSubstr(c.why));
    }
}

TEST(RecordStore, AddressesThatWouldExposeTheCredentialsAreRefusedBeforeAnyRequest) {
    struct Case {
        const char* endpoint;
        const char* message;
    };
    const Case cases[] = {
        {"http://lrs.example.com/xapi/", "would cross the network in the clear"},
        {"https://pat:s3cret@lrs.example.com/xapi/", "not in the address"},
        {"ftp://lrs.example.com/xapi/", "expected the record store's xAPI address"},
        {"lrs.example.com/xapi", "expected the record store's xAPI address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        try {
            forEachStatement({c.endpoint, "pat", "s3cret"}, "statements", [](const json&) {});
            FAIL() << "accepted";
        } catch (const course::CourseError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
            EXPECT_THAT(error.what(), Not(HasSubstr("s3cret")));
        }
    }
}

TEST(RecordStore, MessagesShowTheAddressWithoutItsUserInformation) {
    EXPECT_EQ(endpointForMessages("https://pat:s3cret@lrs.example.com:8443/xapi/"),
              "https://lrs.example.com:8443/xapi/");
    EXPECT_EQ(endpointForMessages("http://127.0.0.1:9000/xapi/"), "http://127.0.0.1:9000/xapi/");
}

TEST(RecordStore, AnLrsThatDoesNotAnswerIsNamedWithoutTheCredentials) {
    // Port 9 (discard) on this machine: nothing listens there.
    try {
        forEachStatement({"http://127.0.0.1:9/xapi/", "pat", "s3cret"}, "statements",
                         [](const json&) {});
        FAIL() << "a page came";
    } catch (const course::CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("http://127.0.0.1:9/xapi/: no answer for page 1"));
        EXPECT_THAT(error.what(), Not(HasSubstr("s3cret")));
    }
}

}  // namespace
