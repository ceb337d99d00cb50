// Every CourseState field under its name, in the order of the state block: the one list
// that the state file's keys and a course plan's settings both name the fields by.
#pragma once

#include <string>

#include "framework/course_state.h"

namespace course {

// Calls visit(name, field) for every field of the state, in the order of the block;
// moduleParam1 .. moduleParam8 are visited one by one.
template <typename State, typename Visit>
void forEachStateField(State& s, Visit&& visit) {
    visit("pauseMode", s.pauseMode);
    visit("promptText", s.promptText);
    visit("promptPos", s.promptPos);
    visit("textFirst", s.textFirst);
    visit("textLast", s.textLast);
    visit("pauseKind", s.pauseKind);
    for (int i = 1; i <= 8; ++i)
        visit("moduleParam" + std::to_string(i), s.moduleParam(i));
    visit("valTrue", s.valTrue);
    visit("valFalse", s.valFalse);
    visit("quizResult", s.quizResult);
    visit("selectedTopic", s.selectedTopic);
    visit("logoImage", s.logoImage);
    visit("picturePath", s.picturePath);
    visit("insertText", s.insertText);
    visit("nextProgram", s.nextProgram);
    visit("pausePartA", s.pausePartA);
    visit("pausePartB", s.pausePartB);
    visit("pausePartC", s.pausePartC);
    visit("colourTable", s.colourTable);
    visit("drawColour", s.drawColour);
    visit("textColourCell", s.textColourCell);
    visit("paletteNumber", s.paletteNumber);
    visit("graphicsMode", s.graphicsMode);
    visit("pausePartD", s.pausePartD);
    visit("pausePartE", s.pausePartE);
    visit("quitRequested", s.quitRequested);
    visit("altColours", s.altColours);
    visit("lastKeyCode", s.lastKeyCode);
    visit("topicDone", s.topicDone);
    visit("chartLines", s.chartLines);
    visit("answerKey", s.answerKey);
    visit("nameFirst", s.nameFirst);
    visit("nameLast", s.nameLast);
    visit("recordFieldA", s.recordFieldA);
    visit("recordFieldB", s.recordFieldB);
    visit("recordFieldC", s.recordFieldC);
    visit("spacePrompt", s.spacePrompt);
}

}  // namespace course
