// The course plan as an author writes it: a good plan read into steps with labels
// resolved, and a table of broken plans, each refused with the plan file and the line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/course_error.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

using ::testing::HasSubstr;

// Reads the shared plan unchanged and checks what the reader adds to the author's text: labels
// turned into record numbers, file names joined to the package folder, and a following step filled
// in where the author gave no `next`. The broken plans further down are edits of this same text,
// so it has to stay readable for their errors to mean anything.
TEST(PlanReader, AGoodPlanGivesItsStepsWithLabelsResolvedAndEveryNextFilledIn) {
    CoursePackage package;
    const CoursePlan plan = package.readPlan(kPlan);
    EXPECT_EQ(plan.id, "test");
    EXPECT_EQ(plan.promptText, "\x10");  // the triangle mark in code page 437
    EXPECT_EQ(plan.textFile, package.folder / "course.txt");
    EXPECT_EQ(plan.logoFile, package.folder / "KLGO.SCR");
    ASSERT_EQ(plan.steps.size(), 7u);
    const StepPlan& lesson = plan.step("lesson");
    // The plan may name a record by label or by number; either way the step ends up holding a
    // number, which is compared here with the number the label stands for.
    EXPECT_EQ(lesson.textFirst, Labels::lesson);
    EXPECT_EQ(lesson.textLast, Labels::lessonEnd);
    EXPECT_EQ(lesson.params[4], "MAG");
    EXPECT_EQ(lesson.next, "lesson2");  // the following step
    EXPECT_EQ(plan.step("lesson2").next, "menu");
    // The keys are the numbers a module leaves in the course state: topic 2 leads to the quiz, and
    // a quiz result of 1 leads back to the lesson.
    EXPECT_EQ(plan.step("menu").topic.at(2), "quiz");
    EXPECT_EQ(plan.step("quiz").quiz.at(1), "lesson");
    EXPECT_EQ(plan.step("closing").next, "");
    EXPECT_EQ(plan.learner.recordFieldA, "Acme");
    EXPECT_EQ(plan.description.bytes(), "");
    EXPECT_FALSE(plan.masteryScore);

    // The start state is kept as a list of settings, not as a finished CourseState, so it is
    // checked by its effect: the settings are applied to a fresh state and the fields read back.
    course::CourseState state;
    for (const FieldSetting& setting : plan.startState)
        applySetting(state, setting);
    EXPECT_EQ(state.colourTable(15), 15);
    EXPECT_EQ(state.drawColour(4), 3);
    EXPECT_EQ(state.pausePartB, 3);
    EXPECT_EQ(state.spacePrompt, "Press the SPACE BAR");
}

TEST(PlanReader, TheDescriptionAndMasteryScoreAreTakenWhereGiven) {
    CoursePackage package;
    std::string text = kPlan;
    // The replacement ends with the same "title = " it takes out, so the two new keys land just
    // above the title, inside [course], and the title's own value stays attached to it.
    text.replace(text.find("title = "), 8,
                 "description = \"Planning \u00e0 la carte\"\nmasteryScore = 0.75\ntitle = ");
    const CoursePlan whole = package.readPlan(text);
    EXPECT_EQ(whole.description.bytes(), "Planning \x85 la carte");  // code page 437
    EXPECT_EQ(whole.masteryScore, 0.75);
    // A whole number is a different TOML type from 0.75, so this checks that an integer is
    // accepted as well, and that the upper bound, 1, belongs to the range.
    text.replace(text.find("0.75"), 4, "1");
    EXPECT_EQ(package.readPlan(text).masteryScore, 1.0);
}

TEST(PlanReader, TitlesOfLessonsAndStepsAreTakenWhereGiven) {
    CoursePackage package;
    std::string text = kPlan;
    // Only two of the four possible titles are given; the reader fills the array from the front
    // and leaves the other two places as default texts.
    text.replace(text.find("title = "), 8, "lessons = [\"Qui ach\u00e8te\", \"Two\"]\ntitle = ");
    const std::string quiz = "module = \"letterquiz\"\n";
    // A key belongs to the table header above it, so inserting right after the quiz's module line
    // gives the title to that step alone.
    text.insert(text.find(quiz) + quiz.size(), "title = \"Customer quiz\"\n");
    const CoursePlan plan = package.readPlan(text);
    EXPECT_EQ(plan.lessonTitles, (std::array<pc::Cp437Text, 4>{
                                     pc::Cp437Text::ofBytes("Qui ach\x8Ate"), pc::Cp437Text("Two"),
                                     pc::Cp437Text(), pc::Cp437Text()}));  // code page 437
    EXPECT_EQ(plan.step("quiz").title.bytes(), "Customer quiz");
    EXPECT_EQ(plan.step("menu").title.bytes(), "");
}

