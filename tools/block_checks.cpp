// Checks of the modules that read blocks of records up to a ">" marker: the topic menu's
// title and introduction, the letter quiz's questions (and its parameters), showcase's two
// text blocks.
#include <algorithm>
#include <string>

#include "framework/module.h"
#include "framework/page_pause.h"
#include "modules/letterquiz/letterquiz_tables.h"
#include "modules/showcase/showcase_tables.h"
#include "modules/topicmenu/topicmenu_tables.h"
#include "tools/module_checks.h"

namespace tools {
namespace {

// Only a record's first character is compared with it; a ">" further along a record is ordinary
// text.
constexpr char kBlockEnd = '>';

// Record `n` must exist, so callers test that first. An empty record is no marker, since index 0
// of an empty string gives the null character.
bool endsBlock(const StepText& text, int n) {
    return text.record(n)[0] == kBlockEnd;
}

// The marker record of the block from `first`, or 0 when none comes up to `limit`.
int blockEnd(const StepText& text, int first, int limit) {
    // A gap in the records ends the search just as `limit` does, and a `first` past `limit` gives
    // 0 without reading a record. Callers read 0 as "no marker", never as a record number.
    for (int n = first; n <= limit && text.exists(n); ++n) {
        if (endsBlock(text, n))
            return n;
    }
    return 0;
}

// A block read on to the end of the file: reports it and returns 0; else its marker.
int requireBlockEnd(const StepContext& step, int first, std::string_view what) {
    // The first record is tested on its own so that a block that isn't there at all gets its own
    // finding instead of the one about a missing marker. Both failures return 0, so a caller need
    // only stop.
    if (!requireRecord(step.report, step.text, first, what,
                       "add the block to the course text, or set textFirst to its first record"))
        return 0;
    // The search goes to the end of the file, not to `last()` as in checkShowcase: a marker beyond
    // the last record in use still ends the block.
    const int marker = blockEnd(step.text, first, step.text.recordCount());
    if (marker == 0) {
        step.report.addAtRecord(first,
                                std::string(what) +
                                    " from here never reaches a record with \">\" "
                                    "in column 1, so it runs on to the end of the "
                                    "file",
                                "end the block with a \">\" record");
    }
    return marker;
}

using course::letterquiz::Layout;

// The blocks have no numbers of their own: each is found only from the marker of the one before
// it. With `first` 30 and a marker at 34, question 1 is records 30-34 and question 2 starts at 35.
// That is why the walk stops at the first block that has no marker or is too long.
void checkQuestions(const StepContext& step, const Layout& layout, int first, int questions) {
    const Window line{.what = "a question line",
                      .start = course::letterquiz::kRecordStart,
                      .length = course::letterquiz::kShownLength,
                      .column = layout.questionColumn,
                      .screenColumns = 40,
                      .blockMarker = true};
    const int mostLines = course::letterquiz::mostQuestionLines(layout);
    int n = first;
    for (int q = 1; q <= questions; ++q) {
        const std::string what = "question " + std::to_string(q) + "'s block";
        const int marker = requireBlockEnd(step, n, what);
        if (marker == 0)
            return;
        // The marker record counts as a line of the question, hence the + 1: records 30-34 are 5
        // lines, not 4.
        if (marker - n + 1 > mostLines) {
            step.report.addAtRecord(
                n,
                what + " has " + std::to_string(marker - n + 1) + " lines (records " +
                    std::to_string(n) + "-" + std::to_string(marker) + "), and layout " +
                    step.state.moduleParam(3) + " shows and clears " + std::to_string(mostLines) +
                    " from row " + std::to_string(layout.questionRow),
                "shorten the question to " + std::to_string(mostLines) +
                    " records, the last one with \">\" in column 1 (a missing \">\" lets a "
                    "block run on into the next)");
            // The blocks after it are out of step too: one finding says it.
            return;
        }
        // The marker record is included because it takes up a row of the question like the others;
        // `blockMarker` in `line` tells the text check that these records may carry the ">".
        for (int k = n; k <= marker; ++k)
            checkWindowText(step.report, k, step.text.record(k), line);
        n = marker + 1;
    }
}

// Compares the accepted letters, the answer key and the number of questions with one another. No
// check returns early, so one bad parameter can give several findings: with no accepted letters,
// each key letter in use is reported as well. With 0 questions the key is not looked at, and an
// empty one passes.
void checkQuizParameters(const StepContext& step, int questions) {
    const std::string& letters = step.state.moduleParam(2);
    const std::string& key = step.state.moduleParam(4);
    if (letters.empty()) {
        step.report.add("moduleParam2", "the answer field accepts no letters",
                        "give the letters of the answers, for example \"ABCD\"");
    }
    // Typed letters reach the answer field as capitals.
    const auto isSmall = [](char c) { return c >= 'a' && c <= 'z'; };
    // An empty string has no small letters, so the finding above is not doubled here.
    if (std::any_of(letters.begin(), letters.end(), isSmall)) {
        step.report.add("moduleParam2",
                        "the accepted letters \"" + letters +
                            "\" hold small letters, which no key gives: typed letters are "
                            "taken as capitals",
                        "write the accepted letters in capitals");
    }
    // Only a key that is too short is reported. A longer one passes, and the loop below ignores
    // its surplus letters.
    if (static_cast<int>(key.size()) < questions) {
        step.report.add("moduleParam4",
                        "the answer key \"" + key + "\" has " + std::to_string(key.size()) +
                            " letters for " + std::to_string(questions) +
                            " questions, so the later questions have no right answer",
                        "give one key letter per question");
    }
    // Bounded by both lengths: the key may be shorter than the question count, which has been
    // reported by now. Key "ABC" for 5 questions gives one finding above and three letters to
    // check here.
    for (std::size_t q = 0; q < key.size() && static_cast<int>(q) < questions; ++q) {
        // The small-letter test is needed besides the search: with accepted letters "ABc" and key
        // letter "c" the search succeeds, yet a typed letter arrives as "C" and could never match.
        if (letters.find(key[q]) == std::string::npos || isSmall(key[q])) {
            step.report.add(
                "moduleParam4",
                "question " + std::to_string(q + 1) + "'s key letter \"" + std::string(1, key[q]) +
                    "\" is not among the letters the answer field accepts (\"" + letters + "\")",
                "use a letter of moduleParam2, in capitals");
        }
    }
}

// The menu writes its own topic lines over the introduction's rows 11, 13, 15 and 17: a
// record there shows only when it holds the same words, or nothing, from column 5 on.
void checkTopicRows(const StepContext& step, int first, int last) {
    using course::topicmenu::kIntroductionBlock;
    using course::topicmenu::kTopicColumn;
    // Each topic line is matched with the one record that lands on its row, and each clash gets a
    // finding of its own.
    for (const course::topicmenu::TopicLine& topic : course::topicmenu::kTopicLines) {
        // The block's first record is on the window's first row and each further record one row
        // down. If the window began on row 9 and the block at record 20, the topic on row 11 would
        // cover record 22.
        const int n = first + topic.row - kIntroductionBlock.row;
        if (n > last || !step.text.exists(n))
            continue;
        // Turns a screen column into a character position, counted from 1: the window shows
        // character `start` at `column`. With start 2, column 3 and topic column 5, the first
        // covered character would be 2 + 5 - 3 = 4.
        const int from = kIntroductionBlock.start + kTopicColumn - kIntroductionBlock.column;
        const int to = kIntroductionBlock.start + kIntroductionBlock.length - 1;
        // `substr` takes a position counted from 0, hence from - 1, and needs the record to have
        // at least that many characters. It stops at the end of the record, so `covered` can be
        // shorter than the window's part.
        std::string covered = step.text.record(n).substr(static_cast<std::size_t>(from - 1),
                                                         static_cast<std::size_t>(to - from + 1));
        std::string topicText(topic.text);
        // Brings the topic to the length of `covered`, padding it with blanks or cutting it, so
        // that blanks after the same words do not count as a difference.
        topicText.resize(covered.size(), ' ');
        if (covered == topicText || covered.find_first_not_of(' ') == std::string::npos)
            continue;
        step.report.addAtRecord(n,
                                "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                    " \"" + sourceText(step.text.record(n), from, to) +
                                    "\" on row " + std::to_string(topic.row) +
                                    " are covered by the menu's own topic line \"" +
                                    std::string(topic.text) + "\"",
                                "write the topic there as the menu does, or leave it blank");
    }
}

// showcase's continue prompt is written over row 25 after each block.
void checkUnderContinuePrompt(const StepContext& step, int blockStart, int blockEnd) {
    // The record that lands on the prompt's row, counted from the block's first text row. A block
    // too short to reach that row has nothing under the prompt. The parameter `blockEnd` hides the
    // function of that name in here.
    const int n = blockStart + course::kContinueRow - course::showcase::kFirstTextRow;
    if (n > blockEnd || !step.text.exists(n))
        return;
    // Record positions line up with screen columns.
    const int from = course::kContinueColumn;
    // `to` is the last character under the prompt, itself included, hence the - 1.
    const int to = from + static_cast<int>(course::kContinuePrompt.size()) - 1;
    const std::string& record = step.text.record(n);
    if (record.substr(static_cast<std::size_t>(from - 1), course::kContinuePrompt.size())
            .find_first_not_of(' ') == std::string::npos)
        return;
    step.report.addAtRecord(n,
                            "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                " \"" + sourceText(record, from, to) +
                                "\" on row 25 lie under the prompt \"" +
                                std::string(course::kContinuePrompt) +
                                "\", which showcase writes there after the block",
                            "end the block on row 24, or leave characters " + std::to_string(from) +
                                "-" + std::to_string(to) + " blank");
}

}  // namespace

// The two blocks follow each other directly, so the introduction can be found only through the
// title's marker. Without that marker the check ends, as any further finding would be about the
// wrong records.
void checkTopicMenu(const StepContext& step) {
    const int titleEnd = requireBlockEnd(step, step.text.first(), "the menu's title block");
    if (titleEnd == 0)
        return;
    const course::TextWindow& title = course::topicmenu::kTitleBlock;
    // The range stops before the marker record, unlike the question blocks of letterquiz, where
    // the marker's record is a line of the text.
    checkRange(step.report, step.text,
               {step.text.first(), titleEnd - 1, title.row, title.lastRow,
                "end the title block by record"},
               {.what = "the menu's title",
                .start = title.start,
                .length = title.length,
                .column = title.column});
    const int introFirst = titleEnd + 1;
    const int introEnd = requireBlockEnd(step, introFirst, "the menu's introduction block");
    if (introEnd == 0)
        return;
    const course::TextWindow& intro = course::topicmenu::kIntroductionBlock;
    // This looks only at what the topic lines cover; the range check after it deals with the
    // introduction's rows and width.
    checkTopicRows(step, introFirst, introEnd - 1);
    checkRange(step.report, step.text,
               {introFirst, introEnd - 1, intro.row, intro.lastRow,
                "end the introduction block by record"},
               {.what = "the menu's introduction",
                .start = intro.start,
                .length = intro.length,
                .column = intro.column});
}

// The layout variant comes first because it decides how many records each part has and where they
// go; the question count comes next because both the answer key and the walk through the blocks
// depend on it. A bad value in either ends the check.
void checkLetterQuiz(const StepContext& step) {
    const std::string& variantText = step.state.moduleParam(3);
    const int variant = course::numericValue(variantText);
    // This also keeps the index into `kLayouts` in range below: variants 1 to 3 become 0 to 2.
    if (variant < 1 || variant > 3) {
        step.report.add("moduleParam3",
                        "the layout variant is \"" + variantText +
                            "\", and letterquiz has layouts "
                            "1, 2 and 3 only",
                        "set moduleParam3 to \"1\", \"2\" or \"3\"");
        return;
    }
    // Read as letterquiz reads it: "6.0" is 6 questions; a negative count or one with no
    // number in it asks none, which no author means.
    const std::string& countText = step.state.moduleParam(1);
    const int questions = course::numericValue(countText);
    if (questions < 0 || holdsNoNumber(countText)) {
        step.report.add("moduleParam1",
                        "the number of questions is \"" + countText + "\", so letterquiz asks none",
                        "give the number of question blocks, for example \"6\"");
        return;
    }
    checkQuizParameters(step, questions);

    const Layout& layout = course::letterquiz::kLayouts[static_cast<std::size_t>(variant - 1)];
    const int first = step.text.first();
    // The framed lines and the introduction have no markers; their lengths come from the layout
    // alone. With `first` 1, 4 framed lines and 3 introduction lines, they are records 1-4 and
    // 5-7, and the questions start at 8. The framed text begins one column to the right of
    // `frameColumn`.
    checkRange(step.report, step.text,
               {first, first + layout.frameLines - 1, layout.frameRow, 25, ""},
               {.what = "a framed line",
                .start = 1,
                .length = layout.frameWidth,
                .column = layout.frameColumn + 1});
    const int introFirst = first + layout.frameLines;
    checkRange(step.report, step.text,
               {introFirst, introFirst + layout.introLines - 1, layout.introRow, 25, ""},
               {.what = "the introduction",
                .start = course::letterquiz::kRecordStart,
                .length = course::letterquiz::kShownLength,
                .column = layout.introColumn});
    checkQuestions(step, layout, introFirst + layout.introLines, questions);
}

// Walks two blocks between textFirst and textLast. Here textLast is a hard limit: a marker beyond
// it does not count. The second block may do without a marker and then ends at textLast; the first
// may not, since its marker is what tells where the second begins.
void checkShowcase(const StepContext& step) {
    using course::showcase::kFirstTextRow;
    using course::showcase::kLastTextRow;
    using course::showcase::kTextColumn;
    // Characters from the text column on are shown at it.
    const Window line{.what = "showcase's text",
                      .start = kTextColumn,
                      .length = static_cast<int>(course::showcase::kWindowLength),
                      .column = kTextColumn,
                      .colours = ColourCodes::Blanked,
                      .blockMarker = true};
    const int last = step.text.last();
    int blockStart = step.text.first();
    for (int block = 1; block <= 2; ++block) {
        const std::string what = block == 1 ? "the first text block" : "the second text block";
        // For the second block this happens when the first one's marker is textLast itself: with
        // both at 40, the next block would start at 41.
        if (blockStart > last) {
            step.report.add("textLast " + std::to_string(last),
                            what + " is empty: it would start at record " +
                                std::to_string(blockStart) + ", past textLast",
                            "set textLast to the second block's \">\" record");
            return;
        }
        int marker = blockEnd(step.text, blockStart, last);
        // Without a marker the block is checked up to textLast, so its text is still looked at
        // before the missing marker is reported.
        const int end = marker == 0 ? last : marker;
        checkRange(step.report, step.text,
                   {blockStart, end, kFirstTextRow, kLastTextRow,
                    "end the block with a \">\" record by record"},
                   line);
        // Returning here matters: with `marker` 0 the next block would start at record 1, whatever
        // textFirst is.
        if (marker == 0 && block == 1) {
            step.report.addAtRecord(blockStart,
                                    what + " has no record with \">\" in column 1 up to textLast " +
                                        std::to_string(last) +
                                        ", so the second block shows the same records again",
                                    "end the first block with a \">\" record");
            return;
        }
        checkUnderContinuePrompt(step, blockStart, end);
        blockStart = marker + 1;
        // Only a marker short of textLast leaves records over: with textLast 40 and the marker at
        // 35, records 36-40 are reported. A block without a marker has used them all.
        if (block == 2 && marker != 0 && marker < last) {
            step.report.addAtRecord(marker + 1,
                                    "records " + std::to_string(marker + 1) + "-" +
                                        std::to_string(last) +
                                        " follow the second block and are never shown",
                                    "set textLast to " + std::to_string(marker));
        }
    }
}

}  // namespace tools
