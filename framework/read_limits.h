// The size each kind of input file may have (picture files: framework/pictures.h): what
// its format can hold, or for formats without a bound of their own far beyond any real
// course, so that a link to /dev/zero or a runaway file is refused before it is read into
// memory.
#pragma once

#include "framework/file_io.h"

namespace course {

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = 1024 * kKiB;

// 419,430 records of 40 bytes.
inline constexpr ReadLimit kCourseTextLimit{16 * kMiB, "a course text file"};
inline constexpr ReadLimit kTextSourceLimit{16 * kMiB, "a course text source"};
inline constexpr ReadLimit kLabelsFileLimit{4 * kMiB, "a labels file"};
inline constexpr ReadLimit kCoursePlanLimit{1 * kMiB, "a course plan"};
inline constexpr ReadLimit kStateFileLimit{1 * kMiB, "a state file"};
inline constexpr ReadLimit kSaveFileLimit{1 * kMiB, "a save file"};
inline constexpr ReadLimit kLastLearnerLimit{64 * kKiB, "a last-learner record"};
inline constexpr ReadLimit kKeyScriptLimit{64 * kMiB, "a key script"};
inline constexpr ReadLimit kConsoleScriptLimit{1 * kMiB, "a console script"};
inline constexpr ReadLimit kPngFileLimit{16 * kMiB, "a PNG drawing"};
inline constexpr ReadLimit kWebPageLimit{1 * kMiB, "a web page"};

}  // namespace course
