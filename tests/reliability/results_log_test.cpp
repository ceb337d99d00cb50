// The results log of any length: read a line at a time with every line that is not a
// result entry named and counted, rotated by size on the player's side and read back
// whole, and first and last seen the earliest and latest times whatever order a clock
// gave the lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "player/results_log.h"
#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

std::string line(const std::string& learner, const std::string& time) {
    return R"({"learner":")" + learner + R"(","step":"signon","module":"signon","time":")" + time +
           R"(","topicDone":[0,0,0,0],"lessonsTaken":[]})" + "\n";
}

class ResultsLog : public ::testing::Test {
  protected:
    fs::path log() const { return folder.path() / "state" / "demo" / "results.jsonl"; }
    CourseResult progress(const std::vector<std::string>& options = {}) const {
        std::vector<std::string> arguments{"progress", demoPackage().string(), "--state-dir",
                                           (folder.path() / "state").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runCourse(arguments, folder.path(),
                         {.fileSizeBytes = {}, .userId = {}, .environment = {{"TZ", "UTC"}}});
    }
    nlohmann::json summary() const {
        const CourseResult json = progress({"--json"});
        EXPECT_EQ(json.status, 0) << json.err;
        return nlohmann::json::parse(json.out);
    }
    ScratchFolder folder;
};

TEST_F(ResultsLog, ATornLineAndALineOfAnotherVersionAreSkippedAndCounted) {
    // The last line, without its line end, is whole: it counts.
    std::string last = line("Ann Smith", "2026-12-24T10:07:00Z");
    last.pop_back();
    folder.write("state/demo/results.jsonl",
                 line("Ann Smith", "2026-12-24T10:00:00Z") + R"({"learner":"Bo)" + "\n" +
                     R"({"version":2,"learner":"Cy","when":1798106400})" + "\n" +
                     line("Ann Smith", "2026-12-24T10:05:00Z") + "{\"learner\":\"" +
                     std::string(70'000, 'x') + "\"}\n" + line("Ann Smith", "yesterday") + last);
    const CourseResult table = progress();
    ASSERT_EQ(table.status, 0) << table.err;
    const std::string at = log().string() + ":";
    for (const std::string& skipped :
         {at + "2: not a result entry (cut short or not JSON); skipped",
          at + "3: not a result entry (a line of version 2 of the log, which this program does "
               "not read); skipped",
          at + "5: not a result entry (longer than 65536 bytes); skipped",
          at + "6: not a result entry (time: expected an ISO 8601 time); skipped"})
        EXPECT_NE(table.err.find(skipped), std::string::npos) << skipped << "\n" << table.err;
    const nlohmann::json learners = summary();
    ASSERT_EQ(learners.size(), 1u) << learners;
    EXPECT_EQ(learners[0]["learner"], "Ann Smith");
    EXPECT_EQ(learners[0]["time_spent"], 7 * 60);
}

TEST_F(ResultsLog, ManyBadLinesAreNamedUpToTenAndCountedInAll) {
    std::string lines = line("Ann Smith", "2026-12-24T10:00:00Z");
    for (int i = 0; i < 25; ++i)
        lines += "not json\n";
    folder.write("state/demo/results.jsonl", lines);
    const CourseResult table = progress();
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.err.find(log().string() + ":11: not a result entry"), std::string::npos);
    EXPECT_EQ(table.err.find(log().string() + ":12: not a result entry"), std::string::npos);
    EXPECT_NE(table.err.find("25 lines in all were not result entries and were skipped"),
              std::string::npos)
        << table.err;
    EXPECT_NE(table.out.find("Ann Smith"), std::string::npos) << table.out;
}

TEST_F(ResultsLog, AFullLogIsRotatedAndItsFilesAreReadTogetherInOrder) {
    folder.write("state/demo/results.1.jsonl", line("First Ever", "2026-12-01T10:00:00Z"));
    std::string full;
    const std::string oldLine = line("Old Timer", "2026-12-02T10:00:00Z");
    while (full.size() < player::kRotateLogAt)
        full += oldLine;
    folder.write("state/demo/results.jsonl", full);

    const CourseResult played = runCourse(
        playArguments(demoPackage(), folder.path() / "state", "{Space}{Space}"), folder.path());
    ASSERT_EQ(played.status, 3) << played.err;
    const fs::path saves = folder.path() / "state" / "demo";
    EXPECT_EQ(readFile(saves / "results.2.jsonl"), full);
    EXPECT_EQ(readFile(saves / "results.1.jsonl"), line("First Ever", "2026-12-01T10:00:00Z"));
    EXPECT_NE(readFile(saves / "results.jsonl").find("\"learner\":\"Pat Lee\""), std::string::npos);
    EXPECT_EQ(readFile(saves / "results.jsonl").find("Old Timer"), std::string::npos);

    const nlohmann::json learners = summary();
    ASSERT_EQ(learners.size(), 3u) << learners;
    EXPECT_EQ(learners[0]["learner"], "First Ever");
    EXPECT_EQ(learners[1]["learner"], "Old Timer");
    EXPECT_EQ(learners[2]["learner"], "Pat Lee");
}

TEST_F(ResultsLog, FirstAndLastSeenAreTheEarliestAndLatestTimesWhenTheClockJumped) {
    // 10 minutes, then the clock set back an hour, 5 minutes, then set a day forward.
    folder.write("state/demo/results.jsonl", line("Ann Smith", "2026-12-24T10:00:00Z") +
                                                 line("Ann Smith", "2026-12-24T10:10:00Z") +
                                                 line("Ann Smith", "2026-12-24T09:10:00Z") +
                                                 line("Ann Smith", "2026-12-24T09:15:00Z") +
                                                 line("Ann Smith", "2026-12-25T09:15:00Z"));
    const nlohmann::json learners = summary();
    ASSERT_EQ(learners.size(), 1u) << learners;
    EXPECT_EQ(learners[0]["first_seen"], "2026-12-24T09:10:00+00:00");
    EXPECT_EQ(learners[0]["last_seen"], "2026-12-25T09:15:00+00:00");
    EXPECT_EQ(learners[0]["time_spent"], 15 * 60);
}

}  // namespace
}  // namespace course::testing
