// CourseState: the block of numbers, texts, flags, tables and the logo image that the
// course driver and every module share, carried unchanged across each hand-off.
// Texts are byte strings of the PC character set (code page 437).
#pragma once

#include <string>

#include "framework/hand_off.h"
#include "framework/one_based_table.h"
#include "framework/picture_image.h"

namespace course {

// Room the state block leaves for the logo picture.
inline constexpr std::size_t kLogoImageCapacity = 1002;

struct CourseState {
    int pauseMode = 0;
    std::string promptText;
    std::string promptPos;
    int textFirst = 0;
    int textLast = 0;
    int pauseKind = 0;
    OneBasedTable<std::string, 1, 8> moduleParam;
    int valTrue = 0;
    int valFalse = 0;
    int quizResult = 0;
    int selectedTopic = 0;
    PictureImage logoImage{kLogoImageCapacity};
    std::string picturePath;
    OneBasedTable<std::string, 0, 10> insertText;
    std::string nextProgram;
    int pausePartA = 0;
    int pausePartB = 0;
    int pausePartC = 0;
    OneBasedTable<int, 1, 19> colourTable;
    OneBasedTable<int, 1, 4> drawColour;
    int textColourCell = 0;
    int paletteNumber = 0;
    int graphicsMode = 0;
    int pausePartD = 0;
    int pausePartE = 0;
    int quitRequested = 0;
    int altColours = 0;
    int lastKeyCode = 0;
    OneBasedTable<int, 1, kTopicCount> topicDone;
    OneBasedTable<std::string, 1, 5> chartLines;
    std::string answerKey;
    std::string nameFirst;
    std::string nameLast;
    std::string recordFieldA;
    std::string recordFieldB;
    std::string recordFieldC;
    std::string spacePrompt;

    bool operator==(const CourseState&) const = default;
};

// A flag counts as TRUE when it is non-zero.
inline bool isTrue(int flag) {
    return flag != 0;
}

}  // namespace course