TEST(PlanReader, StepOverridesTakeTablesByIndexAndFlags) {
    CoursePackage package;
    std::string text = kPlan;
    // The 21 characters replaced are exactly the module line's text, which is put back with a
    // `state` table after it, so the overrides belong to the setup step.
    text.replace(text.find("module = \"setupnames\""), 21,
                 "module = \"setupnames\"\nstate = { colourTable = { 7 = 4 }, altColours = true, "
                 "insertText = { 5 = \"five\" }, nextProgram = \"showcase\" }");
    const CoursePlan plan = package.readPlan(text);
    // Only the step's own settings are applied here, without the plan's start state, so entry 6,
    // which the override does not mention, still has the value of a fresh state.
    course::CourseState state;
    for (const FieldSetting& setting : plan.step("setup").state)
        applySetting(state, setting);
    EXPECT_EQ(state.colourTable(7), 4);
    EXPECT_EQ(state.colourTable(6), 0);
    // A TOML `true` is stored as -1, the same value the course uses for a quit request, and not as
    // 1.
    EXPECT_EQ(state.altColours, -1);
    EXPECT_EQ(state.insertText(5), "five");
    EXPECT_EQ(state.nextProgram, "showcase");
}

// One edit to the good plan and the error it must cause. Both `from` and `marker` are found by
// first occurrence, so a row may need neighbouring text to hit the right place, as in "2 =
// \"quiz\", 5".
struct BrokenPlan {
    // Becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* from;    // text of the good plan to replace (first occurrence)
    const char* to;      // what replaces it
    const char* marker;  // the error's line is the line of this text in the broken plan
    // Needed where the error's line has no text of its own to search for. With the second id
    // "lesson", a search for that id would stop at the first step that has it, so the row marks
    // the textFirst line and goes back 3.
    int lineOffset;      // added to the marker's line
    const char* message;
};

// Some rows fail by consequence: once `closing` names the lesson, the step "closing" is merely the
// last one, with no step after it to lead to. A missing key is reported at the header of its
// table, since it has no line itself.
const BrokenPlan kBrokenPlans[] = {
    {"UnknownCourseKey", "title = ", "titel = ", "titel", 0, "unknown key \"titel\" in [course]"},
    {"UnknownStepKey", "module = \"setupnames\"", "module = \"setupnames\"\ntextfirst = 1",
     "textfirst", 0, "unknown key \"textfirst\" in [[step]]"},
    {"UnknownStateField", "pausePartB = 3", "pausePartZ = 3", "pausePartZ", 0,
     "unknown key \"pausePartZ\" in [state]"},
    {"UnknownSection", "[learner]", "[learners]", "[learners]", 0, "unknown key \"learners\""},
    {"MissingTextFile", "text = \"course.txt\"", "text = \"missing.txt\"", "missing.txt", 0,
     "course text file"},
    {"MissingLogo", "logo = \"KLGO.SCR\"", "logo = \"NONE.SCR\"", "NONE.SCR", 0, "NONE.SCR"},
    {"MissingPictureFolder", "logo = ", "pictures = \"pics\"\nlogo = ", "pics", 0,
     "pictures folder"},
    {"ModuleNotInTheTable", "module = \"setupnames\"", "module = \"setupname\"", "setupname\"", 0,
     "no module named \"setupname\""},
    {"LabelNotDefined", "textFirst = \"lesson2\"", "textFirst = \"lesson3\"", "lesson3", 0,
     "label \"lesson3\" is not defined"},
    {"RecordPastTheEnd", "textFirst = \"quiz\"", "textFirst = 99", "textFirst = 99", 0,
     "record 99 is not in the course text (records 1 to 32)"},
    {"NextLeadsNowhere", "next = \"menu\"", "next = \"mneu\"", "mneu", 0,
     "\"mneu\" is not the id of any step"},
    {"TopicLeadsNowhere", "2 = \"quiz\", 5", "2 = \"qiz\", 5", "qiz", 0, "\"qiz\""},
    {"QuizLeadsNowhere", "2 = \"menu\" }", "2 = \"menus\" }", "menus", 0, "\"menus\""},
    {"MenuIsNoStep", "menu = \"menu\"", "menu = \"topics\"", "topics", 0, "\"topics\""},
    {"LastStepLeadsNowhere", "closing = \"closing\"", "closing = \"lesson\"", "id = \"closing\"",
     -1, "step \"closing\" leads nowhere"},
    {"SecondStepWithAnId", "id = \"lesson2\"", "id = \"lesson\"", "textFirst = \"lesson2\"", -3,
     "a second step with id \"lesson\""},
    {"TextForANumber", "paletteNumber = 1", "paletteNumber = \"1\"", "paletteNumber", 0,
     "paletteNumber: expected a whole number"},
    {"ColourTableShort", "[1, 2, 3, 0, 0, 2, 7", "[1, 2, 3, 0, 2, 7", "colourTable", 0,
     "colourTable: expected 19 entries"},
    {"EntryOutsideTheTable", "pausePartB = 3", "pausePartB = 3\ninsertText = { 10 = \"x\" }",
     "insertText = {", 0, "insertText: entry \"10\": expected an index 0 to 9"},
    {"TomlSyntax", "paletteNumber = 1", "paletteNumber = = 1", "= = 1", 0, ""},
    {"UnknownNextProgram", "module = \"setupnames\"",
     "module = \"setupnames\"\nstate = { nextProgram = \"nosuch\" }", "nosuch", 0,
     "nextProgram: no module named \"nosuch\""},
    {"MenuMissing", "menu = \"menu\"\n", "", "[course]", 0, "the key \"menu\" is missing"},
    {"PromptColourOutOfRange", "colour = 3", "colour = 7", "colour = 7", 0,
     "colour: expected a graphics text colour 0 to 3"},
    {"NineParams", "\"1\", \"WW\"]\n\n[[step]]\nid = \"setup\"",
     "\"1\", \"WW\", \"9\"]\n\n[[step]]\nid = \"setup\"", "\"WW\", \"9\"]", 0,
     "params: expected a list of at most 8 texts"},
    {"TextOutsideCodePage437", "\"Press the SPACE BAR\"", "\"Press \u65e5\"", "Press", 0,
     "spacePrompt: a character outside code page 437"},
    {"FlagNotAFlag", "pausePartB = 3", "pausePartB = 3\naltColours = 2", "altColours", 0,
     "altColours: expected true or false"},
    {"LessonsNotAList", "title = ", "lessons = \"One\"\ntitle = ", "lessons", 0,
     "lessons: expected up to 4 titles, of the menu's topics 1 to 4"},
    {"FiveLessons", "title = ", "lessons = [\"1\", \"2\", \"3\", \"4\", \"5\"]\ntitle = ",
     "lessons", 0, "lessons: expected up to 4 titles"},
    {"StepTitleOutsideCodePage437", "module = \"setupnames\"",
     "module = \"setupnames\"\ntitle = \"Set-up \u20ac\"", "Set-up", 0,
     "title: a character outside code page 437"},
    {"MasteryScoreAbove1", "title = ", "masteryScore = 80\ntitle = ", "masteryScore", 0,
     "masteryScore: expected a number from 0 to 1"},
    {"MasteryScoreBelow0", "title = ", "masteryScore = -0.5\ntitle = ", "masteryScore", 0,
     "masteryScore: expected a number from 0 to 1"},
    {"MasteryScoreAsText", "title = ", "masteryScore = \"0.8\"\ntitle = ", "masteryScore", 0,
     "masteryScore: expected a number from 0 to 1"},
};

