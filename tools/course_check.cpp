// The course checker's walk over the plan: each step's pictures and course text, with the
// placeholder texts the step can start with, and the logo the driver loads.
#include "tools/course_check.h"

#include <algorithm>
#include <set>

#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/pictures.h"
#include "modules/registry_checks.h"
#include "modules/signon/signon_tables.h"
#include "tools/plan_flow.h"

namespace tools {
namespace {

using course::check::CheckFinding;
using course::check::StepReport;

// checkPlacement writes "320 x 200" out in its message, so a change to either constant needs the
// same change there.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// Loads a picture as the module would, into an image of its capacity; reports what stops
// it and returns the image only when it loaded.
std::optional<course::PictureImage> loadAsModule(StepReport& report,
                                                 const std::filesystem::path& folder,
                                                 const std::string& name, std::size_t capacity) {
    // All findings below carry the name as the module asks for it, picturePath included, not the
    // resolved file name.
    const std::string place = "picture " + name;
    try {
        // A CourseError from resolving the name or from loading lands in the catch below and
        // becomes a stopping finding. Other exceptions pass through to the caller.
        const std::filesystem::path file = course::resolvePictureFile(folder, name);
        std::error_code lookup;
        // The overload with an error code does not throw: a lookup that fails returns false, so an
        // unreadable folder is reported like a missing file.
        if (!std::filesystem::exists(file, lookup)) {
            report.addStopping(place, "there is no such file in " + folder.string(),
                               "add the picture (course picture import) or correct picturePath");
            return std::nullopt;
        }
        course::PictureImage image(capacity);
        course::loadPicture(file, image);
        return image;
    } catch (const course::CourseError& error) {
        report.addStopping(place, error.what(),
                           "import the picture again from its PNG, within " +
                               std::to_string(capacity) +
                               " bytes (course picture info tells the size)");
    }
    return std::nullopt;
}

// Reports a picture that loads but does not fit where it is drawn. This is a plain finding, not a
// stopping one.
void checkPlacement(StepReport& report, const std::string& name, const course::PictureImage& image,
                    int x, int y) {
    // A picture may end exactly at the screen's edge: 120 pixels wide at x 200 gives 320 and
    // passes, while 121 pixels is reported with 120 as the widest that fits.
    if (x + image.widthPixels() <= kScreenWidth && y + image.height() <= kScreenHeight)
        return;
    report.add("picture " + name,
               std::to_string(image.widthPixels()) + " x " + std::to_string(image.height()) +
                   " pixels placed at (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") reach past the 320 x 200 screen",
               "make the picture at most " + std::to_string(kScreenWidth - x) + " x " +
                   std::to_string(kScreenHeight - y) + " pixels");
}

// Finds the step's module by its exact name. The result points into the module table itself and is
// null for an unknown name, so both callers test it before use.
const course::ModuleEntry* moduleOf(const StepToCheck& step) {
    const auto entry = std::ranges::find(course::moduleTable(), std::string_view(step.module),
                                         &course::ModuleEntry::name);
    return entry == course::moduleTable().end() ? nullptr : &*entry;
}

class CourseChecker {
  public:
    // The entries are worked out for the whole plan before any step is checked, because what a
    // step starts with depends on the steps that lead to it.
    explicit CourseChecker(const CourseToCheck& course)
        : course_(course), entries_(stepEntries(course)) {}

    // Findings come out in a fixed order: the course text file, the logo, then the steps as the
    // plan lists them.
    std::vector<CheckFinding> run() {
        checkPartRecord();
        checkLogo();
        for (const StepToCheck& step : course_.steps)
            checkStep(step);
        // Moves the list out, so one checker object serves one run.
        return std::move(findings_);
    }

  private:
    // Bytes after the last whole record are no record: no module reads them, so the course
    // plays, but they may be a record the author meant to be there.
    void checkPartRecord() {
        const std::string& tail = course_.partRecord;
        if (tail.empty())
            return;
        // The step and module are left empty because the finding belongs to the course as a whole.
        StepReport report(findings_, "", "");
        const std::string records = std::to_string(course_.records.size());
        // Three wordings for three cases: a lone byte 26, any other single byte, and several
        // bytes. A tail of 12 bytes reads "the last 12 bytes are no whole 40-byte record".
        const std::string what = tail == "\x1A" ? "the last byte, 26 (a DOS end-of-file mark), is"
                                 : tail.size() == 1
                                     ? "the last byte is"
                                     : "the last " + std::to_string(tail.size()) + " bytes are";
        report.addWarning("course text " + course_.textFile.string(),
                          what + " no whole " + std::to_string(course::kRecordLength) +
                              "-byte record: the file's records are 1-" + records +
                              ", and no module reads past them",
                          "build the file with course text build, which writes whole records "
                          "only");
    }

