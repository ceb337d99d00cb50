// The five characters that markup gives a meaning as references, and no control characters.
#include "packaging/markup.h"

namespace packaging {

std::string escapeMarkup(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                // Control characters have no place in a page (XML does not even allow them).
                if (static_cast<unsigned char>(c) < 0x20)
                    escaped += "&#xFFFD;";
                else
                    escaped += c;
        }
    }
    return escaped;
}

}  // namespace packaging
