// The classification of a bcfquiz answer into features or benefits, and the placeholder
// that the feedback lines carry for the learner's own letters.
#include "modules/bcfquiz/answer_kind.h"

namespace course {

AnswerKind classifyAnswer(std::string_view answer) {
    std::string features;
    std::string others;
    for (char letter : answer) {
        std::string& list =
            kFeatureLetters.find(letter) != std::string_view::npos ? features : others;
        list += letter;
        list += ',';
    }
    AnswerKind kind;
    kind.hasFeature = !features.empty();
    std::string& shown = kind.hasFeature ? features : others;
    if (!shown.empty()) {
        shown.pop_back();  // the trailing ","
    }
    kind.shownList = shown;
    return kind;
}

std::string insertShownList(std::string_view line, std::string_view shownList) {
    const std::size_t placeholder = line.find('&');
    if (placeholder == std::string_view::npos) {
        return std::string(line);
    }
    std::string result(line.substr(0, placeholder));
    result += shownList;
    result += line.substr(placeholder + 1);
    return result;
}

}  // namespace course
