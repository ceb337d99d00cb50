// Topic menu: logo frame, title and introduction from the course text, the four topics with
// the visited ones in colour 1, and the choice 1 to 4 or C left in selectedTopic.
#include "modules/topicmenu/topicmenu.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/hand_off.h"
#include "modules/topicmenu/topicmenu_tables.h"

namespace course {
namespace {

using topicmenu::kTopicColumn;
using topicmenu::kTopicLines;
using topicmenu::TopicLine;

constexpr int kFrameColour = 3;
constexpr int kMarkColour = 1;
constexpr int kUsualTextColour = 3;

constexpr int kPromptRow = 25;
constexpr int kPromptColumn = 19;
constexpr std::string_view kPrompt = "Type 1,2,3,4 or C -";
constexpr int kEchoColumn = 39;

bool isChoiceKey(const std::string& key) {
    return key == "1" || key == "2" || key == "3" || key == "4" || key == "C" || key == "c";
}

class TopicMenu final : public Module {
  public:
    explicit TopicMenu(ModuleContext& context) : Module(context) {}

  private:
    void run() override;

    void drawLogoFrame();
    void showMenuText();
    void markTopic(int i);
    void askTopic();

    PictureImage logo_{topicmenu::kLogo.capacity};
};

void TopicMenu::run() {
    attachRecordBuffer();
    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    state.insertText(kLearnerNameEntry) = state.nameFirst + " " + state.nameLast;
    state.selectedTopic = kNoTopicChosen;
    drawLogoFrame();
    showMenuText();
    askTopic();

    state.pauseMode = topicmenu::pauseModeAtEnd(state);
    state.promptPos = "0";
    handOff(state.nextProgram);
}

void TopicMenu::drawLogoFrame() {
    setScreenMode(1);
    setColours(state.colourTable(19));
    clearScreen();
    loadPicture(state.picturePath + std::string(topicmenu::kLogo.name), logo_);
    drawCourseFrame(kFrameColour);
    placeImage(topicmenu::kLogoX, topicmenu::kLogoY, logo_, PlaceAction::Replace);
}

void TopicMenu::showMenuText() {
    // Both blocks end at their ">" marker record, which is read but not shown; the text
    // keeps the colour in force when the menu is drawn.
    const TextWindow& title = topicmenu::kTitleBlock;
    const TextWindow& intro = topicmenu::kIntroductionBlock;
    const int introduction =
        showRecordBlock(state.textFirst, title.row, title.column, title.start, title.length, false);
    showRecordBlock(introduction, intro.row, intro.column, intro.start, intro.length, false);

    setTextColour(kMarkColour);
    for (int i = 1; i <= kTopicCount; ++i) {
        // Only the value 1 counts as visited.
        if (state.topicDone(i) == 1) {
            markTopic(i);
        }
    }
    setTextColour(kUsualTextColour);
}

void TopicMenu::markTopic(int i) {
    const TopicLine& topic = kTopicLines.at(static_cast<std::size_t>(i - 1));
    moveCursor(topic.row, kTopicColumn);
    writeText(topic.text);
    state.topicDone(i) = 1;
    state.selectedTopic = i;
}

void TopicMenu::askTopic() {
    moveCursor(kPromptRow, kPromptColumn);
    writeText(kPrompt);

    // Keys typed while the menu was drawn must not make the choice.
    while (!pollKey().empty()) {
    }
    const KeyHint hint = sayKeys({"Type 1, 2, 3, 4 or C", "1234C"});
    std::string key = waitKey();
    while (!isChoiceKey(key)) {
        beep();
        key = waitKey();
    }
    if (key == "c") {
        key = "C";
    }

    moveCursor(kPromptRow, kEchoColumn);
    writeText(key);
    if (key == "C") {
        state.selectedTopic = kClosingTopic;
        return;
    }
    setTextColour(kMarkColour);
    markTopic(key.front() - '0');
    setTextColour(kUsualTextColour);
}

}  // namespace

std::unique_ptr<Module> createTopicMenu(ModuleContext& context) {
    return std::make_unique<TopicMenu>(context);
}

}  // namespace course
