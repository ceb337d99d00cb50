// The feature or benefit statements quiz: the learner picks statements by letter, and the
// kind of the letters picked decides which marks and which feedback block are shown.
#include "modules/bcfquiz/bcfquiz.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/course_error.h"
#include "framework/record_display.h"
#include "modules/bcfquiz/answer_kind.h"
#include "modules/bcfquiz/bcfquiz_tables.h"
#include "modules/common/table_module.h"

namespace course {
namespace {

constexpr int kFrameColour = 3;

using bcfquiz::kAnswerColumn;
using bcfquiz::kAnswerRow;

// Marks go beside the statements A to F, which stand on rows 7 to 12.
constexpr int kMarkColumn = 4;
constexpr std::array<int, 3> kFeatureMarkRows{8, 9, 12};   // statements B, C, F
constexpr std::array<int, 3> kBenefitMarkRows{7, 10, 11};  // statements A, D, E

using bcfquiz::kBenefitBlockOffset;
using bcfquiz::kFeatureBlockOffset;
using bcfquiz::kFeatureBlockRecords;
using bcfquiz::kFeedback;
using bcfquiz::kMostFeedbackRecords;
constexpr int kBlankedFirstRow = 14;
constexpr int kBlankedLastRow = 18;
constexpr int kBlankedColumn = 4;
constexpr int kBlankedLength = 35;
constexpr int kCursorHidden = 0;

class BcfQuiz final : public TableModule {
  public:
    explicit BcfQuiz(ModuleContext& context) : TableModule(context) {}

  private:
    void run() override;
    void checkBenefitBlock() const;
    void drawPage();
    void showFeedback(const AnswerKind& kind);
    void showMarks(char mark, const std::array<int, 3>& rows);
};

void BcfQuiz::run() {
    checkBenefitBlock();
    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }
    drawPage();
    moveCursor(kAnswerRow, kAnswerColumn);
    const std::string answer = readAnswer(bcfquizAnswerSettings());
    showFeedback(classifyAnswer(answer));
    state.promptPos = "2539";
    state.pauseMode = bcfquiz::pauseModeAtEnd(state);
    handOff(state.nextProgram);
}

// The benefit feedback runs from row 14 to textLast's record; on the original machine a
// block too long for the screen ended the program at the first row past the last one.
// Refused before the pause, so nothing of the page is half drawn.
void BcfQuiz::checkBenefitBlock() const {
    const int records = state.textLast - (state.textFirst + kBenefitBlockOffset) + 1;
    if (records > kMostFeedbackRecords) {
        throw CourseError("bcfquiz: textLast " + std::to_string(state.textLast) +
                          " with textFirst " + std::to_string(state.textFirst) + " gives " +
                          std::to_string(records) + " benefit feedback records; at most " +
                          std::to_string(kMostFeedbackRecords) + " fit on rows 14 to 25");
    }
}

void BcfQuiz::drawPage() {
    setScreenMode(1, 1);
    setColours(state.colourTable(8), 1);
    clearScreen();
    drawCourseFrame(kFrameColour);
    attachRecordBuffer();
    showRange(bcfquiz::kPage);
}

void BcfQuiz::showFeedback(const AnswerKind& kind) {
    const std::string blanks(kBlankedLength, ' ');
    for (int row = kBlankedFirstRow; row <= kBlankedLastRow; ++row) {
        moveCursor(row, kBlankedColumn);
        writeText(blanks);
    }

    int first = 0;
    int last = 0;
    if (kind.hasFeature) {
        showMarks('F', kFeatureMarkRows);
        first = state.textFirst + kFeatureBlockOffset;
        last = first + kFeatureBlockRecords - 1;
    } else {
        showMarks('B', kBenefitMarkRows);
        first = state.textFirst + kBenefitBlockOffset;
        last = state.textLast;
    }
    for (int n = first; n <= last; ++n) {
        readTextRecord(n);
        const std::string line = insertShownList(recordBuffer, kind.shownList);
        moveCursor(kFeedback.row + (n - first), kFeedback.column, kCursorHidden);
        writeText(recordWindow(line, kFeedback.start, kFeedback.length));
    }
}

void BcfQuiz::showMarks(char mark, const std::array<int, 3>& rows) {
    for (int row : rows) {
        moveCursor(row, kMarkColumn, kCursorHidden);
        writeText(std::string(1, mark));
    }
}

}  // namespace

std::unique_ptr<Module> createBcfQuiz(ModuleContext& context) {
    return std::make_unique<BcfQuiz>(context);
}

}  // namespace course
