// Customer planning: under a title band, two columns of course text with eight items whose
// blanks the learner fills with letters A to G, two tries each, feedback on row 25.
#include "modules/custplan/custplan.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "modules/custplan/custplan_tables.h"

namespace course {
namespace {

using custplan::itemRecordOffset;
using custplan::kBlank;
using custplan::kItems;

constexpr int kItemCount = static_cast<int>(kItems.size());

// The letters that count as a try; any other letter is refused without using one up.
constexpr std::string_view kChoiceLetters = "ABCDEFG";

constexpr std::string_view kTitle = "C  U  S  T  O  M  E  R     P  L  A  N  N  I  N  G";
constexpr char kLeftHalfBlock = '\xDD';
constexpr char kRightHalfBlock = '\xDE';
constexpr char kFullBlock = '\xDB';
constexpr char kRuleLine = '\xC4';
constexpr int kHalfBlockCount = 13;
constexpr int kRuleLength = 79;

constexpr int kMessageRow = 25;
// The original cleared row 25 with 79 blanks, leaving column 80 as it stood.
constexpr int kMessageClearWidth = 79;
// The counted empty loop after a verdict and after the key letter is written.
constexpr int kSettlePasses = 1000;

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

class CustPlan final : public Module {
  public:
    explicit CustPlan(ModuleContext& context) : Module(context) {}

  private:
    void run() override;

    void drawTitleBand();
    void drawHeadingsAndLines();
    void drawBlanks();
    void askAndSettleItem(int q);
    std::string askItem(int q);
    void showPlanRecords(const RecordRange& range);
    void clearMessageRow();
    void writeAt(int row, int column, std::string_view text);

    int colour(int entry) const { return state.colourTable(entry); }
    static const custplan::Item& item(int q) { return kItems.at(static_cast<std::size_t>(q - 1)); }
    static int itemRow(int q) { return item(q).row; }
    static int itemColumn(int q) { return item(q).column; }
    static int answerColumn(int q) { return item(q).answerColumn; }
    static std::string itemKey(int q) { return std::string(1, item(q).key); }
    int itemRecord(int q) const { return state.textFirst + itemRecordOffset(q); }
};

void CustPlan::run() {
    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    attachRecordBuffer();
    // The soft function keys would otherwise type their texts into the answer field.
    for (int n = 1; n <= 8; ++n) {
        clearFunctionKey(n);
    }

    setScreenMode(0, 1);
    setTextWidth(80);
    clearScreen();
    drawTitleBand();
    drawHeadingsAndLines();
    drawBlanks();

    for (int q = 1; q <= kItemCount; ++q) {
        askAndSettleItem(q);
    }
    clearMessageRow();

    setColours(colour(7), 0);
    state.pauseMode = custplan::pauseModeAtEnd(state);
    state.promptPos = "2479";
    handOff(state.nextProgram);
}

void CustPlan::drawTitleBand() {
    setColours(colour(1), colour(3));
    moveCursor(1, 1, 0);  // the cursor stays hidden for the rest of the module
    writeText(blanks(80));

    setColours(0, colour(3));
    moveCursor(2, 1);
    writeText(" " + std::string(kHalfBlockCount, kLeftHalfBlock) + "  ");
    setColours(colour(15), colour(3));
    writeText(kTitle);
    setColours(0, colour(3));
    writeText("  " + std::string(kHalfBlockCount, kRightHalfBlock));
    setColours(colour(3), 0);
    moveCursor(2, 80);
    writeText(std::string(1, kFullBlock));

    setColours(colour(1), colour(3));
    moveCursor(3, 1);
    writeText(blanks(80));
    // The 80 blanks leave the cursor at row 4, column 1, where this block lands.
    setColours(0, colour(1));
    writeText(std::string(1, kFullBlock));
}

void CustPlan::drawHeadingsAndLines() {
    setColours(colour(3), 0);
    writeAt(5, 5, "CUSTOMER CHARACTERISTICS");
    writeAt(5, 51, "SITUATION FACTORS");

    setColours(colour(7), 0);
    showPlanRecords(custplan::kLeftItems);
    showPlanRecords(custplan::kRightItems);
    setColours(colour(3), 0);
    showPlanRecords(custplan::kLeftCategory);
    showPlanRecords(custplan::kRightCategory);
    showPlanRecords(custplan::kLastCategory);

    setColours(colour(7), 0);
    moveCursor(16, 1);
    for (int i = 0; i < kRuleLength; ++i) {
        writeText(std::string(1, kRuleLine));
    }
    showPlanRecords(custplan::kLeftChoices);
    // The right-hand block takes one row per record; the original did not limit it, so
    // records that would reach past row 25 are refused by the display.
    showPlanRecords(custplan::kRightChoices);
}

void CustPlan::drawBlanks() {
    setColours(colour(3), 0);
    for (const custplan::Item& blank : kItems) {
        writeAt(blank.row, blank.blankColumn, kBlank);
    }
}

void CustPlan::showPlanRecords(const RecordRange& range) {
    const int column = range.window.column;
    int row = range.window.row;
    for (int n = range.first(state.textFirst); n <= range.last(state.textFirst, state.textLast);
         ++n) {
        readTextRecord(n);
        moveCursor(row, column);
        // Lines below the rule at the left margin or the right block are in the heading
        // colour; only the foreground changes, the background stays.
        const bool highlightMark = (column == 1 || column == 41) && row > 15;
        if (highlightMark) {
            setColours(colour(3));
        }
        writeText(recordBuffer);
        if (highlightMark) {
            setColours(colour(7));
        }
        ++row;
    }
}

void CustPlan::askAndSettleItem(int q) {
    clearMessageRow();

    // The item's own record, written over its blank, shows it highlighted.
    readTextRecord(itemRecord(q));
    setColours(colour(15), 0);
    writeAt(itemRow(q), itemColumn(q), recordBuffer);
    const std::string answer = askItem(q);
    setColours(colour(7), 0);
    writeAt(itemRow(q), itemColumn(q), recordBuffer);

    setColours(colour(3), 0);
    if (answer != itemKey(q)) {
        writeAt(kMessageRow, 27, "The correct answer is ");
        writeText(itemKey(q));
        writeText(".");
        delayLoop(kSettlePasses);
    }
    writeAt(itemRow(q), answerColumn(q), itemKey(q));
    delayLoop(kSettlePasses);
}

std::string CustPlan::askItem(int q) {
    int tries = 1;
    for (;;) {
        setColours(colour(15), 0);
        moveCursor(itemRow(q), answerColumn(q));
        const std::string answer = readAnswer(custplanAnswerSettings());

        setColours(colour(3), 0);
        clearMessageRow();
        if (answer.size() != 1 || kChoiceLetters.find(answer.front()) == std::string_view::npos) {
            beep();
            writeAt(kMessageRow, 25, "Type A through G.  Try again.");
            continue;
        }
        if (answer != itemKey(q) && tries == 1) {
            beep();
            writeAt(kMessageRow, 35, "TRY AGAIN");
            tries = 2;
            continue;
        }
        if (answer == itemKey(q)) {
            writeAt(kMessageRow, 32, "That's correct.");
        }
        return answer;
    }
}

void CustPlan::clearMessageRow() {
    moveCursor(kMessageRow, 1);
    writeText(blanks(kMessageClearWidth));
}

void CustPlan::writeAt(int row, int column, std::string_view text) {
    moveCursor(row, column);
    writeText(text);
}

}  // namespace

std::unique_ptr<Module> createCustPlan(ModuleContext& context) {
    return std::make_unique<CustPlan>(context);
}

}  // namespace course
