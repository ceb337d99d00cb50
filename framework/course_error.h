// The framework's error types.
#pragma once

#include <stdexcept>

namespace course {

// Bad course input (a state file, a record, a picture, a plan): the message names the file,
// the place and what was expected.
class CourseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A console operation of a module refused its arguments, where the original BASIC stopped
// with "Illegal function call"; the message names the operation and the value.
class ConsoleCallError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace course
