// Learner record set-up: topicDone cleared, insertText(2), (3), (4), (7), (8) and (9)
// prepared from the learner data, all before the page pause so a quit keeps them.
#include "modules/setupnames/setupnames.h"

#include <string>

namespace course {
namespace {

// The original lowered every character code by 32: a lower-case word becomes its capitals.
constexpr int kCaseShift = 32;
constexpr int kTopicCount = 4;

// A code below 32 has no character 32 codes lower; it becomes code 0, as a blank does.
// Wrapping round instead would turn codes 4 to 31 into 228 to 255, which the text pages
// read as colour codes.
char shiftedDown(char c) {
    const int code = static_cast<unsigned char>(c);
    return static_cast<char>(code >= kCaseShift ? code - kCaseShift : 0);
}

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

    std::string shifted;
    for (const char c : state.insertText(1)) {
        shifted += shiftedDown(c);
    }
    state.insertText(2) = shifted;

    state.insertText(4) = state.recordFieldC;
    state.insertText(7) = state.recordFieldA;
    state.insertText(8) = state.recordFieldB;
    state.insertText(9) = state.nameFirst + " " + state.nameLast;
    state.insertText(3) = state.insertText(9);

    pagePause();
    handOff(state.nextProgram);
}

}  // namespace

std::unique_ptr<Module> createSetupNames(ModuleContext& context) {
    return std::make_unique<SetupNames>(context);
}

}  // namespace course
