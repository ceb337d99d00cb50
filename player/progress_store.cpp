// Save files as JSON: the place in the plan and the learner beside the course state in
// the state file's own form, so the state reads back exactly.
#include "player/progress_store.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/atomic_file.h"
#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/json_document.h"
#include "framework/printable_text.h"
#include "framework/read_limits.h"
#include "framework/state_file.h"
#include "pc/cp437.h"
#include "player/save_file_name.h"

namespace player {
namespace {

namespace fs = std::filesystem;
using course::CourseError;
using nlohmann::json;

// Format 2 keeps only the state fields that differ from the course's start state; a save of
// format 1 holds every field, which reads the same way.
constexpr int kSaveFormat = 2;
// Still accepted by parse, while saveText writes only kSaveFormat, so a save in the older form
// changes to the newer one the next time it is written.
constexpr int kWholeStateFormat = 1;
constexpr const char* kLastLearnerFile = "last-learner.json";
// Held while last-learner.json is replaced and while the leftovers of its replacing are
// removed, so that no run removes the temporary file another is about to rename.
constexpr const char* kLastLearnerLock = "last-learner.json.lock";

// The suffix is appended to the whole name and replaces no extension: "a.json" with ".lock" gives
// "a.json.lock", in the same folder.
fs::path withSuffix(fs::path file, const char* suffix) {
    file += suffix;
    return file;
}

// Folds case byte by byte on the code page text, for comparing names only. In the default "C"
// locale just A to Z change, so accented letters that differ in case still count as different.
std::string lowerCase(const pc::Cp437Text& text) {
    std::string lower = text.bytes();
    // The cast to unsigned char matters: bytes above 127 may be negative as char, and std::tolower
    // is undefined for negative values other than EOF.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

json learnerJson(const Learner& learner) {
    return {{"first", pc::cp437ToUtf8(learner.first)}, {"last", pc::cp437ToUtf8(learner.last)}};
}

// Throws json exceptions for a missing or non-string field and CourseError for a name that breaks
// the rules. Within parse the former become CourseErrors naming the file; lastLearner takes either
// as "no learner known".
Learner learnerOf(const json& value) {
    const auto text = [&](const char* key) {
        std::optional<pc::Cp437Text> name = pc::utf8ToCp437(value.at(key).get<std::string>());
        if (!name)
            throw CourseError(std::string("learner ") + key + ": outside code page 437");
        return *name;
    };
    Learner learner{text("first"), text("last")};
    requireNameLimits(learner, "learner");
    return learner;
}

// A whole number within int; a fraction or a number past int (1e72) is refused, since
// converting one of those to int is undefined.
int wholeNumber(const json& value, const fs::path& file, const std::string& what) {
    // Unsigned values are tested first, because is_number_integer is true for them as well and
    // reading a huge one as int64_t would wrap: 18446744073709551615 would come out as -1 and
    // pass. So 2147483647 is accepted, and 2147483648 is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.is_number_integer() &&
                                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        throw CourseError(file.string() + ": " + what + ": expected a whole number");
    return value.get<int>();
}

// The lesson in progress and the lessons taken; saves from before lessons were kept have
// neither, and start with none taken.
void readLessons(const json& document, const fs::path& file, Progress& progress) {
    // A missing key leaves the default of 0, outside any lesson. A key that is present must hold a
    // number in range, or the whole save is refused.
    if (const auto lesson = document.find("lesson"); lesson != document.end()) {
        progress.lesson = wholeNumber(*lesson, file, "lesson");
        if (progress.lesson < 0 || progress.lesson > course::kTopicCount)
            throw CourseError(file.string() + ": lesson: expected 0 to 4");
    }
    if (const auto taken = document.find("lessonsTaken"); taken != document.end()) {
        for (const json& number : taken->get<std::vector<json>>()) {
            const int lesson = wholeNumber(number, file, "lessonsTaken");
            if (lesson < 1 || lesson > course::kTopicCount)
                throw CourseError(file.string() + ": lessonsTaken: expected lessons 1 to 4");
            // Lesson numbers start at 1 and array indexes at 0, so lesson 4 sets index 3. The
            // range check above keeps the index inside the array; a number listed twice just sets
            // the same flag again.
            progress.lessonsTaken[static_cast<std::size_t>(lesson - 1)] = true;
        }
    }
}

// Answers and right marks go out as two parallel arrays, matched by position. Empty answers and an
// empty time are left out, and quizScoreOf reads their absence back as empty, so the score
// survives the round trip.
json quizScoreJson(const QuizScore& quiz) {
    json value = {{"quizResult", quiz.quizResult},
                  {"score", pc::cp437ToUtf8(pc::Cp437View::ofBytes(quiz.score))}};
    if (!quiz.answers.empty()) {
        json answers = json::array();
        json right = json::array();
        for (const course::AnsweredQuestion& question : quiz.answers) {
            answers.push_back(pc::cp437ToUtf8(pc::Cp437View::ofBytes(question.answer)));
            right.push_back(question.right);
        }
        value["answers"] = answers;
        value["right"] = right;
    }
    if (!quiz.time.empty())
        value["time"] = quiz.time;
    return value;
}

// A quiz's text as the course state holds it; one outside code page 437 reads as empty.
std::string quizTextOf(const json& text) {
    const std::optional<pc::Cp437Text> converted = pc::utf8ToCp437(text.get<std::string>());
    return converted ? converted->bytes() : std::string();
}

// The answers and the time are left out by saves older than them.
QuizScore quizScoreOf(const json& quiz, const fs::path& file, const std::string& step) {
    QuizScore score;
    score.quizResult = wholeNumber(quiz.at("quizResult"), file, "quizResult of " + step);
    score.score = quizTextOf(quiz.at("score"));
    // value() returns a temporary here, which the const reference keeps alive to the end of the
    // function. Without the key, both arrays are empty and the loop below adds nothing.
    const json& answers = quiz.value("answers", json::array());
    const json& right = quiz.value("right", json::array());
    // The loop below takes its length from the answers and uses the same index on the marks, so
    // the two sizes must agree first.
    if (answers.size() != right.size())
        throw CourseError(file.string() + ": quiz " + step +
                          ": expected as many right marks as answers");
    for (std::size_t i = 0; i < answers.size(); ++i)
        score.answers.push_back({quizTextOf(answers.at(i)), right.at(i).get<bool>()});
    score.time = quiz.value("time", std::string());
    return score;
}

// Builds the error without throwing it. The save passed in is the one whose lock was refused,
// which can be the one under the earlier name.
CourseError alreadyOpen(const Learner& learner, const fs::path& save) {
    return CourseError("the course is already open for " +
                       course::printable(pc::cp437ToUtf8(learner.fullName())) +
                       " in another run; close that one first (" +
                       course::printable(save.string()) + " is in use)");
}

// Turns "2024-05-01T12:34:56Z" into "20240501T123456Z". It is exact only to the second, so two
// calls can give the same text.
std::string compactTime() {
    std::string iso = isoTimeNow();
    std::erase(iso, '-');
    std::erase(iso, ':');
    return iso;
}

}  // namespace

// Converting to the code page before splitting makes each character one byte, so the length limit
// counts characters and not UTF-8 bytes. "Ann  Lee Roe" gives the first name "Ann" and the last
// name "Lee Roe"; text of blanks alone leaves the first name empty, which requireNameLimits
// refuses.
Learner learnerFromText(std::string_view text) {
    const std::string source = "learner \"" + std::string(text) + "\"";
    const std::optional<pc::Cp437Text> name = pc::utf8ToCp437(text);
    if (!name)
        throw CourseError(source + ": a character the course cannot show (outside code page 437)");
    // Code page text, taken apart at its blanks.
    std::istringstream words(name->bytes());
    Learner learner;
    std::string word;
    if (words >> word)
        learner.first = pc::Cp437Text::ofBytes(word);
    while (words >> word) {
        if (!learner.last.empty())
            learner.last += " ";
        learner.last += pc::Cp437View::ofBytes(word);
    }
    requireNameLimits(learner, source);
    return learner;
}

void requireNameLimits(const Learner& learner, const std::string& source) {
    if (learner.first.empty())
        throw CourseError(source + ": expected a name (\"First Last\")");
    // An empty last name passes, since only the first is required. A name of 20 characters is
    // accepted and one of 21 is refused.
    for (const auto& [part, name] : {std::pair{"first", &learner.first}, {"last", &learner.last}}) {
        if (name->size() > static_cast<std::size_t>(kNameLength)) {
            throw CourseError(source + ": the " + part + " name has " +
                              std::to_string(name->size()) + " characters; a first or last name " +
                              "takes at most " + std::to_string(kNameLength));
        }
    }
}

// Touches nothing on disk: save, holdLearner and rememberLearner create the folder when they need
// it.
ProgressStore::ProgressStore(const fs::path& root, const std::string& courseId,
                             course::CourseState base)
    : folder_(root / courseId), courseId_(courseId), base_(std::move(base)) {}

fs::path ProgressStore::defaultRoot() {
    // A variable that is set but empty counts as not set, here and for HOME below; otherwise the
    // path would become relative to the current directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return fs::path(state) / "course";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw CourseError("neither XDG_STATE_HOME nor HOME is set: use --state-dir DIR");
    return fs::path(home) / ".local" / "state" / "course";
}

fs::path ProgressStore::saveFile(const Learner& learner) const {
    return folder_ / saveFileName(learner);
}

// Whatever goes wrong while reading, parsing or checking the name ends in the handler below, which
// moves the file away and returns nothing. A failure of the rename itself is not caught and
// reaches the caller, leaving the file where it was.
std::optional<Progress> ProgressStore::load(const Learner& learner, std::ostream& notes,
                                            NameCheck check) const {
    const fs::path file = saveFile(learner);
    if (!fs::exists(file))
        return std::nullopt;
    try {
        Progress progress = parse(course::readWholeFile(file, course::kSaveFileLimit), file);
        if (check == NameCheck::SameName &&
            lowerCase(progress.learner.fullName()) != lowerCase(learner.fullName()))
            throw CourseError(file.string() + ": the save of another learner");
        return progress;
    } catch (const std::exception& error) {
        fs::path aside = file;
        aside += ".bad-" + compactTime();
        // Looks for a free name, because a rename onto an existing file would replace it on POSIX
        // systems. A second bad save within the same second gets ".bad-20240501T123456Z-2", then
        // "-3" and so on.
        for (int n = 2; fs::exists(aside); ++n) {
            aside = file;
            aside += ".bad-" + compactTime() + "-" + std::to_string(n);
        }
        fs::rename(file, aside);
        notes << "course: the saved progress " << course::printable(file.string())
              << " cannot be used (" << course::printable(error.what()) << "); it was set aside as "
              << course::printable(aside.filename().string()) << " and the course starts afresh\n";
        return std::nullopt;
    }
}

// Json exceptions from any field are rethrown as CourseErrors that name the file. The progress is
// returned only once every part has been read, so a half-read save never gets out.
Progress ProgressStore::parse(const std::string& text, const fs::path& file) const {
    const json document = course::parseJsonDocument(text, file.string());
    try {
        if (document.at("format") != kSaveFormat && document.at("format") != kWholeStateFormat)
            throw CourseError(file.string() + ": expected save format " +
                              std::to_string(kSaveFormat));
        if (document.at("course") != courseId_)
            throw CourseError(file.string() + ": the save of another course");
        Progress progress;
        progress.learner = learnerOf(document.at("learner"));
        progress.step = document.at("step").get<std::string>();
        progress.program = document.at("program").get<std::string>();
        progress.finished = document.at("finished").get<bool>();
        readLessons(document, file, progress);
        for (const auto& [step, quiz] : document.at("quizzes").items())
            progress.quizzes[step] = quizScoreOf(quiz, file, step);
        // stateFromJson takes text, so the nested object is written out again for it. base_
        // supplies the fields that a format 2 save leaves out.
        progress.state = course::stateFromJson(document.at("state").dump(), file.string(), base_);
        return progress;
    } catch (const json::exception& error) {
        throw CourseError(file.string() + ": " + error.what());
    }
}

// The state is parsed back from its text so that it nests as an object and not as a quoted string.
// Keys written here must match those parse reads, and the changes are taken against the same base_
// that parse fills in from.
std::string ProgressStore::saveText(const Progress& progress) const {
    json quizzes = json::object();
    for (const auto& [step, quiz] : progress.quizzes)
        quizzes[step] = quizScoreJson(quiz);
    const json document = {
        {"format", kSaveFormat},
        {"course", courseId_},
        {"learner", learnerJson(progress.learner)},
        {"step", progress.step},
        {"program", progress.program},
        {"finished", progress.finished},
        {"lesson", progress.lesson},
        {"lessonsTaken", takenLessonNumbers(progress.lessonsTaken)},
        {"quizzes", quizzes},
        {"state", json::parse(course::stateChangesToJson(progress.state, base_))},
    };
    // Compact: an LMS keeps the save as suspend_data, where every character counts.
    return document.dump() + "\n";
}

// The file is chosen by progress.learner, which after a load with NameCheck::AnyName can differ
// from the learner that load was called with. No lock is taken here; keeping other runs out is the
// job of the lock from holdLearner.
void ProgressStore::save(const Progress& progress) const {
    fs::create_directories(folder_);
    course::writeFileAtomically(saveFile(progress.learner), saveText(progress));
}

// The folder comes first because the lock file lives in it. The earlier save is adopted only once
// today's lock is held, so two runs cannot both move it; if adopting throws, the lock is released
// on the way out.
course::FileLock ProgressStore::holdLearner(const Learner& learner) const {
    fs::create_directories(folder_);
    const fs::path save = saveFile(learner);
    std::optional<course::FileLock> lock =
        course::FileLock::tryToTake(withSuffix(save, ".lock"), save.string());
    if (!lock)
        throw alreadyOpen(learner, save);
    adoptEarlierSave(learner);
    return std::move(*lock);
}

void ProgressStore::adoptEarlierSave(const Learner& learner) const {
    const fs::path earlier = folder_ / earlierSaveFileName(learner);
    const fs::path save = saveFile(learner);
    std::error_code error;
    // An existing save under today's name wins, and the earlier one is then left alone.
    // symlink_status does not follow links, so a dangling link counts as existing too. With the
    // error_code form, a path whose status cannot be read counts as absent instead of throwing.
    if (earlier == save || !fs::exists(fs::symlink_status(earlier, error)) ||
        fs::exists(fs::symlink_status(save, error)))
        return;
    // A run of an earlier version holds the save under its earlier name's lock.
    const fs::path earlierLock = withSuffix(earlier, ".lock");
    const std::optional<course::FileLock> lock =
        course::FileLock::tryToTake(earlierLock, earlier.string());
    if (!lock)
        throw alreadyOpen(learner, earlier);
    fs::rename(earlier, save);
    // The lock file of the earlier name has no save beside it any more. A failure to remove it is
    // ignored, since the save has already moved.
    fs::remove(earlierLock, error);
}

// The learner's own lock covers the temporaries of the save, but the last-learner file is shared
// by all learners of the course and needs its own lock. The folder must exist already, which
// holdLearner sees to.
void ProgressStore::removeLeftovers(const Learner& learner) const {
    course::removeLeftoverTemporaries(saveFile(learner));
    const course::FileLock turn = course::FileLock::take(folder_ / kLastLearnerLock);
    course::removeLeftoverTemporaries(folder_ / kLastLearnerFile);
}

std::optional<Learner> ProgressStore::lastLearner() const {
    // Only a convenience for the next start: a file that cannot be read means "ask".
    try {
        const fs::path file = folder_ / kLastLearnerFile;
        // Reads without taking the lock: the file is replaced as a whole, so a reader meets the
        // old or the new content. The name limits are checked here as well, so a file with an
        // overlong name also means "ask".
        return learnerOf(course::parseJsonDocument(
            course::readWholeFile(file, course::kLastLearnerLimit), file.string()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ProgressStore::rememberLearner(const Learner& learner) const {
    fs::create_directories(folder_);
    const course::FileLock turn = course::FileLock::take(folder_ / kLastLearnerLock);
    course::writeFileAtomically(folder_ / kLastLearnerFile, learnerJson(learner).dump() + "\n");
}

// Index i stands for lesson i + 1: {true, false, true, false} gives 1 and 3.
std::vector<int> takenLessonNumbers(const std::array<bool, course::kTopicCount>& taken) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (taken[i])
            numbers.push_back(static_cast<int>(i) + 1);
    }
    return numbers;
}

std::string isoTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, unlike gmtime, whose shared buffer another thread
    // could overwrite.
    gmtime_r(&now, &utc);
    // The text takes 20 characters and a closing null for a four-digit year, so 32 bytes leave
    // room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace player
