// The one error type for bad course input (a state file, a record, a picture, a plan):
// its message names the file, the place and what was expected.
#pragma once

#include <stdexcept>

namespace course {

class CourseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace course
