// The Console's argument check, shared by its display and keyboard operations: one
// wording for every value out of its range. Private to pc: no other layer can include it.
#pragma once

#include <string>

#include "pc/console.h"

namespace pc {

inline void requireRange(const char* operation, const char* what, int value, int low, int high) {
    if (value < low || value > high) {
        throw ConsoleError(std::string(operation) + ": " + what + " " + std::to_string(value) +
                           " (expected " + std::to_string(low) + " to " + std::to_string(high) +
                           ")");
    }
}

}  // namespace pc
