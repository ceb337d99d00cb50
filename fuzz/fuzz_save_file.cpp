// Fuzzes the reading of a learner's save file: the bytes are the save, which the store
// either takes or sets aside with a note.
#include <cstdint>
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "player/progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path root = fuzz::scratchFolder() / "saves";
    const player::ProgressStore store(root, "demo");
    const player::Learner learner{"Pat", "Lee"};
    std::filesystem::create_directories(store.folder());
    fuzz::writeFile(store.saveFile(learner), fuzz::asText(data, size));
    std::ostringstream notes;
    store.load(learner, notes);
    // A save set aside is renamed beside the others; clear them for the next input.
    std::filesystem::remove_all(store.folder());
    return 0;
}
