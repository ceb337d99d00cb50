// Text put inside XML or HTML markup, as an element's text or an attribute's value.
#pragma once

#include <string>
#include <string_view>

namespace packaging {

// `text` with & < > " and ' written as their entities, which XML and HTML both know.
std::string escapeMarkup(std::string_view text);

}  // namespace packaging
