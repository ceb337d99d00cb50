// The letter quiz with drawn frames: introduction, framed lines and a series of one-letter
// questions, judged at once; the score and the pass/fail result are left for the driver.
#include "modules/letterquiz/letterquiz.h"

#include <array>
#include <string>

#include "framework/course_error.h"
#include "framework/hand_off.h"
#include "modules/letterquiz/letterquiz_tables.h"

namespace course {
namespace {

using letterquiz::kLayouts;
using letterquiz::kRecordStart;
using letterquiz::kShownLength;
using letterquiz::Layout;

// The front frame's inner rectangle in pixels; the rings are drawn around it.
struct FrameGeometry {
    int top;
    int left;
    int bottom;
    int right;
    bool operator==(const FrameGeometry&) const = default;
};

constexpr FrameGeometry frameGeometry(const Layout& layout) {
    return {layout.frameRow * 8 - 16, layout.frameColumn * 8 - 24,
            (layout.frameLines + layout.frameRow) * 8 + 8,
            (layout.frameColumn + layout.frameWidth) * 8 + 8};
}

static_assert(frameGeometry(kLayouts[0]) == FrameGeometry{48, 56, 120, 256});
static_assert(frameGeometry(kLayouts[1]) == FrameGeometry{64, 40, 128, 288});
static_assert(frameGeometry(kLayouts[2]) == FrameGeometry{48, 56, 120, 272});

constexpr int kFeedbackColumn = 8;
constexpr int kSpacePromptRow = 25;
constexpr int kSpacePromptColumn = 8;
constexpr const char* kAnswerPrompt = "Type a letter, then press ENTER. ";
constexpr const char* kRight = "That's correct.";
constexpr const char* kWrong = "The correct answer is ";
// Variant 2's question 6 has two right answers, B and C.
constexpr const char* kTwoAnswerVariant = "2";
constexpr int kTwoAnswerQuestion = 6;
const std::string kRowBlanks(39, ' ');

class LetterQuiz final : public Module {
  public:
    explicit LetterQuiz(ModuleContext& context) : Module(context) {}

  private:
    void run() override;
    void selectLayout();
    void readFrameLines();
    void drawScreen();
    void drawFrames();
    void askQuestion(int q);
    bool isRight(int q, const std::string& answer) const;
    bool hasTwoAnswers(int q) const;
    void showFeedback(int q, bool right);
    void waitForSpaceBar();
    void clearQuestion();
    void blankRow(int row);

