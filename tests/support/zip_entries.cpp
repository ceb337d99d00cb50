#include "tests/support/zip_entries.h"

#include <zip.h>

namespace course::testing {

std::map<std::string, std::string> zipEntries(const std::filesystem::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    std::map<std::string, std::string> entries;
    for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(entry, bytes.data(), stat.size);
        zip_fclose(entry);
        entries[stat.name] = bytes;
    }
    if (archive)
        zip_close(archive);
    return entries;
}

}  // namespace course::testing
