// The base of every lesson module: the module's view of the course state, the console,
// the course text file and the pictures, under the service names the lessons use.
// A module derives from Module, writes its main sequence in run(), and ends it with
// handOff(state.nextProgram).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/answer_field.h"
#include "framework/console_fwd.h"
#include "framework/course_state.h"
#include "framework/course_text.h"
#include "framework/key_hint.h"
#include "framework/page_pause.h"
#include "framework/picture_image.h"

namespace course {

// One quiz question as the learner answered it.
struct AnsweredQuestion {
    std::string answer;
    bool right = false;
    bool operator==(const AnsweredQuestion&) const = default;
};

// What a module runs on; it lives across hand-offs, so the screen and the open course
// text file survive them.
struct ModuleContext {
    CourseState& state;
    pc::Console& console;
    CourseText& courseText;
    // Folder in which picture names (picturePath + name) are looked up.
    std::filesystem::path pictureFolder;
    // Where a quiz adds each question answered, for a driver that reports them to a
    // learning management system; nullptr keeps none.
    std::vector<AnsweredQuestion>* answeredQuestions = nullptr;
};

class Module {
  public:
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Runs the module from its start to its hand-off and returns the program it handed
    // control to. A module that ends without handing off is a fault of the module.
    std::string start();

  protected:
    explicit Module(ModuleContext& context);

    // The module's main sequence.
    virtual void run() = 0;

    CourseState& state;

    // Life cycle
    void handOff(const std::string& programName);

    // Page pause and key reading
    void pagePause();
    std::string readKey();
    void showcaseEntryPause();
    void showcaseContinuePrompt();
    // Says what the keys do while the module waits on its own, for as long as the hint
    // lives (the framework's pauses and answer fields say it themselves).
    [[nodiscard]] KeyHint sayKeys(WaitKeys keys);

    // Course text
    void attachRecordBuffer();
    void readTextRecord(int n);
    void showRecordRange(int first, int last, int row, int column, int start, int length);
    int showRecordBlock(int first, int row, int column, int start, int length, bool showMarker);
    void writeColouredLine(std::string_view text, int from, int to, int offset);
    // The last record read, 40 bytes.
    std::string recordBuffer;

    // Answer field
    std::string readAnswer(const AnswerSettings& settings);
    // A quiz's answer to one question, kept for the driver when it asked for them.
    void recordAnswer(const std::string& answer, bool right);

    // Pictures
    void loadPicture(const std::string& fileName, PictureImage& image);
    void placeImage(int x, int y, const PictureImage& image, PlaceAction action);

    // Display, keyboard and sound
    void setScreenMode(int mode, int colourBurst = 0, int page = 0);
    void setTextWidth(int columns);
    void setColours(int a, std::optional<int> b = std::nullopt);
    void clearScreen();
    void moveCursor(std::optional<int> row, int column,
                    std::optional<int> cursorVisible = std::nullopt);
    void writeText(std::string_view text);
    void writeLine(std::string_view text);
    int cursorColumn() const;
    // Sets the graphics text colour and keeps it in textColourCell.
    void setTextColour(int colour);
    void hideKeyLabels();
    void clearFunctionKey(int n);
    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void drawBox(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    void floodFill(int x, int y, int colour, int border);
    // The course's double rule along the top and down the left edge of the graphics
    // screen.
    void drawCourseFrame(int colour);
    std::string pollKey();
    std::string waitKey();
    void beep();
    void playTones(std::string_view music);
    // A counted empty loop of the given number of passes.
    void delayLoop(int passes);

  private:
    pc::Console& console() { return context_.console; }

    // A read before attachRecordBuffer is a fault of the module.
    void requireRecordBuffer(int n) const;

    ModuleContext& context_;
    bool recordBufferAttached_ = false;
    std::optional<std::string> handedOffTo_;
};

// The numeric value of a text as BASIC's VAL reads it: a decimal number from its start,
// blanks, tabs and line feeds skipped wherever they stand ("2 5" is 25); text that is not
// a number gives 0.
int numericValue(std::string_view text);

}  // namespace course
