// Two framed text pages in turn on one console, as the driver shows them: what the second
// page's clearing parameter spares of the first (nothing, rows 1 to 5 and the left edge, all).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/module_run.h"
#include "frontends/headless/headless_front_end.h"
#include "pc/console.h"
#include "pc/screen_text.h"
#include "tests/support/module_harness.h"

namespace course {
namespace {

using app::runModuleToHandOff;

constexpr int kPageRecords = 23;
const std::string kFullLine = "  " + std::string(34, 'X');

// The first page fills rows 2 to 24 with X and has a tall logo down the left edge; the
// second shows one line on row 24.
std::filesystem::path writeCourseFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::create_directories(folder);
    std::ofstream text(folder / "course.txt", std::ios::binary);
    for (int n = 1; n <= kPageRecords; ++n) {
        text << kFullLine << "    ";
    }
    text << std::string("  end") + std::string(35, ' ');
    const std::vector<std::uint8_t> bullet = testing::solidPictureFile(4, 4, 1);
    std::ofstream(folder / "CHNK.SCR", std::ios::binary)
        .write(reinterpret_cast<const char*>(bullet.data()),
               static_cast<std::streamsize>(bullet.size()));
    return folder;
}

void setPage(CourseState& state, int first, int last, const std::string& row,
             const std::string& clearing) {
    state.textFirst = first;
    state.textLast = last;
    state.moduleParam(1) = "KAPLOGO";
    state.moduleParam(3) = row;
    state.moduleParam(4) = "0";
    state.moduleParam(6) = clearing;
    state.moduleParam(7) = "1";
}

struct ClearingCase {
    const char* name;
    const char* clearing;
    bool keepsTopRows;
    bool keepsLeftEdge;
    bool keepsBody;
};

class SignOnClearing : public ::testing::TestWithParam<ClearingCase> {};

TEST_P(SignOnClearing, SecondPageClearsWhatItsParameterSays) {
    const ClearingCase& c = GetParam();
    const std::filesystem::path folder = writeCourseFolder(c.name);
    headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript("", "test keys"));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    CourseText courseText(folder / "course.txt");
    CourseState state = testing::ModuleFixture::driverState();
    state.graphicsMode = 1;
    state.colourTable(3) = 3;
    const std::vector<std::uint8_t> logo = testing::solidPictureFile(16, 100, 2);
    std::copy(logo.begin() + 7, logo.end(), state.logoImage.bytes().begin());
    ModuleContext context{state, console, courseText, folder};
    const ModuleEntry& signon = findModule(moduleTable(), "signon");

    setPage(state, 1, kPageRecords, "2", "ALL");
    ASSERT_EQ(runModuleToHandOff(signon, context).handedOffTo, "driver");
    state.pauseMode = 0;
    setPage(state, kPageRecords + 1, kPageRecords + 1, "24", c.clearing);
    state.moduleParam(1) = "";
    ASSERT_EQ(runModuleToHandOff(signon, context).handedOffTo, "driver");

    const std::vector<std::string> rows = pc::screenText(console.adapter());
    // Row 3 lies above the spared line y = 40, row 10 below it; the logo and frame stand
    // left of the text.
    const std::string shownText(34, 'X');
    EXPECT_EQ(rows.at(2).ends_with(shownText), c.keepsTopRows) << rows.at(2);
    EXPECT_EQ(rows.at(9).ends_with(shownText), c.keepsBody) << rows.at(9);
    EXPECT_TRUE(rows.at(23).ends_with("    end")) << rows.at(23);
    EXPECT_EQ(console.pixel(5, 80) == 2, c.keepsLeftEdge);
    EXPECT_EQ(console.pixel(5, 20), c.keepsTopRows ? 2 : 0);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignOnClearing,
                         ::testing::Values(ClearingCase{"nothing", "NO", true, true, true},
                                           ClearingCase{"all", "ALL", false, false, false},
                                           ClearingCase{"spares_title_and_edge", "", true, true,
                                                        false},
                                           ClearingCase{"other_word", "PART", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace course
