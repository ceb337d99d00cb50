// A zip file read back for the tests: every entry with its bytes.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace course::testing {

// Every entry of the zip by name with its bytes; none when the file is not a zip.
std::map<std::string, std::string> zipEntries(const std::filesystem::path& file);

}  // namespace course::testing