class BrokenPlanTest : public ::testing::TestWithParam<BrokenPlan> {};

// Applies the row's edit, works out the expected line from the edited text, then reads the plan
// and looks for both place and message in the error.
TEST_P(BrokenPlanTest, IsRefusedNamingThePlanFileAndLine) {
    const BrokenPlan& broken = GetParam();
    std::string text = kPlan;
    const std::size_t at = text.find(broken.from);
    // Stops a row whose text is no longer in the good plan, which would otherwise fail less
    // clearly further on.
    ASSERT_NE(at, std::string::npos) << broken.from;
    text.replace(at, std::string(broken.from).size(), broken.to);
    // Searched after the edit, because the edit may add or remove lines and the marker is often
    // part of the new text.
    const std::size_t marker = text.find(broken.marker);
    ASSERT_NE(marker, std::string::npos) << broken.marker;
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + marker, '\n')) + 1 +
                     broken.lineOffset;

    CoursePackage package;
    try {
        package.readPlan(text);
        // Reached only if no error was thrown; an exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "the plan was accepted";
    } catch (const course::CourseError& error) {
        // The closing colon keeps a short number from matching a longer one: ":1:" is not found in
        // ":12:".
        const std::string where =
            (package.folder / "course.toml").string() + ":" + std::to_string(line) + ":";
        EXPECT_THAT(error.what(), HasSubstr(where));
        EXPECT_THAT(error.what(), HasSubstr(broken.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, BrokenPlanTest, ::testing::ValuesIn(kBrokenPlans),
                         [](const auto& info) { return std::string(info.param.name); });

// The text file stays and only its labels file goes. The error must name the missing file and
// still point into the plan, where the author used the label.
TEST(PlanReader, AMissingLabelsFileIsNamedWhereALabelIsUsed) {
    CoursePackage package;
    std::filesystem::remove(package.folder / "course.txt.labels.json");
    try {
        package.readPlan(kPlan);
        FAIL() << "the plan was accepted";
    } catch (const course::CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("labels file"));
        EXPECT_THAT(error.what(), HasSubstr("course.toml:"));
    }
}

}  // namespace
}  // namespace player::testing
