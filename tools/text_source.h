// The course text source: UTF-8 lines, one per record, with a notation for the bytes that
// carry meaning (colour codes, any byte by its code) and labels that name records.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct CompiledText {
    // 40-byte records of code page 437, record 1 first.
    std::vector<std::string> records;
    // Label -> record number.
    std::map<std::string, int> labels;
};

// Compiles a source; an error is a course::CourseError naming `sourceName` and the line.
CompiledText compileCourseText(std::string_view source, std::string_view sourceName);

}  // namespace tools
