// situation's subjects: each picture, the capacity of its image and where it stands on
// the list page and on the explanation pages. The module runs on these tables, and the
// tools read them through the module table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/course_state.h"
#include "modules/common/module_tables.h"

namespace course::situation {

inline constexpr int kSubjectCount = 6;

// Where a picture stands relative to the text row it belongs to: x, and y as 8 × row
// plus an offset, which lines each picture up with its label or its explanation.
struct PictureOffset {
    int x;
    int yFromRow;
};

struct SubjectPicture {
    std::string_view name;
    std::size_t capacity;
    PictureOffset onList;
    PictureOffset onExplanation;
};

inline constexpr std::array<SubjectPicture, kSubjectCount> kPictures{{
    {.name = "FINC.SCR", .capacity = 370, .onList = {128, -20}, .onExplanation = {5, 0}},
    {.name = "GRWH.SCR", .capacity = 216, .onList = {192, -16}, .onExplanation = {6, 2}},
    {.name = "OPER.SCR", .capacity = 276, .onList = {125, -16}, .onExplanation = {5, 0}},
    {.name = "MGMT.SCR", .capacity = 284, .onList = {128, -16}, .onExplanation = {12, -2}},
    {.name = "SRVC.SCR", .capacity = 400, .onList = {192, -16}, .onExplanation = {11, -4}},
    {.name = "PRSL.SCR", .capacity = 236, .onList = {120, -16}, .onExplanation = {14, 0}},
}};

// A text row is 8 pixel rows high on the graphics screen.
inline constexpr int kCellHeight = 8;

// Subject k's label stands on every third row from row 7.
inline constexpr int kLabelFirstRow = 7;
inline constexpr int kLabelRowStep = 3;
// Three subjects an explanation page, six lines each and a blank row between them.
inline constexpr int kLinesPerSubject = 6;
inline constexpr int kExplanationFirstRow = 4;
inline constexpr int kSubjectsPerPage = 3;

// Subject k counts from 0.
constexpr int labelRow(int k) {
    return kLabelFirstRow + kLabelRowStep * k;
}
constexpr int explanationRow(int k) {
    return kExplanationFirstRow + (kLinesPerSubject + 1) * (k % kSubjectsPerPage);
}
constexpr int pictureY(PictureOffset place, int row) {
    return kCellHeight * row + place.yFromRow;
}

// The title: characters 1..33 of three records, rows 2 to 4 from column 4.
inline constexpr RecordRange kTitle{
    .what = "the title",
    .firstOffset = 0,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 2,
    .window = {.row = 2, .column = 4, .start = 1, .length = 33, .lastRow = 4},
    .colours = ColourRule::Minus128};
// The labels: characters 1..20 of six records from column 5, on the rows of labelRow.
inline constexpr RecordRange kLabels{
    .what = "a subject's label",
    .firstOffset = 3,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 8,
    .window = {.row = 0, .column = 5, .start = 1, .length = 20, .lastRow = 0},
    .colours = ColourRule::Minus128};
// The explanation pages' heading: two whole records on rows 1 and 2.
inline constexpr RecordRange kHeading{
    .what = "the explanations' heading",
    .firstOffset = 9,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 10,
    .window = {.row = 1, .column = 1, .start = 1, .length = 40, .lastRow = 2},
    .colours = ColourRule::Minus128};
// The explanations: six records a subject, characters 9..39 at column 9 (so record
// positions line up with screen columns), on the rows of explanationRow.
inline constexpr RecordRange kExplanations{
    .what = "an explanation line",
    .firstOffset = 11,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 11 + kSubjectCount * kLinesPerSubject - 1,
    .window = {.row = 0, .column = 9, .start = 9, .length = 31, .lastRow = 0},
    .colours = ColourRule::Minus128};

inline ModuleTables tables() {
    ModuleTables described;
    for (int k = 0; k < kSubjectCount; ++k) {
        const SubjectPicture& subject = kPictures[static_cast<std::size_t>(k)];
        described.pictures.push_back({subject.name, subject.capacity});
        described.places.push_back(
            {subject.name, subject.onList.x, pictureY(subject.onList, labelRow(k))});
        described.places.push_back({subject.name, subject.onExplanation.x,
                                    pictureY(subject.onExplanation, explanationRow(k))});
    }
    described.ranges = {kTitle, kLabels, kHeading, kExplanations};
    return described;
}

// The pauseMode situation leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + state.pausePartE;
}

}  // namespace course::situation
