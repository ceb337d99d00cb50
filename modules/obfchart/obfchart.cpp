// The product OBF chart: a double-line chart of objectives, benefits and features for one
// product, filled by matching features to objectives and then benefits to features.
#include "modules/obfchart/obfchart.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/course_error.h"
#include "framework/keys.h"
#include "framework/record_display.h"
#include "modules/common/table_module.h"
#include "modules/obfchart/obfchart_tables.h"

namespace course {
namespace {

constexpr int kObjectiveCount = 3;
constexpr int kFeatureCount = 5;

// The features that serve each objective, two key positions per objective; objective 3's
// second position holds a blank, which no typed letter matches.
constexpr std::string_view kObjectiveKeyText = "BCADE ";
// How many answers each objective asks.
constexpr std::array<int, kObjectiveCount> kAnswersAsked{2, 2, 1};
// The benefit each feature delivers, by the feature's letter A to E.
constexpr std::string_view kBenefitKey = "BADEC";
// The chart row of the n-th placed feature.
constexpr std::array<int, kFeatureCount> kPlacementRows{6, 8, 10, 12, 14};
// The letters the letter box takes, and the order that turns a letter into a list position.
constexpr std::string_view kListLetters = "ABCDE";

using obfchart::kBenefitInstructions;
using obfchart::kBenefitList;
using obfchart::kBenefitOnChart;
using obfchart::kFeatureList;
using obfchart::kFeatureOnChart;
using obfchart::kObjectiveInstructions;
using obfchart::kObjectives;

// A list line keeps one character past what the list shows.
constexpr std::size_t kFeatureLineLength = 29;
constexpr std::size_t kBenefitLineLength = 30;
// A feature being matched is marked with one character more than it shows when placed.
constexpr std::size_t kMarkedTextLength = kFeatureOnChart.window.length + 1;

// A placed line's text on the chart.
std::string placedText(const std::string& line, const RecordRange& range) {
    return recordWindow(line, range.window.start, range.window.length);
}

constexpr std::string_view kTryAgain = "TRY AGAIN ...";

// Double-line box characters.
constexpr char kTopLeft = '\xC9';
constexpr char kHorizontal = '\xCD';
constexpr char kTopTee = '\xCB';
constexpr char kTopRight = '\xBB';
constexpr char kVertical = '\xBA';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomTee = '\xCA';
constexpr char kBottomRight = '\xBC';
constexpr std::size_t kCellWidth = 25;

std::string border(char left, char tee, char right) {
    const std::string run(kCellWidth, kHorizontal);
    return left + run + tee + run + tee + run + right;
}

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The list position (1 for A to 5 for E) of a letter, 0 when it is none of them.
int listPosition(char letter) {
    const std::size_t found = kListLetters.find(letter);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

class ObfChart final : public TableModule {
  public:
    explicit ObfChart(ModuleContext& context) : TableModule(context) {}

  private:
    void run() override;

    void drawChart();
    void writeObjectives();
    void showList(const std::array<std::string, kFeatureCount>& lines);
    void showInstructions(const RecordRange& range);
    void matchFeaturesToObjectives();
    void placeFeature(int objective, int answer, char typed);
    void matchBenefitsToFeatures();
    char expectedBenefit(int placed) const;

    char readLetterBox();
    std::optional<char> waitForBoxLetter();
    bool waitForEnterOrBackspace();
    std::string waitForKeyPress();
    void writeTryAgain();
    void writeAt(int row, int column, std::string_view text, std::optional<int> visible = {});
    void setBandColours(int row);
    int colour(int entry) const { return state.colourTable(entry); }
    bool alreadyGiven(int objective, char letter) const;

    std::array<std::string, kFeatureCount> featureLines_;
    std::array<std::string, kFeatureCount> benefitLines_;
    // The record each feature line came from, to name it when its letter is bad.
    std::array<int, kFeatureCount> featureRecord_{};
    // The record behind each placed feature, in placement order.
    std::array<int, kFeatureCount> placedRecord_{};
    // Per objective, the letter recorded for each of its answers.
    std::array<std::array<char, 2>, kObjectiveCount> givenLetters_{};
    int placedCount_ = 0;
};

void ObfChart::run() {
    attachRecordBuffer();
    // Row 25 carries the messages, so the function-key labels must go.
    hideKeyLabels();
    for (int i = 0; i < kFeatureCount; ++i) {
        featureRecord_.at(i) = kFeatureList.first(state.textFirst) + i;
        readTextRecord(featureRecord_.at(i));
        featureLines_.at(i) = recordBuffer.substr(0, kFeatureLineLength);
    }
    for (int i = 0; i < kFeatureCount; ++i) {
        readTextRecord(kBenefitList.first(state.textFirst) + i);
        benefitLines_.at(i) = recordBuffer.substr(0, kBenefitLineLength);
    }

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    setScreenMode(0, 0, 0);
    setTextWidth(80);
    clearScreen();
    moveCursor(1, 1, 0);
    drawChart();
    writeObjectives();
    setColours(colour(7), colour(1));
    showList(featureLines_);

    matchFeaturesToObjectives();
    matchBenefitsToFeatures();

    state.promptPos = "2579";
    state.pauseMode = obfchart::pauseModeAtEnd(state);
    // The letter box is left empty on screen.
    moveCursor(obfchart::kLetterBoxRow, obfchart::kLetterBoxColumn, 0);
    setColours(0, colour(6));
    writeText(blanks(obfchart::kLetterBoxWidth));
    setColours(colour(7), 0);
    handOff(state.nextProgram);
}

void ObfChart::drawChart() {
    setColours(colour(7), 0);
    constexpr std::string_view title = "Product OBF Chart";
    // Centred as the original did: column 40 less half the length, rounded (31.5 to 32).
    writeAt(2, 32, title);
    writeAt(3, 5, "Product: TV set");

    setColours(colour(1), 0);
    moveCursor(4, 1);
    writeLine(border(kTopLeft, kTopTee, kTopRight));

    const std::string vertical(1, kVertical);
    moveCursor(5, 2);
    setColours(7, 1);
    writeText(blanks(3) + "CUSTOMER OBJECTIVES" + blanks(3));
    setColours(colour(1), 0);
    writeText(vertical);
    setColours(7, 1);
    writeText(blanks(8) + "BENEFITS" + blanks(9));
    setColours(colour(1), 0);
    writeText(vertical);
    setColours(7, 1);
    writeText(blanks(8) + "FEATURES" + blanks(9));
    setColours(colour(1), 0);

    for (int column : {79, 1}) {
        for (int row = 5; row <= 18; ++row) {
            writeAt(row, column, vertical);
        }
    }
    writeAt(18, 1, border(kBottomLeft, kBottomTee, kBottomRight));
    for (int column : {27, 53}) {
        for (int row = 6; row <= 17; ++row) {
            writeAt(row, column, vertical);
        }
    }

    // One band of four rows per objective; the middle band has a colour of its own.
    for (int row = 6; row <= 17; ++row) {
        setColours(0, row >= 10 && row <= 13 ? colour(3) : colour(6));
        for (int column : {2, 28, 54}) {
            writeAt(row, column, blanks(kCellWidth), 0);
        }
    }
    setColours(colour(7), 0);
}

void ObfChart::writeObjectives() {
    const TextWindow& window = kObjectives.window;
    const int first = kObjectives.first(state.textFirst);
    for (int n = first; n <= kObjectives.last(state.textFirst, state.textLast); ++n) {
        readTextRecord(n);
        const int row = window.row + n - first;
        setBandColours(row);
        moveCursor(row, window.column);
        writeLine(recordWindow(recordBuffer, window.start, window.length));
    }
}

void ObfChart::showList(const std::array<std::string, kFeatureCount>& lines) {
    // Both lists stand in the same window.
    const TextWindow& window = kFeatureList.window;
    for (int i = 0; i < kFeatureCount; ++i) {
        writeAt(window.row + i, window.column,
                recordWindow(lines.at(i), window.start, window.length));
    }
}

void ObfChart::showInstructions(const RecordRange& range) {
    showRange(range);
}

void ObfChart::matchFeaturesToObjectives() {
    int attempts = 0;
    for (int objective = 1; objective <= kObjectiveCount; ++objective) {
        setColours(0, colour(14));
        for (int row = 19; row <= 23; ++row) {
            writeAt(row, 37, blanks(35), 0);
        }
        showInstructions(kObjectiveInstructions.at(objective - 1));

        for (int answer = 1; answer <= kAnswersAsked.at(objective - 1); ++answer) {
            for (;;) {
                const char typed = readLetterBox();
                const std::string_view key = kObjectiveKeyText.substr(2 * (objective - 1), 2);
                // A letter already given for this objective counts as wrong.
                const bool right =
                    key.find(typed) != std::string_view::npos && !alreadyGiven(objective, typed);
                if (right) {
                    givenLetters_.at(objective - 1).at(answer - 1) = typed;
                }
                ++attempts;
                if (attempts == 2 || right) {
                    attempts = 0;
                    placeFeature(objective, answer, right ? typed : '\0');
                    break;
                }
                writeTryAgain();
            }
        }
    }
}

bool ObfChart::alreadyGiven(int objective, char letter) const {
    for (char given : givenLetters_.at(objective - 1)) {
        if (given == letter) {
            return true;
        }
    }
    return false;
}

// Places the typed letter when it was right; otherwise the first key letter of the
// objective not yet given, which is then recorded for this answer.
void ObfChart::placeFeature(int objective, int answer, char typed) {
    char letter = typed;
    if (letter == '\0') {
        for (char keyLetter : kObjectiveKeyText.substr(2 * (objective - 1), 2)) {
            if (!alreadyGiven(objective, keyLetter)) {
                letter = keyLetter;
                break;
            }
        }
        givenLetters_.at(objective - 1).at(answer - 1) = letter;
    }
    const int j = listPosition(letter);
    const int n = ++placedCount_;
    const int row = kPlacementRows.at(n - 1);
    moveCursor(row, kFeatureOnChart.window.column);
    setBandColours(row);
    writeText(placedText(featureLines_.at(j - 1), kFeatureOnChart));
    state.chartLines(n) = featureLines_.at(j - 1);
    placedRecord_.at(n - 1) = featureRecord_.at(j - 1);
}

void ObfChart::matchBenefitsToFeatures() {
    setColours(0, colour(14));
    showInstructions(kBenefitInstructions);
    setColours(colour(7), colour(1));
    showList(benefitLines_);

    int attempts = 1;
    for (int k = 1; k <= kFeatureCount; ++k) {
        const int row = kPlacementRows.at(k - 1);
        const std::string feature = state.chartLines(k);
        const std::string featureText =
            recordWindow(feature, kFeatureOnChart.window.start, kMarkedTextLength);
        setColours(0, colour(7));
        writeAt(row, kFeatureOnChart.window.column, featureText);

        const char expected = expectedBenefit(k);
        for (;;) {
            const bool right = readLetterBox() == expected;
            if ((attempts == 1 && right) || attempts == 2) {
                attempts = 1;
                setBandColours(row);
                writeAt(row, kBenefitOnChart.window.column,
                        placedText(benefitLines_.at(listPosition(expected) - 1), kBenefitOnChart));
                break;
            }
            ++attempts;
            writeTryAgain();
        }
        writeAt(row, kFeatureOnChart.window.column, featureText);
    }
}

// The benefit that the k-th placed feature delivers, found by the letter in character 2
// of its line. A line without a letter A to E there cannot be matched: that is a fault of
// the course text, reported with the record it came from.
char ObfChart::expectedBenefit(int placed) const {
    const std::string& line = state.chartLines(placed);
    const int position = line.size() > 1 ? listPosition(line[1]) : 0;
    if (position == 0) {
        throw CourseError("course text record " + std::to_string(placedRecord_.at(placed - 1)) +
                          ": obfchart expects a feature letter A to E in character 2, found \"" +
                          line.substr(0, 2) + "\"");
    }
    return kBenefitKey.at(position - 1);
}

// The chart's own letter box (row 23, column 69): one letter of kListLetters, taken
// back with Backspace and handed in with Enter.
char ObfChart::readLetterBox() {
    const KeyHint hint =
        sayKeys({"Type " + choiceList(kListLetters) + ", then Enter \u00B7 Backspace: take back",
                 std::string(kListLetters) + std::string(kEnterAndBackspace), true});
    for (;;) {
        moveCursor(obfchart::kLetterBoxRow, obfchart::kLetterBoxColumn, 0);
        setColours(0, colour(6));
        writeText(blanks(obfchart::kLetterBoxWidth));
        moveCursor(obfchart::kLetterBoxRow, obfchart::kLetterBoxColumn, 1);
        while (!pollKey().empty()) {
        }
        const std::optional<char> letter = waitForBoxLetter();
        if (!letter) {
            beep();
            continue;
        }
        writeText(std::string(1, *letter));
        if (waitForEnterOrBackspace()) {
            // Erases "TRY AGAIN ..." as the answer is handed in; the letter stays in the box.
            setColours(colour(7), 0);
            writeAt(25, 1, blanks(20));
            return *letter;
        }
    }
}

// The first key other than Backspace, folded to a capital the way the original did
// (every code above 96 lowered by 32); none when it is not one of the box's letters.
std::optional<char> ObfChart::waitForBoxLetter() {
    for (;;) {
        const std::string key = waitForKeyPress();
        int code = static_cast<unsigned char>(key.front());
        if (code == 8) {
            continue;
        }
        if (code > 96) {
            code -= 32;
        }
        const char letter = static_cast<char>(code);
        if (key.size() == 1 && kListLetters.find(letter) != std::string_view::npos) {
            return letter;
        }
        return std::nullopt;
    }
}

// With a letter in the box: Enter hands it in (true), Backspace empties the box (false);
// any other key beeps and is ignored.
bool ObfChart::waitForEnterOrBackspace() {
    for (;;) {
        const std::string key = waitForKeyPress();
        if (isBackspaceKey(key)) {
            return false;
        }
        if (isEnterKey(key)) {
            return true;
        }
        beep();
    }
}

std::string ObfChart::waitForKeyPress() {
    std::string key;
    while ((key = pollKey()).empty()) {
    }
    return key;
}

void ObfChart::writeTryAgain() {
    setColours(colour(7), 0);
    writeAt(25, 1, kTryAgain);
}

void ObfChart::writeAt(int row, int column, std::string_view text, std::optional<int> visible) {
    moveCursor(row, column, visible);
    writeText(text);
}

// Features and benefits placed in the middle band take its colour.
void ObfChart::setBandColours(int row) {
    setColours(0, row >= 10 && row <= 13 ? colour(3) : colour(14));
}

}  // namespace

std::unique_ptr<Module> createObfChart(ModuleContext& context) {
    return std::make_unique<ObfChart>(context);
}

}  // namespace course
