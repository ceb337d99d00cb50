// What the course checker knows of the placeholder texts insertText(0..9) as a step
// starts, over every way the plan can reach it.
#pragma once

#include <array>
#include <string>

namespace course::check {

// What is known of one insertText entry when a step starts.
struct PlaceholderText {
    // Some way of reaching the step leaves the entry empty.
    bool mayBeEmpty = true;
    // The longest text it can hold there, for laying out wrapped pages.
    std::string longest;

    bool operator==(const PlaceholderText&) const = default;
};

using PlaceholderTexts = std::array<PlaceholderText, 10>;

// An entry that holds `text` on every way in.
inline PlaceholderText exactly(const std::string& text) {
    return {text.empty(), text};
}

}  // namespace course::check
