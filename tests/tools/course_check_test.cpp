// The course checker on small courses: a clean page for every module, then one fault at a
// time (a table), each of which the checker must name with its step, record and fix.
#include "tools/course_check.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/registry.h"
#include "tools/picture_png.h"
#include "tools/text_source.h"

namespace {

using Records = std::vector<std::string>;

// Pads or cuts to exactly 40 characters of source notation, before compiling. A colour code such
// as {s2} therefore counts here as the four characters it is written with, and a UTF-8 box
// character as its three bytes.
std::string record(std::string text) {
    text.resize(40, ' ');
    return text;
}

// `count` records "<prefix>line k", each cut to `width` characters.
void addLines(Records& records, int count, const std::string& prefix, std::size_t width = 20) {
    for (int k = 1; k <= count; ++k)
        records.push_back(record((prefix + "line " + std::to_string(k)).substr(0, width)));
}

// `character` counts from 1, as the findings do. The text overwrites what stands there instead of
// pushing it along: withAt("Item 4", 28, "____") puts the blank in characters 28-31 and leaves the
// record 40 long. A text that starts near the end and runs past character 40 would make the record
// longer.
std::string withAt(std::string line, std::size_t character, const std::string& text) {
    line = record(line);
    line.replace(character - 1, text.size(), text);
    return line;
}

// One step of a course under test: its module, records from record 1 on, textLast as an
// offset from the first record, and the module parameters.
struct Page {
    std::string module;
    Records records;
    // Added to the first record's number, 3, to give textLast. A page that leaves it at 0 is
    // checked with textLast equal to textFirst, however many records it has.
    int lastOffset = 0;
    // Counted from 0 here and from 1 in the step: params[2] becomes moduleParam3.
    std::array<std::string, 8> params{};
};

// Two blocks, each closed by a record that begins with ">". The nine blanks before the title put
// it in characters 10-19, inside the window of characters 10-20 that the checker allows.
Page topicMenuPage() {
    Page page{"topicmenu", {}};
    page.records = {record("         Topic Menu"), record(">"), record("Choose a topic:"),
                    record(">")};
    return page;
}

// Records 3-8 are the frame and 9-11 the introduction, then each question is a block of two
// records closed by ">": 12-13 and 14-15. The cases that damage a question block rely on these
// positions.
Page letterQuizPage() {
    Page page{"letterquiz", {}};
    // The default cut at 20 characters keeps these lines within characters 1-21, the part shown as
    // a framed line.
    addLines(page.records, 6, "frame ");
    addLines(page.records, 3, "  intro ");
    for (int q = 1; q <= 2; ++q) {
        page.records.push_back(record("  Question " + std::to_string(q)));
        page.records.push_back(record(">  A. yes  B. no"));
    }
    // In order: the number of questions, the letters accepted as answers, the layout variant, and
    // the key with one letter for each question. The key must be as long as the count says and use
    // only the accepted letters.
    page.params = {"2", "AB", "1", "BA"};
    return page;
}

// Records 3 and 4 are the heading and 5-7 the body, so lastOffset is 4. The third parameter is the
// first row of the body: from row 8 the three body lines have plenty of room, while a first row of
// 24 would put record 7 on row 26.
Page signOnPage() {
    Page page{"signon", {record("Welcome"), record("to the course")}};
    page.records.push_back(record("  Plain words on the page."));
    page.records.push_back(record(" *A bullet line in {s2}colour."));
    // Cut by record() after "at", so the text fills characters 3-40. A row shows 34 characters,
    // 3-36, so this line makes even the clean page go through the wrap.
    page.records.push_back(record("  A line long enough to need the wrap at the end"));
    page.lastOffset = 4;
    page.params = {"", "KAPTITLE", "8", "1", "RED", "ALL", "1", "WW"};
    return page;
}

// The sign-on page with its body (records 5 on) replaced.
std::function<Page()> signOnBody(std::vector<std::string> body) {
    // The body is captured by value, because the case table is built long before the test calls
    // this function.
    return [body] {
        Page page = signOnPage();
        // Keeps the two heading records, so the first replacement line is always record 5, the
        // number the expected findings use.
        page.records.resize(2);
        for (const std::string& line : body)
            page.records.push_back(record(line));
        // Follows the new length: two body lines make four records, an offset of 3 and a textLast
        // of 6.
        page.lastOffset = static_cast<int>(page.records.size()) - 1;
        return page;
    };
}

// Two blocks of three records, 3-5 and 6-8, each ended by ">". Where the first block ends decides
// where the second starts, so losing the first marker makes the first block run on to record 8 and
// the second would start at 9, past textLast.
Page showcasePage() {
    Page page{"showcase", {}};
    addLines(page.records, 2, "            first ");
    page.records.push_back(record(">"));
    addLines(page.records, 2, "            second ");
    page.records.push_back(record(">"));
    page.lastOffset = 5;
    return page;
}

// Four heading records, then 15 statements for each of two screens: 34 records, so lastOffset is
// 33. Records added at index 34 lengthen the second screen only.
Page featBenePage() {
    Page page{"featbene", {}};
    addLines(page.records, 4, "   heading ");
    addLines(page.records, 15, "statement ");
    addLines(page.records, 15, "statement 2 ");
    page.lastOffset = 33;
    return page;
}

Page custPlanPage() {
    // The character, counted from 1, where custplan draws the blank in each item's line. The
    // item's record must hold its underscores at the same place, or the checker reports what
    // stands there instead.
    constexpr std::array<std::size_t, 8> kBlank{28, 27, 18, 28, 16, 20, 34, 22};
    Page page{"custplan", {record("unused"), record("unused")}};
    // Items 4 to 6 share their rows with items 1 to 3, which cover their first character.
    for (std::size_t q = 0; q < kBlank.size(); ++q) {
        // Items 4 to 6 are q 3 to 5. Without the leading blank, the "I" of "Item 4" would stand in
        // character 1 and be covered when the item on its left is asked.
        const std::string lead = q >= 3 && q <= 5 ? " " : "";
        page.records.push_back(withAt(lead + "Item " + std::to_string(q + 1), kBlank[q], "____"));
    }
    // With the two unused records and the eight items this makes 22 records, so the offset below
    // is 21.
    addLines(page.records, 12, "category ");
    page.lastOffset = 21;
    return page;
}

// 12 objectives, 5 features, 15 instructions and 5 benefits, in that order. The blank before each
// letter puts it in character 2, where the checker looks for it; index 13 is therefore feature
// line B.
Page obfChartPage() {
    Page page{"obfchart", {}};
    addLines(page.records, 12, "objective ");
    for (const char letter : std::string("ABCDE"))
        page.records.push_back(record(std::string(" ") + letter + ". feature"));
    addLines(page.records, 15, "instruction ");
    for (const char letter : std::string("ABCDE"))
        page.records.push_back(record(std::string(" ") + letter + ". benefit"));
    return page;
}

// 3 + 6 + 2 + 36 = 47 records, which fill records 3-49. Taking one away leaves the course with 48,
// and the check must then miss record 49. lastOffset stays 0, so textLast does not tell where this
// page's text ends.
Page situationPage() {
    Page page{"situation", {}};
    addLines(page.records, 3, "title {c2}");
    addLines(page.records, 6, "label ");
    addLines(page.records, 2, "heading ");
    addLines(page.records, 36, "        ", 30);
    return page;
}

// The order is fixed: 14 statements (records 3-16), the answer row (17), the feature sentence with
// its 7 lines (18-25) and the benefit sentence with its 3 lines (26-29). Each feedback has rows
// 14-25, 12 in all, so nine more records at the end make the benefit feedback 13 long and one too
// many.
Page bcfQuizPage() {
    Page page{"bcfquiz", {}};
    addLines(page.records, 14, "statement ");
    // The answer field stands on the last row of the page, from column 15.
    page.records.push_back(record("Letters:"));
    // The chosen letters take the place of "&", so the sentence needs room for them and not just
    // for its own characters.
    page.records.push_back(record("You chose &: features."));
    addLines(page.records, 7, "feature feedback ");
    page.records.push_back(record("You chose &: benefits."));
    addLines(page.records, 3, "benefit feedback ");
    page.lastOffset = 26;
    return page;
}

Page factPicsPage() {
    return {"factpics", {record("{c3}Five facts"), record("about the product")}};
}

// Records 3-6 are the top lines and 7-10 the bottom ones, shown from row 22 to row 25. One more
// offset brings in record 11, which would need row 26.
Page penWordsPage() {
    Page page{"penwords", {}};
    addLines(page.records, 4, "top ");
    addLines(page.records, 4, "bottom ");
    page.lastOffset = 7;
    return page;
}

Page penBenefitsPage() {
    return {"penbenefits", {record("The benefits")}};
}

// Records are written in source notation and compiled as course text build does it.
Records compiled(const Records& records) {
    // Each record is compiled on its own, so its index does not change. This happens after the
    // fault is applied, which lets a fault be written in source notation: {x84} becomes byte 132.
    Records bytes;
    for (const std::string& r : records)
        bytes.push_back(tools::compileCourseText(r, "page.src").records.at(0));
    return bytes;
}

struct CheckCase {
    std::string name;
    // A function and not a finished page, so each case starts from a fresh copy and a fault cannot
    // leak into the next one.
    std::function<Page()> page;
    // Changes the page, the course or the pictures before the check.
    std::function<void(Page&, tools::CourseToCheck&, const std::filesystem::path&)> fault;
    // "" for a clean course; else a part of one finding.
    std::string finding;
};

void noFault(Page&, tools::CourseToCheck&, const std::filesystem::path&) {}

// Opening without append empties an existing file first, so a case can replace a picture that
// SetUp wrote. The temporary stream closes at the end of the statement, before the checker reads
// the file.
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A picture of the given size with all pixels set to 1. Only its size matters to the cases that
// use it.
std::vector<std::uint8_t> smallPicture(int width, int height) {
    tools::PixelPicture picture{width, height, {}};
    picture.pixels.assign(static_cast<std::size_t>(width * height), 1);
    return tools::pictureFileBytes(picture);
}

// Gives each case its own folder holding a small valid picture for every file the modules name, so
// that a clean page has no picture finding and a picture case has to spoil just one file. The
// process number in the folder's name keeps test processes that run side by side apart, and
// TearDown clears the folder between cases.
class CourseCheck : public ::testing::TestWithParam<CheckCase> {
  protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("course_check_" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(folder);
        for (const course::ModulePicture& picture : course::modulePictures())
            writeBytes(folder / picture.file.name, smallPicture(4, 2));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

// The order matters: the page is built, the fault changes it, and only then are the step's text
// range, its parameters and the course's records filled in from it. A fault therefore changes the
// page's records, offset and parameters; anything it wrote to course.records would be overwritten.
TEST_P(CourseCheck, FindsTheFaultOrNothing) {
    Page page = GetParam().page();
    tools::CourseToCheck course;
    course.pictureFolder = folder;
    course.longestName = "Firstname Lastname";
    course.firstStep = "page";
    tools::StepToCheck step;
    step.id = "page";
    step.module = page.module;
    course.steps.push_back(step);
    GetParam().fault(page, course, folder);

    // Looked up again after the fault, which may have put a set-up step in front. The page must
    // stay the last step for this to find it.
    tools::StepToCheck& checked = course.steps.back();
    checked.module = page.module;
    // Two filler records come before the page, so index i of page.records is record i + 3 of the
    // course: a change at index 12 is reported for record 15. Starting at 3 also shows up a
    // checker that counts from the page instead of from the course.
    checked.state.textFirst = 3;
    checked.state.textLast = 3 + page.lastOffset;
    for (int i = 1; i <= 8; ++i)
        checked.state.moduleParam(i) = page.params[static_cast<std::size_t>(i - 1)];
    // Must match the textFirst above: adding or removing a filler record shifts the record numbers
    // in the expected findings.
    course.records = {record("record one"), record("record two")};
    for (const std::string& r : compiled(page.records))
        course.records.push_back(r);

    std::vector<std::string> texts;
    for (const course::check::CheckFinding& finding : tools::checkCourse(course))
        texts.push_back(finding.text());
    // A clean case allows no finding at all, not even a warning. A faulty one needs a single
    // finding that contains the expected text, and may have others beside it, since one fault can
    // have several effects.
    if (GetParam().finding.empty()) {
        EXPECT_THAT(texts, ::testing::IsEmpty());
    } else {
        EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr(GetParam().finding)));
    }
}

// A course whose first step is setupnames, then the page.
void afterSetupNames(Page&, tools::CourseToCheck& course, const std::filesystem::path&) {
    tools::StepToCheck setup;
    setup.id = "setup";
    setup.module = "setupnames";
    // Leads on to the page, so the names that set-up fills in, such as &9, have a text by the time
    // the page is shown.
    setup.followers = {"page"};
    // Inserted in front, so the page is still the last step, where the test looks for it.
    course.steps.insert(course.steps.begin(), setup);
    course.firstStep = "setup";
}

// `index` counts from 0 in page.records, so the finding names record index + 3. The text is padded
// or cut to 40 characters like any other record, and an index past the page throws.
std::function<void(Page&, tools::CourseToCheck&, const std::filesystem::path&)> changeRecord(
    std::size_t index, std::string text) {
    return [index, text](Page& page, tools::CourseToCheck&, const std::filesystem::path&) {
        page.records.at(index) = record(text);
    };
}

// `index` counts from 1, as moduleParam does, unlike the index of changeRecord.
std::function<void(Page&, tools::CourseToCheck&, const std::filesystem::path&)> changeParam(
    std::size_t index, std::string value) {
    return [index, value](Page& page, tools::CourseToCheck&, const std::filesystem::path&) {
        page.params.at(index - 1) = value;
    };
}

// Moves textLast without touching the records, for a step whose range does not fit its text.
// Offset 8 gives textLast 11.
std::function<void(Page&, tools::CourseToCheck&, const std::filesystem::path&)> lastOffset(
    int offset) {
    return [offset](Page& page, tools::CourseToCheck&, const std::filesystem::path&) {
        page.lastOffset = offset;
    };
}

// Inserts before index `at`, counted from 0, and moves textLast along so that the longer text is
// still inside the step's range. In the letter quiz, four records at index 9 stand before question
// 1's own two, so its block becomes records 12-17, six lines where layout 1 shows five.
std::function<void(Page&, tools::CourseToCheck&, const std::filesystem::path&)> addRecords(
    std::size_t at, int count) {
    return [at, count](Page& page, tools::CourseToCheck&, const std::filesystem::path&) {
        Records more;
        // Twelve blanks and the cut at 20 leave text in characters 13-20 only.
        addLines(more, count, "            more ");
        page.records.insert(page.records.begin() + static_cast<std::ptrdiff_t>(at), more.begin(),
                            more.end());
        page.lastOffset += count;
    };
}

std::function<void(Page&, tools::CourseToCheck&, const std::filesystem::path&)> pictureFile(
    std::string name, std::vector<std::uint8_t> bytes) {
    return [name, bytes](Page&, tools::CourseToCheck&, const std::filesystem::path& folder) {
        // Empty bytes stand for a missing file, not for a file of length 0.
        if (bytes.empty())
            std::filesystem::remove(folder / name);
        else
            writeBytes(folder / name, bytes);
    };
}

// The last argument makes each case's name part of its test's name. GoogleTest takes only letters,
// digits and underscores there, and no name twice within one instantiation.
INSTANTIATE_TEST_SUITE_P(CleanPages, CourseCheck,
                         ::testing::Values(CheckCase{"topicmenu", topicMenuPage, noFault, ""},
                                           CheckCase{"letterquiz", letterQuizPage, noFault, ""},
                                           CheckCase{"signon", signOnPage, noFault, ""},
                                           CheckCase{"showcase", showcasePage, noFault, ""},
                                           CheckCase{"featbene", featBenePage, noFault, ""},
                                           CheckCase{"custplan", custPlanPage, noFault, ""},
                                           CheckCase{"obfchart", obfChartPage, noFault, ""},
                                           CheckCase{"situation", situationPage, noFault, ""},
                                           CheckCase{"bcfquiz", bcfQuizPage, noFault, ""},
                                           CheckCase{"factpics", factPicsPage, noFault, ""},
                                           CheckCase{"penwords", penWordsPage, noFault, ""},
                                           CheckCase{"penbenefits", penBenefitsPage, noFault, ""},
                                           CheckCase{"signonNameAfterSetup",
                                                     [] {
                                                         // &9 is filled in by set-up, so this page is clean
                                                         // only because the case also puts the setupnames
                                                         // step before it.
                                                         Page page = signOnPage();
                                                         page.records.back() =
                                                             record("  Hello, &9.");
                                                         return page;
                                                     },
                                                     afterSetupNames, ""}),
                         [](const auto& info) { return info.param.name; });

// Some cases here expect no finding: values such as " 2.0", "8.0" and "+1.0" are read as numbers,
// and an empty background is accepted, so the checker must not be stricter than that. In the wrap
// cases the numbers come from the 34 characters of a row: with 37 characters still waiting after
// the last record and one more line written, 37 - 34 = 3 are lost, the "yyy" of the finding.
INSTANTIATE_TEST_SUITE_P(
    Faults, CourseCheck,
    ::testing::Values(
        CheckCase{"RecordPastTheEnd", situationPage,
                  [](Page& page, tools::CourseToCheck&, const std::filesystem::path&) {
                      page.records.pop_back();
                  },
                  "record 49: lies past the end of the course text (48 records)"},
        CheckCase{"MenuBlockWithoutMarker", topicMenuPage, changeRecord(3, "no marker"),
                  "the menu's introduction block from here never reaches a record with \">\""},
        CheckCase{"QuestionBlockWithoutMarker", letterQuizPage, changeRecord(12, "  no end"),
                  "record 14: question 2's block from here never reaches"},
        CheckCase{"QuestionBlockTooLong", letterQuizPage, addRecords(9, 4),
                  "question 1's block has 6 lines (records 12-17), and layout 1 shows and "
                  "clears 5"},
        CheckCase{"ShowcaseFirstBlockWithoutMarker", showcasePage,
                  [](Page& page, tools::CourseToCheck&, const std::filesystem::path&) {
                      // Both markers have to go. With only the first one gone, the first block
                      // would still end at record 8 and the finding would be the empty second
                      // block.
                      page.records.at(2) = record("            no marker");
                      page.records.at(5) = record("            no marker");
                  },
                  "so the second block shows the same records again"},
        CheckCase{"ShowcaseSecondBlockEmpty", showcasePage,
                  changeRecord(2, "            no marker"),
                  "the second text block is empty: it would start at record 9, past textLast"},
        CheckCase{"MenuTopicRowCovered",
                  [] {
                      // The topic text stands at index 5, record 8, which falls on row 11. There
                      // the menu writes its own topic line of 36 characters, covering characters
                      // 2-37.
                      Page page = topicMenuPage();
                      page.records = {record("         Topic Menu"), record(">"),
                                      record("Choose a topic:"), record(""), record(""),
                                      record(" 1. Know your customers"), record(">")};
                      return page;
                  },
                  noFault,
                  "record 8: characters 2-37 \"1. Know your customers\" on row 11 are covered "
                  "by the menu's own topic line \"1. Identify customer characteristics\""},
        CheckCase{"ShowcaseTextUnderTheContinuePrompt", showcasePage,
                  [](Page& page, tools::CourseToCheck& course, const std::filesystem::path& f) {
                      // Fifteen more records make the closing ">" record number 23 and put it on
                      // row 25. Its text then meets the prompt, whose 20 characters cover
                      // characters 19-38 of the record.
                      addRecords(3, 15)(page, course, f);
                      page.records.back() = record(">           the last words of the block");
                  },
                  "record 23: characters 19-38 \"st words of the bloc\" on row 25 lie under "
                  "the prompt \"Space Bar continues.\""},
        CheckCase{"ShowcaseBlockPastRow25", showcasePage, addRecords(3, 17),
                  "showcase's text would reach row 26"},
        CheckCase{"MenuTitleOutsideItsWindow", topicMenuPage, changeRecord(0, "Topic Menu"),
                  "record 3: characters 1-9 \"Topic Men\" lie before the characters 10-20"},
        CheckCase{"FrameLineCut", letterQuizPage,
                  changeRecord(0, "a frame line much too long"),
                  "characters 23-26 \"long\" lie past the characters 1-21 shown as a framed line"},
        CheckCase{"HeadingPastColumn40", featBenePage,
                  changeRecord(0, "   heading that runs right to the end xx"),
                  "characters 37-40 \"d xx\" of the heading would run past column 40"},
        CheckCase{"SecondScreenPastRow25", featBenePage, addRecords(34, 4),
                  "a statement of screen 2 would reach row 26"},
        CheckCase{"BottomLinesPastRow25", penWordsPage, lastOffset(8),
                  "a bottom line would reach row 26: records 7-11 are shown from row 22"},
        CheckCase{"FeedbackPastRow25", bcfQuizPage, addRecords(27, 9),
                  "the benefit feedback has 13 records, and rows 14-25 hold 12"},
        CheckCase{"FeedbackCutWithLetters", bcfQuizPage,
                  changeRecord(15, "You chose & of these, which were features"),
                  "shown as the feature feedback (with the letters B,C,F in place of &)"},
        CheckCase{"SignOnPastRow25", signOnPage, changeParam(3, "24"),
                  "record 7: this line would be written on row 26"},
        CheckCase{"SignOnUnbreakableLine", signOnPage,
                  changeRecord(4, "xx" + std::string(38, 'x')),
                  "no blank or colour code to break at within characters 3-36"},
        // The carried end of a line runs into the next record's first word.
        CheckCase{"SignOnGluedByCarry39",
                  signOnBody({"  No two customers are alike at allXXXX",
                              "  Before you plan, learn the facts."}),
                  noFault,
                  "step page (signon), record 5: the words \"allXXXX\" and \"Before\" run "
                  "together as \"allXXXXBefore\""},
        CheckCase{"SignOnGluedByCarry37",
                  signOnBody({"  Every good plan begins with the facts", "  that you gather."}),
                  noFault, "record 5: the words \"facts\" and \"that\" run together"},
        CheckCase{"SignOnWordLongerThanARow",
                  signOnBody({"  Plain words first.", "  " + std::string(36, 'W'),
                              "  Then more words."}),
                  noFault,
                  "record 6: the word \"" + std::string(36, 'W') +
                      "\" is longer than the 34 characters a row shows"},
        CheckCase{"SignOnBodyLeftEmpty", signOnBody({"  " + std::string(36, 'W'), "  more"}),
                  noFault, "record 5: the page body is left empty"},
        CheckCase{"SignOnCarryLostAtTheEnd",
                  signOnBody({"  Short.", "  a " + std::string(36, 'y')}), noFault,
                  "record 6: the page ends with 37 characters still to wrap, and only one more "
                  "line of 34 is written, so \"yyy\" is lost"},
        // The longest name sign-in takes, 20 + 1 + 20 characters, makes the line wrap.
        CheckCase{"SignOnLongestNamePastRow25",
                  [] {
                      // With the first row set to 23, the three lines take rows 23-25 and leave no
                      // row for a wrap. A short name would fit on the last one; the longest makes
                      // it 11 + 41 + 1 = 53 characters, more than the 34 of a row.
                      Page page = signOnBody({"  one", "  two", "  Thank you, &9."})();
                      page.params[2] = "23";
                      return page;
                  },
                  [](Page& page, tools::CourseToCheck& course, const std::filesystem::path& f) {
                      // Without the set-up step &9 would have no text, and the length of the name
                      // would not come into play.
                      afterSetupNames(page, course, f);
                      course.longestName = std::string(20, 'M') + " " + std::string(20, 'M');
                  },
                  "record 7: the rest of the page's last line would be written on row 26"},
        CheckCase{"TextUnderTheAnswerField", bcfQuizPage, changeRecord(14, "Answer:   ABCDEF"),
                  "record 17: characters 11-17 \"ABCDEF\" lie under the answer field (row 17, "
                  "columns 15-21)"},
        CheckCase{"RightItemCoveredByTheLeftOne", custPlanPage, changeRecord(5, withAt("Item 4", 28, "____")),
                  "record 8: character 1 \"I\" is covered when the item on the left of its row is "
                  "asked"},
        CheckCase{"SignOnWrongColourCode", signOnPage, changeRecord(2, "  red {c2}here"),
                  "is no colour code (only 228-231 select a colour on a sign-on page)"},
        CheckCase{"SituationColourWithoutColour", situationPage,
                  changeRecord(3, "label {x84} box"),
                  "character 7 (byte 132) of a subject's label gives no colour (it would be "
                  "colour 4)"},
        CheckCase{"ShowcaseColourCode", showcasePage, changeRecord(0, "            ═"),
                  "character 13 (byte 205) of showcase's text is shown as a blank"},
        CheckCase{"PlaceholderWithoutText", signOnPage, changeRecord(4, "  Hello, &9."),
                  "step page (signon), record 7: placeholder &9 has no text"},
        CheckCase{"PlaceholderWithoutWrap",
                  [] {
                      // The name has a text here, since set-up runs first. Clearing the eighth
                      // parameter, "WW", turns off the wrap, and the placeholder is then not
                      // replaced.
                      Page page = signOnPage();
                      page.records.back() = record("  Hello, &9.");
                      page.params[7] = "";
                      return page;
                  },
                  afterSetupNames, "placeholder &9 is shown as it stands"},
        CheckCase{"CustPlanBlankMissing", custPlanPage, changeRecord(4, "Item 3 without a blank"),
                  "item 3's line has \"blan\" where custplan draws the blank"},
        CheckCase{"ObfChartLetter", obfChartPage, changeRecord(13, " X. feature"),
                  "feature line B has \"X\" in character 2"},
        CheckCase{"QuizLayoutOutOfRange", letterQuizPage, changeParam(3, "4"),
                  "moduleParam3: the layout variant is \"4\", and letterquiz has layouts 1, 2 and "
                  "3 only"},
        CheckCase{"QuizCountAsANumber", letterQuizPage, changeParam(1, " 2.0"), ""},
        CheckCase{"QuizCountWithoutANumber", letterQuizPage, changeParam(1, "two"),
                  "moduleParam1: the number of questions is \"two\", so letterquiz asks none"},
        CheckCase{"QuizCountNegative", letterQuizPage, changeParam(1, "-2"),
                  "moduleParam1: the number of questions is \"-2\", so letterquiz asks none"},
        CheckCase{"QuizKeyTooShort", letterQuizPage, changeParam(4, "B"),
                  "moduleParam4: the answer key \"B\" has 1 letters for 2 questions"},
        CheckCase{"QuizKeyLetterNotAccepted", letterQuizPage, changeParam(4, "BZ"),
                  "question 2's key letter \"Z\" is not among the letters"},
        CheckCase{"QuizLettersInSmallLetters",
                  [] {
                      // Letters and key are changed together, so they still agree with each other
                      // and only their being small letters is at fault.
                      Page page = letterQuizPage();
                      page.params[1] = "ab";
                      page.params[3] = "ba";
                      return page;
                  },
                  noFault, "hold small letters, which no key gives"},
        CheckCase{"SignOnRowOutOfRange", signOnPage, changeParam(3, "26"),
                  "moduleParam3: the first row is \"26\", not a row from 1 to 25"},
        CheckCase{"SignOnRowAsANumber", signOnPage, changeParam(3, "8.0"), ""},
        CheckCase{"SignOnRowWithoutANumber", signOnPage, changeParam(3, "eight"),
                  "moduleParam3: the first row is \"eight\", not a row from 1 to 25"},
        CheckCase{"SignOnBackgroundAsANumber", signOnPage, changeParam(4, "+1.0"), ""},
        CheckCase{"SignOnBackgroundEmpty", signOnPage, changeParam(4, ""), ""},
        CheckCase{"SignOnBackgroundOutOfRange", signOnPage, changeParam(4, "300"),
                  "moduleParam4: the background colour is \"300\", not a colour number"},
        CheckCase{"SignOnBackgroundWithoutANumber", signOnPage, changeParam(4, "blue"),
                  "warning: step page (signon), moduleParam4: the background colour \"blue\" "
                  "holds no number, so the page's background is colour 0"},
        CheckCase{"SignOnLogoWithoutOne", signOnPage, changeParam(1, "KAPLOGO"),
                  "the page shows the logo, and the course has none"},
        CheckCase{"PictureMissing", factPicsPage, pictureFile("F1AP.SCR", {}),
                  "picture F1AP.SCR: there is no such file"},
        CheckCase{"NotAPicture", penBenefitsPage, pictureFile("BEN2.SCR", {0x41, 0, 0, 0, 0, 0, 0}),
                  "expected the picture marker 253"},
        CheckCase{"PictureTooBig", penBenefitsPage, pictureFile("BEN1.SCR", smallPicture(40, 2)),
                  "40 x 2 pixels need 24 bytes; this picture's slot holds 22 bytes, for "
                  "example 20 x 1"},
        CheckCase{"PictureOffTheScreen", factPicsPage, pictureFile("F1AO.SCR", smallPicture(8, 100)),
                  "8 x 100 pixels placed at (48, 102) reach past the 320 x 200 screen"},
        CheckCase{"UnknownModule",
                  [] {
                      Page page = penBenefitsPage();
                      page.module = "penpals";
                      return page;
                  },
                  noFault, "there is no module \"penpals\""}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// Q at a pause of kind 3 leads to the menu; a page after the menu then runs without what
// the skipped set-up fills in.
class PlaceholderAlongThePlan : public ::testing::TestWithParam<int> {};

// The plan is welcome, setup, menu, page, and only setup gives &3 a text. If Q at the first pause
// can jump to the menu, one way to the page misses setup, and one such way is enough for a finding
// even though the normal way is fine.
TEST_P(PlaceholderAlongThePlan, QuitBeforeSetUpLeavesTheNameEmpty) {
    const int firstPauseMode = GetParam();
    tools::CourseToCheck course;
    course.records = compiled({record("  Welcome."), record("         Topic Menu"), record(">"),
                               record("Choose a topic:"), record(">"), record("  Hello, &3.")});
    // firstStep and menuStep name steps by id, so they must match the ids given to step() below.
    // menuStep is where Q leads.
    course.firstStep = "welcome";
    course.menuStep = "menu";
    course.longestName = "First Last";
    const auto step = [](std::string id, std::string module, int first, int last,
                         std::vector<std::string> followers) {
        tools::StepToCheck s;
        s.id = std::move(id);
        s.module = std::move(module);
        s.state.textFirst = first;
        s.state.textLast = last;
        s.followers = std::move(followers);
        // Only the sign-on pages need parameters here: a first row, and "WW", without which the
        // placeholder on the last page would be reported as shown as it stands and not as having
        // no text.
        if (s.module == "signon") {
            const std::array<std::string, 8> params{"", "", "8", "1", "", "ALL", "1", "WW"};
            for (int i = 1; i <= 8; ++i)
                s.state.moduleParam(i) = params[static_cast<std::size_t>(i - 1)];
        }
        return s;
    };
    // The followers spell out the normal order. The jump made by Q is not among them; the checker
    // has to find it from the pause mode and menuStep.
    course.steps = {step("welcome", "signon", 1, 1, {"setup"}),
                    step("setup", "setupnames", 0, 0, {"menu"}),
                    step("menu", "topicmenu", 2, 0, {"page"}), step("page", "signon", 6, 6, {})};
    course.steps[0].state.pauseMode = firstPauseMode;
    // What the sign-on page leaves for set-up's pause: kind 3, but set-up fills the texts
    // before it.
    course.steps[0].state.pausePartB = 3;

    // The course has no pictures: only what is said of placeholders counts here.
    std::vector<std::string> texts;
    for (const course::check::CheckFinding& finding : tools::checkCourse(course)) {
        if (finding.problem.starts_with("placeholder"))
            texts.push_back(finding.text());
    }
    // The kind is in the low four bits: 19 is 16 + 3, so 19 & 15 is 3 and counts as kind 3 too.
    // Comparing the whole value would miss it.
    if ((firstPauseMode & 15) == 3) {
        // Exactly one finding: the page can be reached in two ways, and the fault must not be
        // reported twice.
        EXPECT_THAT(texts, ::testing::ElementsAre(::testing::HasSubstr(
                               "step page (signon), record 6: placeholder &3 has no text")));
    } else {
        EXPECT_THAT(texts, ::testing::IsEmpty());
    }
}

// 0 and 1 are kinds that do not lead to the menu; 3 and 19 are both kind 3, without and with a
// higher bit set.
INSTANTIATE_TEST_SUITE_P(FirstPauseKind, PlaceholderAlongThePlan, ::testing::Values(0, 1, 3, 19));
