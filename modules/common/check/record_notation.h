// The notation of course text sources for the bytes that carry meaning: colour codes by
// name ({c1}, {s0}, ...), any byte by its code ({x1A}), braces doubled. The course text
// compiler reads it, and the checker writes records in it, so a finding quotes a record
// as the author wrote it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace course::check {

// The byte a code's name ("c1", "s3", "x1A") stands for, or none for an unknown name.
std::optional<unsigned char> codeByName(std::string_view name);

// One record in source notation, trailing blanks removed: compiling the result gives the
// record back.
std::string decompileRecord(std::string_view record);

}  // namespace course::check
