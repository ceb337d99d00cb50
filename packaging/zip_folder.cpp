// Zip files through libzip, which writes the archive to a temporary file and renames it
// over the target only when zip_close has written everything.
#include "packaging/zip_folder.h"

#include <zip.h>

#include <algorithm>

#include "framework/course_error.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;
using course::CourseError;

// The message is put together first because the error text belongs to the archive, which
// zip_discard frees without writing anything.
[[noreturn]] void failZip(const fs::path& out, zip_t* archive, const std::string& what) {
    const std::string message = out.string() + ": " + what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw CourseError(message);
}

}  // namespace

std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // The link test is needed because is_regular_file and is_directory follow symbolic links
        // and would accept one that points to a file or folder.
        if (entry.is_symlink() || !(entry.is_regular_file() || entry.is_directory()))
            throw CourseError(entry.path().string() +
                              ": not a plain file or folder; a package holds only those");
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    // Directory iteration has no defined order; sorting gives the same list for the same files.
    // Empty folders leave no trace in it.
    std::sort(files.begin(), files.end());
    return files;
}

void zipFolder(const fs::path& folder, const fs::path& out) {
    // Listing comes first, so a refused file throws before an archive is opened.
    const std::vector<std::string> files = filesUnder(folder);
    int error = 0;
    zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // With no archive to ask, the reason has to be built from the error code alone.
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const std::string message = out.string() + ": cannot write: " + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        throw CourseError(message);
    }
    for (const std::string& file : files) {
        // A length of -1 reads to the end of the file.
        zip_source_t* source = zip_source_file(archive, (folder / file).c_str(), 0, -1);
        if (!source)
            failZip(out, archive, "cannot read " + (folder / file).string());
        // On success the archive takes over the source; on failure it is still ours and must be
        // freed here.
        if (zip_file_add(archive, file.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            failZip(out, archive, "cannot add " + file);
        }
    }
    // A failed zip_close leaves the archive open, so failZip can still read its error and discard
    // it.
    if (zip_close(archive) < 0)
        failZip(out, archive, "cannot write");
}

}  // namespace packaging