    const Layout* layout_ = nullptr;
    FrameGeometry frame_{};
    std::array<std::string, 6> frameText_;
    int nextRecord_ = 0;
    int rightCount_ = 0;
    int questionCount_ = 0;
    std::string allowedLetters_;
};

void LetterQuiz::run() {
    selectLayout();
    attachRecordBuffer();
    rightCount_ = 0;
    readFrameLines();
    frame_ = frameGeometry(*layout_);
    allowedLetters_ = state.moduleParam(2);
    state.answerKey = state.moduleParam(4);
    questionCount_ = numericValue(state.moduleParam(1));

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    drawScreen();
    for (int q = 1; q <= questionCount_; ++q) {
        askQuestion(q);
        if (q == questionCount_) {
            break;  // the last feedback stays on screen
        }
        waitForSpaceBar();
        clearQuestion();
    }
    setTextColour(state.drawColour(4));

    state.insertText(kQuizScoreEntry) = std::to_string(rightCount_);
    state.quizResult =
        questionCount_ - rightCount_ > layout_->allowedWrong ? kQuizFailed : kQuizPassed;
    state.promptPos = "2539";
    state.pauseMode = letterquiz::pauseModeAtEnd(state);
    handOff(state.nextProgram);
}

// Only the three variants have a layout; any other value is refused before anything is
// drawn, so the learner never sees half a page.
void LetterQuiz::selectLayout() {
    const int variant = numericValue(state.moduleParam(3));
    if (variant < 1 || variant > static_cast<int>(kLayouts.size())) {
        throw CourseError("letterquiz: moduleParam3 is \"" + state.moduleParam(3) +
                          "\"; expected the layout variant 1, 2 or 3");
    }
    layout_ = &kLayouts[static_cast<std::size_t>(variant - 1)];
}

void LetterQuiz::readFrameLines() {
    nextRecord_ = state.textFirst;
    for (int k = 0; k < layout_->frameLines; ++k) {
        readTextRecord(nextRecord_ + k);
        frameText_[static_cast<std::size_t>(k)] =
            recordBuffer.substr(0, static_cast<std::size_t>(layout_->frameWidth));
    }
    nextRecord_ += layout_->frameLines;
}

void LetterQuiz::drawScreen() {
    clearScreen();
    setScreenMode(1, 0);
    setColours(isTrue(state.altColours) ? state.colourTable(16) : state.colourTable(17),
               state.paletteNumber);
    // The introduction and the frame lines take whatever text colour is in force.
    showRecordRange(nextRecord_, nextRecord_ + layout_->introLines - 1, layout_->introRow,
                    layout_->introColumn, kRecordStart, kShownLength);
    nextRecord_ += layout_->introLines;
    drawFrames();
    for (int k = 0; k < layout_->frameLines; ++k) {
        moveCursor(layout_->frameRow + k, layout_->frameColumn + 1);
        writeText(frameText_[static_cast<std::size_t>(k)]);
    }
}

// Each frame is a 5-pixel ring: two rectangles and a flood fill between them. The back
// ring sits 10 pixels up and to the right; the front ring is painted over it.
void LetterQuiz::drawFrames() {
    const int back = state.drawColour(2);
    drawBox(frame_.left + 10, frame_.top - 10, frame_.right + 10, frame_.bottom - 10, back);
    drawBox(frame_.left + 5, frame_.top - 15, frame_.right + 15, frame_.bottom - 5, back);
    floodFill(frame_.left + 9, frame_.top - 11, back, back);

    const int front = state.drawColour(3);
    drawBox(frame_.left, frame_.top, frame_.right, frame_.bottom, front);
    drawBox(frame_.left - 5, frame_.top - 5, frame_.right + 5, frame_.bottom + 5, front);
    floodFill(frame_.left - 1, frame_.top - 1, front, front);
}

void LetterQuiz::askQuestion(int q) {
    setTextColour(state.drawColour(4));
    nextRecord_ = showRecordBlock(nextRecord_, layout_->questionRow, layout_->questionColumn,
                                  kRecordStart, kShownLength, true);

    setTextColour(state.drawColour(2));
    moveCursor(layout_->promptRow, layout_->promptColumn);
    writeText(kAnswerPrompt);
    const std::string answer = readAnswer(letterquizAnswerSettings(allowedLetters_));

    const bool right = isRight(q, answer);
    recordAnswer(answer, right);
    moveCursor(layout_->promptRow, 1);
    writeText(kRowBlanks);
    if (right) {
        ++rightCount_;
    }
    showFeedback(q, right);
}

// Character q of the key, or empty text when the key is shorter: then no answer is
// right and the feedback names no letter.
std::string keyLetter(const std::string& answerKey, int q) {
    const auto index = static_cast<std::size_t>(q - 1);
    return index < answerKey.size() ? answerKey.substr(index, 1) : std::string();
}

bool LetterQuiz::hasTwoAnswers(int q) const {
    return state.moduleParam(3) == kTwoAnswerVariant && q == kTwoAnswerQuestion;
}

bool LetterQuiz::isRight(int q, const std::string& answer) const {
    if (hasTwoAnswers(q)) {
        return answer == "B" || answer == "C";
    }
    return answer == keyLetter(state.answerKey, q);
}

void LetterQuiz::showFeedback(int q, bool right) {
    moveCursor(layout_->promptRow, kFeedbackColumn);
    if (right) {
        writeText(kRight);
        return;
    }
    writeText(kWrong);
    setTextColour(state.drawColour(3));
    writeText(keyLetter(state.answerKey, q));
    setTextColour(state.drawColour(2));
    if (hasTwoAnswers(q)) {
        writeText(" or ");
        setTextColour(state.drawColour(3));
        writeText("C");
        setTextColour(state.drawColour(2));
    }
    writeText(".");
}

// Only the space bar goes on; keys typed before the prompt and any other key are thrown
// away.
void LetterQuiz::waitForSpaceBar() {
    setTextColour(state.drawColour(4));
    moveCursor(kSpacePromptRow, kSpacePromptColumn);
    writeText(state.spacePrompt);
    while (!pollKey().empty()) {
    }
    const KeyHint hint = sayKeys(pauseKeyHint(kSpaceBarPause));
    while (pollKey() != " ") {
    }
    blankRow(kSpacePromptRow);
    blankRow(layout_->promptRow);
}

void LetterQuiz::clearQuestion() {
    for (int row = layout_->questionRow; row <= layout_->questionRow + layout_->clearSpan; ++row) {
        blankRow(row);
    }
}

void LetterQuiz::blankRow(int row) {
    moveCursor(row, 1);
    writeText(kRowBlanks);
}

}  // namespace

std::unique_ptr<Module> createLetterQuiz(ModuleContext& context) {
    return std::make_unique<LetterQuiz>(context);
}

}  // namespace course
