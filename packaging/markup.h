// Text put inside XML or HTML markup, as an element's text or an attribute's value.
#pragma once

#include <string>
#include <string_view>

namespace packaging {

// `text` with & < > " and ' written as references that XML and HTML both know, and each
// control character as the replacement character U+FFFD.
std::string escapeMarkup(std::string_view text);

}  // namespace packaging
