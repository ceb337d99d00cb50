// The name of a learner's save file, from the learner's name: readable by whoever looks
// in the save folder, safe on every file system, and different for every two names that
// differ other than in the case of A to Z.
#pragma once

#include <string>

#include "player/progress_store.h"

namespace player {

// The name in UTF-8, A to Z in lower case: letters (accented and Greek ones too), digits,
// '.', '_' and '\'' as they are, blanks as '-', every other character (a '-', a '.' in
// front, '%', '/', symbols, line and block characters) as the %XX codes of its UTF-8
// bytes; then ".save.json". "José Müller" is "josé-müller.save.json".
std::string saveFileName(const Learner& learner);

// The name earlier versions gave the save: the code page 437 bytes, letters A to Z and
// digits kept, blanks as '-', every other byte as %XX ("jos%82-m%81ller.save.json").
std::string earlierSaveFileName(const Learner& learner);

}  // namespace player
