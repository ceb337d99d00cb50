// The values the modules and the course driver hand each other in CourseState, named once
// for both sides: what the letter quiz and the topic menu leave for the driver, which
// insertText entry carries which text, and the pause kinds a pause mode asks for. Course
// plans, saves and results logs hold these numbers too (a plan's topic and quiz tables are
// keyed by them), so a value here never changes.
#pragma once

namespace course {

// quizResult, the letter quiz's outcome. The driver clears it to kNoQuizResult before each
// step, so a step that leaves it there ran no quiz.
inline constexpr int kNoQuizResult = 0;
inline constexpr int kQuizFailed = 1;  // more wrong answers than the quiz's layout allows
inline constexpr int kQuizPassed = 2;

// The topics the menu offers, 1 to kTopicCount; each is a lesson, and topicDone holds an
// entry for each.
inline constexpr int kTopicCount = 4;

// selectedTopic, the topic menu's choice: a topic 1 to 4, or C, the closing choice, which
// leads to the closing step when the plan's topic table has no entry for it. The driver
// clears it to kNoTopicChosen before each step, and the menu does when it starts.
inline constexpr int kNoTopicChosen = 0;
inline constexpr int kClosingTopic = 5;

// The insertText entries, the texts of the placeholders &0 .. &9 in course text. The
// entries not named here are the plan's own.
//
// The learner record's word (the plan's insertText1), which the driver fills and setupnames
// reads; setupnames leaves it with every code lowered by 32 (a lower-case word in capitals)
// in kRecordWordShiftedEntry.
inline constexpr int kRecordWordEntry = 1;
inline constexpr int kRecordWordShiftedEntry = 2;
// The learner's name, "first last": setupnames fills both entries, the topic menu fills
// kLearnerNameEntry again, and a letter quiz writes its score (the right answers, in
// digits) over it, where the driver reads it after the quiz.
inline constexpr int kNameOnPagesEntry = 3;
inline constexpr int kLearnerNameEntry = 9;
inline constexpr int kQuizScoreEntry = kLearnerNameEntry;
// The learner record's fields, which setupnames copies from recordFieldC, A and B.
inline constexpr int kRecordFieldCEntry = 4;
inline constexpr int kRecordFieldAEntry = 7;
inline constexpr int kRecordFieldBEntry = 8;
// What the driver writes for the closing page: the quizzes passed and the quizzes' scores.
inline constexpr int kQuizzesPassedEntry = 5;
inline constexpr int kQuizScoresEntry = 6;

// Pause kinds, the low four bits of pauseMode (pauseKindOf). A pause mode of kNoPause
// leaves the next page without a wait (showcase's entry pause, which always waits, takes
// any key at it); at kSpaceBarPause only the space bar goes on; at kQuitPause Q leaves
// the lesson for the menu too. Every other kind goes on at any key.
inline constexpr int kNoPause = 0;
inline constexpr int kSpaceBarPause = 1;
inline constexpr int kQuitPause = 3;

}  // namespace course
