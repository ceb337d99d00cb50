// A skipped case's reason where the suite's summary reads it: each GTEST_SKIP() message is
// written to $COURSE_SKIP_NOTES/<suite.case> (tests/skipped-reasons.sh prints them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SkipNotes : public ::testing::EmptyTestEventListener {
    // The case's name as CTest gives it; kept here, since GoogleTest holds its own lock
    // while it reports a result.
    void OnTestStart(const ::testing::TestInfo& test) override {
        name_ = std::string(test.test_suite_name()) + "." + test.name();
    }

    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        const char* folder = std::getenv("COURSE_SKIP_NOTES");
        if (!result.skipped() || folder == nullptr)
            return;
        std::string fileName = name_;
        for (char& c : fileName) {
            if (c == '/')
                c = '_';
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::ofstream(std::filesystem::path(folder) / fileName)
            << name_ << ": " << result.message() << '\n';
    }

    std::string name_;
};

// Registered before GoogleTest's main runs the cases.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipNotes);
    return true;
}();

}  // namespace
