// Learner record set-up: topicDone cleared, insertText(2), (3), (4), (7), (8) and (9)
// prepared from the learner data, all before the page pause so a quit keeps them.
#include "modules/setupnames/setupnames.h"

#include <string>

#include "framework/hand_off.h"

namespace course {
namespace {

// The original lowered every character code by 32: a lower-case word becomes its capitals.
constexpr int kCaseShift = 32;

class SetupNames final : public Module {
  public:
    explicit SetupNames(ModuleContext& context) : Module(context) {}

  private:
    void run() override;
};

void SetupNames::run() {
    for (int i = 1; i <= kTopicCount; ++i) {
        state.topicDone(i) = 0;
    }

    state.insertText(kRecordWordShiftedEntry) =
        setupnames::shiftedDown(state.insertText(kRecordWordEntry));

    state.insertText(kRecordFieldCEntry) = state.recordFieldC;
    state.insertText(kRecordFieldAEntry) = state.recordFieldA;
    state.insertText(kRecordFieldBEntry) = state.recordFieldB;
    state.insertText(kLearnerNameEntry) = state.nameFirst + " " + state.nameLast;
    state.insertText(kNameOnPagesEntry) = state.insertText(kLearnerNameEntry);

    pagePause();
    handOff(state.nextProgram);
}

}  // namespace

namespace setupnames {

// A code below 32 has no character 32 codes lower; it becomes code 0, as a blank does.
// Wrapping round instead would turn codes 4 to 31 into 228 to 255, which the text pages
// read as colour codes.
std::string shiftedDown(std::string_view text) {
    std::string shifted;
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        shifted += static_cast<char>(code >= kCaseShift ? code - kCaseShift : 0);
    }
    return shifted;
}

}  // namespace setupnames

std::unique_ptr<Module> createSetupNames(ModuleContext& context) {
    return std::make_unique<SetupNames>(context);
}

}  // namespace course