    void checkLogo() {
        if (!course_.logoFile)
            return;
        StepReport report(findings_, "", "");
        const std::filesystem::path& file = *course_.logoFile;
        // loadAsModule looks a name up in a folder, so the logo's path is split into those two
        // parts first.
        if (auto image = loadAsModule(report, file.parent_path(), file.filename().string(),
                                      course::kLogoImageCapacity)) {
            checkPlacement(report, file.filename().string(), *image, course::signon::kLogoX,
                           course::signon::kLogoY);
        }
    }

    // Runs the checks of one step. An unknown module ends them at once, since its pictures, ranges
    // and parameters all come from its table entry.
    void checkStep(const StepToCheck& step) {
        StepReport report(findings_, step.id, step.module);
        const course::ModuleEntry* entry = moduleOf(step);
        if (!entry) {
            report.add("module", "there is no module \"" + step.module + "\"",
                       "name one of the thirteen lesson modules");
            return;
        }
        checkPictures(report, step, entry->tables());
        // An empty driverProgram switches this comparison off.
        if (!course_.driverProgram.empty() && step.state.nextProgram != course_.driverProgram) {
            report.add("nextProgram",
                       "the module hands control to \"" + step.state.nextProgram +
                           "\", which hands it on to the same name again, without end",
                       "leave nextProgram to the driver");
        }
        const course::check::ModuleChecks checks = course::checksOf(entry->name);
        // A module may have no showsCourseLogo function, so it is tested before it is called.
        if (checks.showsCourseLogo && checks.showsCourseLogo(step.state) && !course_.logoFile) {
            report.add("moduleParam1", "the page shows the logo, and the course has none",
                       "name the logo picture in the plan's [course] logo");
        }
        // A step without an entry is one the plan never reaches. It passes null below, which the
        // module checks can tell from a reached step that has an empty set of texts.
        const auto reached = entries_.find(step.id);
        const course::check::StepText text(course_.records, step.state.textFirst,
                                           step.state.textLast);
        course::checkModuleReads(*entry,
                                 {report, text, step.state,
                                  reached == entries_.end() ? nullptr : &reached->second.texts});
    }

    void checkPictures(StepReport& report, const StepToCheck& step,
                       const course::ModuleTables& tables) {
        // The key joins module and full name. The module belongs in it because capacity and places
        // differ between modules, and the name includes picturePath, so the same picture under
        // another path is checked again.
        for (const auto& [slot, name] : picturesOfStep(step)) {
            // One report per picture and module is enough, on the first step that loads it.
            if (!checked_.insert(step.module + "|" + name).second)
                continue;
            // A picture that did not load has already been reported and has no size to place, so
            // it is skipped.
            const auto image = loadAsModule(report, course_.pictureFolder, name, slot.capacity);
            if (!image)
                continue;
            // One picture can be drawn at several places, and each gets its own placement check.
            // Places refer to the slot's own name, without picturePath.
            for (const course::PicturePlace& place : tables.places) {
                if (place.picture == slot.name)
                    checkPlacement(report, name, *image, place.x, place.y);
            }
        }
    }

    // Kept by reference, so the course must outlive the checker.
    const CourseToCheck& course_;
    std::map<std::string, StepEntry> entries_;
    // "module|picture name" keys of the pictures already looked at, whether they loaded or not.
    std::set<std::string> checked_;
    // Each StepReport appends to this list through a reference, so it is shared by all the checks
    // of a run.
    std::vector<CheckFinding> findings_;
};

}  // namespace

std::vector<CheckFinding> checkCourse(const CourseToCheck& course) {
    return CourseChecker(course).run();
}

// Also used to list a course's files, so it only builds names and touches no file.
std::vector<StepPicture> picturesOfStep(const StepToCheck& step) {
    std::vector<StepPicture> pictures;
    if (const course::ModuleEntry* entry = moduleOf(step)) {
        // The two parts are joined without a separator: picturePath "ART/" and "TENT.SCR" give
        // "ART/TENT.SCR", but "ART" would give "ARTTENT.SCR".
        for (const course::PictureFile& slot : entry->tables().pictures)
            pictures.push_back({slot, step.state.picturePath + std::string(slot.name)});
    }
    return pictures;
}

}  // namespace tools
