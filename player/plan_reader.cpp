// The plan reader: the TOML document walked section by section, each value checked for
// its kind as it is read, then the steps checked as a whole (targets, the last step).
#include "player/plan_reader.h"
#include "player/completion.h"

#include <toml++/toml.h>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <set>

#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/file_io.h"
#include "framework/pictures.h"
#include "framework/read_limits.h"
#include "pc/cp437.h"
#include "player/plan_cycles.h"
#include "player/plan_values.h"

namespace player {
namespace {

namespace fs = std::filesystem;
using course::CourseError;

// Turns the TOML text of a course plan into a CoursePlan, or stops at the first mistake with a
// CourseError. read() takes the sections in a fixed order because later ones lean on members that
// earlier ones set: [course] leaves recordCount_ and plan_.textFile, against which the record
// numbers and labels of the steps are checked. Step ids used as targets are gathered in
// targetLines_ while reading, since a step may name one that comes later, and are looked up once
// the last step is in. Missing next steps are filled in at that point, and the search for cycles
// runs over the finished links.
class PlanReader {
  public:
    // The path serves twice: values_ puts it in front of error messages, and plan_.file is the
    // base from which the names inside the plan are resolved.
    PlanReader(const fs::path& file, std::span<const course::ModuleEntry> modules)
        : values_(file), modules_(modules) {
        plan_.file = file;
    }

    // Meant to be called once per reader, as the plan is moved out at the end. The TOML tree lives
    // in `root` for the length of this call; what the plan keeps are converted values and line
    // numbers, not references to nodes.
    CoursePlan read() {
        const toml::table root = parse();
        // Checking the keys first makes a misspelt section an error; without it "[promt]" would be
        // passed over and the prompt left empty.
        values_.checkKeys(root, "the plan", {"course", "prompt", "state", "learner", "step"});
        readCourse(values_.requireTable(root, "course", 1));
        if (const toml::node* prompt = root.get("prompt"))
            readPrompt(values_.asTable(*prompt, "[prompt]"));
        if (const toml::node* state = root.get("state"))
            plan_.startState = readFields(values_.asTable(*state, "[state]"), "[state]");
        if (const toml::node* learner = root.get("learner"))
            readLearner(values_.asTable(*learner, "[learner]"));
        // The order of these calls matters: checkTargets() needs all the steps read, and the cycle
        // check needs targets that exist and the default next steps that checkTargets() fills in.
        readSteps(root);
        checkTargets();
        refuseCyclesWithoutKeys(plan_, modules_);
        return std::move(plan_);
    }

  private:
    // A syntax error from toml++ carries its own position, so its line is passed on through fail()
    // and reads like the other plan errors. The size limit applies before any parsing is done.
    toml::table parse() const {
        const std::string text = course::readWholeFile(plan_.file, course::kCoursePlanLimit);
        try {
            return toml::parse(text, plan_.file.string());
        } catch (const toml::parse_error& error) {
            values_.fail(static_cast<int>(error.source().begin.line),
                         std::string(error.description()));
        }
    }

    void readCourse(const toml::table& course) {
        values_.checkKeys(
            course, "[course]",
            {"id", "title", "text", "pictures", "picturePath", "logo", "first", "menu", "closing",
             "complete", "description", "masteryScore", "lessons"});
        // The node is kept, not just its text, so that a refused id can be reported at its own
        // line.
        const toml::node& id = values_.require(course, "id", "[course]");
        plan_.id = values_.asText(id, "id");
        if (!isFolderName(plan_.id)) {
            values_.fail(id, "id \"" + plan_.id +
                                 "\": expected letters, digits, '-', '_' or '.' (it names "
                                 "the learners' save folder)");
        }
        // Without a title the id is shown in its place; its bytes are plain ASCII by now, since
        // isFolderName() has passed them.
        plan_.title =
            values_.optionalShownText(course, "title").value_or(pc::Cp437Text::ofBytes(plan_.id));
        plan_.description =
            values_.optionalShownText(course, "description").value_or(pc::Cp437Text());
        if (const toml::node* node = course.get("lessons"))
            readLessonTitles(*node);
        if (const toml::node* node = course.get("masteryScore"))
            plan_.masteryScore = masteryScoreOf(*node);
        // Must come before the steps are read: recordNumber() compares with the record count found
        // here and looks for labels beside this text file.
        readCourseText(values_.require(course, "text", "[course]"));
        readPictures(course);
        // Left empty when absent; readSteps() then puts in the id of the first step.
        plan_.first = values_.optionalText(course, "first").value_or("");
        plan_.menu = values_.asText(values_.require(course, "menu", "[course]"), "menu");
        plan_.closing = values_.asText(values_.require(course, "closing", "[course]"), "closing");
        if (const toml::node* node = course.get("complete")) {
            const std::string name = values_.asText(*node, "complete");
            // The name is matched against the known rules; without the key the plan keeps the
            // default rule of CoursePlan.
            const std::optional<CompletionRule> rule = completionRuleNamed(name);
            if (!rule)
                values_.fail(*node, "complete \"" + name + "\": expected " + completionRuleNames());
            plan_.complete = *rule;
        }
        // The steps are not read yet, so these ids can't be looked up here. They join targetLines_
        // with their lines, and an absent "first" adds nothing.
        for (const char* key : {"first", "menu", "closing"}) {
            if (const toml::node* node = course.get(key))
                targetLines_.emplace_back(values_.asText(*node, key), values_.lineOf(*node));
        }
    }

    // Titles go by position, so the first text belongs to topic 1. A shorter list is accepted and
    // leaves the remaining titles as they were; a longer one is refused before the loop, which
    // keeps the index inside lessonTitles.
    void readLessonTitles(const toml::node& node) {
        const toml::array* titles = node.as_array();
        if (!titles || titles->size() > plan_.lessonTitles.size())
            values_.fail(node, "lessons: expected up to 4 titles, of the menu's topics 1 to 4");
        for (std::size_t i = 0; i < titles->size(); ++i)
            plan_.lessonTitles[i] = values_.asShownText(*titles->get(i), "lessons");
    }

    // A whole number is accepted as well as a fraction, so 1 and 0.75 both pass, while 75 is
    // refused as above the range. The is_number() test keeps out other kinds of value that
    // value<double>() might convert.
    double masteryScoreOf(const toml::node& node) const {
        const std::optional<double> score = node.value<double>();
        if (!score || !node.is_number() || *score < 0 || *score > 1)
            values_.fail(node,
                         "masteryScore: expected a number from 0 to 1 (the share of "
                         "quizzes passed, as 0.75)");
        return *score;
    }

    // Opens the course text once to count its records and keeps just the count and the path. An
    // error in the text file is thrown again at the plan line that names it.
    void readCourseText(const toml::node& node) {
        const fs::path text = insidePackage(node, "text");
        // The error_code forms: a name the file system refuses (too long) is "not found".
        std::error_code lookup;
        if (!fs::exists(text, lookup))
            values_.fail(node, "course text file " + text.string() + " not found");
        try {
            recordCount_ = course::CourseText(text).recordCount();
        } catch (const CourseError& error) {
            values_.fail(node, error.what());
        }
        plan_.textFile = text;
    }

    // Without a "pictures" key the folder of the plan itself is used. picturePath is stored as it
    // stands, with no check against the disk.
    void readPictures(const toml::table& course) {
        plan_.pictureFolder = plan_.file.parent_path();
        if (const toml::node* node = course.get("pictures")) {
            plan_.pictureFolder = insidePackage(*node, "pictures");
            std::error_code lookup;
            if (!fs::is_directory(plan_.pictureFolder, lookup))
                values_.fail(*node,
                             "pictures folder " + plan_.pictureFolder.string() + " not found");
        }
        plan_.picturePath = values_.optionalText(course, "picturePath").value_or("");
        if (const toml::node* node = course.get("logo")) {
            try {
                plan_.logoFile =
                    course::resolvePictureFile(plan_.pictureFolder, values_.asText(*node, "logo"));
                std::error_code lookup;
                if (!fs::exists(plan_.logoFile, lookup))
                    throw CourseError("logo picture " + plan_.logoFile.string() + " not found");
                // The logo is loaded into a scratch image that is dropped at once: a picture that
                // can't be read or doesn't fit the capacity stops the reading of the plan, not the
                // course later on.
                course::PictureImage logo(course::kLogoImageCapacity);
                course::loadPicture(plan_.logoFile, logo);
            } catch (const CourseError& error) {
                values_.fail(*node, error.what());
            }
        }
    }

    // Both keys may be left out: the text is then empty, which showPrompt() takes as no prompt,
    // and the colour keeps the default of CoursePlan.
    void readPrompt(const toml::table& prompt) {
        values_.checkKeys(prompt, "[prompt]", {"text", "colour"});
        plan_.promptText = values_.optionalText(prompt, "text").value_or("");
        if (const toml::node* colour = prompt.get("colour")) {
            plan_.promptColour = values_.asNumber(*colour, "colour");
            if (plan_.promptColour < 0 || plan_.promptColour > 3)
                values_.fail(*colour, "colour: expected a graphics text colour 0 to 3");
        }
    }

    // Each key that is left out gives an empty text, so an empty [learner] table is valid.
    void readLearner(const toml::table& learner) {
        values_.checkKeys(learner, "[learner]",
                          {"insertText1", "recordFieldA", "recordFieldB", "recordFieldC"});
        LearnerRecord& record = plan_.learner;
        record.insertText1 = values_.optionalText(learner, "insertText1").value_or("");
        record.recordFieldA = values_.optionalText(learner, "recordFieldA").value_or("");
        record.recordFieldB = values_.optionalText(learner, "recordFieldB").value_or("");
        record.recordFieldC = values_.optionalText(learner, "recordFieldC").value_or("");
    }

    // Turns a [state] table, of the plan or of one step, into settings that pair a driver field
    // with a value of the field's kind. `where` is used in messages alone. The line is stored with
    // each setting so that later checks can still point into the plan when the TOML tree is gone.
    std::vector<FieldSetting> readFields(const toml::table& table, const std::string& where) {
        std::vector<FieldSetting> settings;
        for (const auto& [key, node] : table) {
            const DriverField* field = findDriverField(key.str());
            if (!field) {
                values_.fail(static_cast<int>(key.source().begin.line),
                             "unknown key \"" + std::string(key.str()) + "\" in " + where);
            }
            FieldSetting setting{field, values_.fieldValue(*field, node), values_.lineOf(node)};
            // nextProgram is a text whose value must also name something that can run. The
            // std::get relies on the field table listing it as a Text field; with another kind it
            // would throw.
            if (field->name == "nextProgram")
                checkProgramName(std::get<std::string>(setting.value), setting.line);
            settings.push_back(std::move(setting));
        }
        return settings;
    }

    // "driver" is accepted first because it is not looked up in the module table. For other names
    // the lookup is done for its exception alone, which is thrown again with the line of the
    // setting.
    void checkProgramName(const std::string& name, int line) const {
        if (name == "driver")
            return;
        try {
            course::findModule(modules_, name);
        } catch (const CourseError& error) {
            values_.fail(line, std::string("nextProgram: ") + error.what() +
                                   " (expected \"driver\" or a module name)");
        }
    }

    // Reads the [[step]] tables in plan order, an order that counts: the first one is the default
    // start, and checkTargets() links a step without a next to the one after it.
    void readSteps(const toml::table& root) {
        const toml::node* steps = root.get("step");
        if (!steps || !steps->is_array_of_tables() || steps->as_array()->empty())
            values_.fail(steps ? values_.lineOf(*steps) : 1, "expected at least one [[step]]");
        std::set<std::string> ids;
        for (const toml::node& node : *steps->as_array()) {
            StepPlan step = readStep(*node.as_table());
            // Ids must be unique because findStep() returns the first match: a second step of the
            // same name could not be reached by name.
            if (!ids.insert(step.id).second)
                values_.fail(step.line, "a second step with id \"" + step.id + "\"");
            plan_.steps.push_back(std::move(step));
        }
        if (plan_.first.empty())
            plan_.first = plan_.steps.front().id;
    }

    // Reads one step, leaving the parts it doesn't name at their defaults. An empty next is not an
    // error here, as only checkTargets() knows which step follows.
    StepPlan readStep(const toml::table& table) {
        StepPlan step;
        step.line = values_.lineOf(table);
        values_.checkKeys(table, "[[step]]",
                          {"id", "module", "title", "textFirst", "textLast", "params", "next",
                           "topic", "quiz", "state"});
        step.id = values_.asText(values_.require(table, "id", "[[step]]"), "id");
        const toml::node& module = values_.require(table, "module", "[[step]]");
        step.module = values_.asText(module, "module");
        step.title = values_.optionalShownText(table, "title").value_or(pc::Cp437Text());
        // The module name is checked while its node is at hand, so the error falls on the line of
        // the module and not on the head of the step.
        try {
            course::findModule(modules_, step.module);
        } catch (const CourseError& error) {
            values_.fail(module, std::string("module: ") + error.what());
        }
        if (const toml::node* node = table.get("textFirst"))
            step.textFirst = recordNumber(*node, "textFirst");
        if (const toml::node* node = table.get("textLast"))
            step.textLast = recordNumber(*node, "textLast");
        if (const toml::node* node = table.get("params"))
            step.params = values_.moduleParams(*node);
        if (const toml::node* node = table.get("next")) {
            step.next = values_.asText(*node, "next");
            // The target may be a step further down the plan, so it is noted for checkTargets()
            // and not looked up now.
            targetLines_.emplace_back(step.next, values_.lineOf(*node));
        }
        step.topic = readTargets(table, "topic");
        step.quiz = readTargets(table, "quiz");
        if (const toml::node* node = table.get("state"))
            step.state = readFields(values_.asTable(*node, "state"), "state of step " + step.id);
        return step;
    }

    // Reads a table of step ids by number, as topic = {1 = "a", 2 = "b"}, into a map. A missing
    // key gives an empty map. The ids are noted for the later target check; the numbers are not
    // held to a range here.
    std::map<int, std::string> readTargets(const toml::table& step, const char* key) {
        std::map<int, std::string> targets;
        const toml::node* node = step.get(key);
        if (!node)
            return targets;
        for (const auto& [entry, target] : values_.asTable(*node, key)) {
            const std::string name(entry.str());
            int number = 0;
            const auto [end, error] =
                std::from_chars(name.data(), name.data() + name.size(), number);
            // TOML keys are texts, so the number is parsed by hand, and the end must be reached:
            // "2x" parses as 2 but stops before the x and is refused, as is a number too large for
            // int.
            if (error != std::errc() || end != name.data() + name.size()) {
                values_.fail(static_cast<int>(entry.source().begin.line),
                             std::string(key) + ": key \"" + name + "\": expected a whole number");
            }
            targets[number] = values_.asText(target, key);
            targetLines_.emplace_back(targets[number], values_.lineOf(target));
        }
        return targets;
    }

    // Accepts a record number or, given a text, a label that stands for one. Both ways end in the
    // same range check, so a label whose number lies past the end of the course text is refused
    // too. With 120 records, 1 and 120 pass, 0 and 121 fail.
    int recordNumber(const toml::node& node, const char* what) {
        int number = 0;
        if (node.is_string()) {
            const std::string label = values_.asText(node, what);
            const auto found = labels(node).find(label);
            if (found == labels(node).end())
                values_.fail(node, std::string(what) + ": label \"" + label +
                                       "\" is not defined in the course text");
            number = found->second;
        } else {
            number = values_.asNumber(node, what);
        }
        if (number < 1 || number > recordCount_) {
            values_.fail(node, std::string(what) + ": record " + std::to_string(number) +
                                   " is not in the course text (records 1 to " +
                                   std::to_string(recordCount_) + ")");
        }
        return number;
    }

    // The labels are read at the first use of one and kept, so a plan that uses plain numbers
    // needs no labels file. It also means that repeated calls return the same map, which
    // recordNumber() relies on when it compares an iterator from one call with the end from
    // another. `usedAt` supplies the line for errors.
    const std::map<std::string, int>& labels(const toml::node& usedAt) {
        if (labels_)
            return *labels_;
        const fs::path file = course::labelsFileOf(plan_.textFile);
        try {
            labels_ = course::readLabels(plan_.textFile);
        } catch (const CourseError&) {
            values_.fail(usedAt, "labels file " + file.string() +
                                     ": expected a JSON object of label names and record numbers");
        }
        // An empty result means that there was no file to read, which is reported apart from a
        // file with the wrong contents.
        if (!labels_)
            values_.fail(usedAt, "labels file " + file.string() + " not found");
        return *labels_;
    }

    // Closes the links between the steps. The noted targets are checked first; the default links
    // added after that need no check, because they are ids taken from the steps themselves.
    void checkTargets() {
        for (const auto& [target, line] : targetLines_) {
            if (!plan_.findStep(target))
                values_.fail(line, "\"" + target + "\" is not the id of any step");
        }
        // With steps a, b and c, where only b names a next, a is linked to b and b stays as it is.
        // The last step has no follower, so the loop ends one before it. Writing i + 1 < size
        // avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < plan_.steps.size(); ++i) {
            if (plan_.steps[i].next.empty())
                plan_.steps[i].next = plan_.steps[i + 1].id;
        }
        // The last step may go without a next if it is the closing step, since the course ends
        // there.
        const StepPlan& last = plan_.steps.back();
        if (last.next.empty() && last.id != plan_.closing) {
            values_.fail(last.line, "step \"" + last.id +
                                        "\" leads nowhere: it is the last step, has no next "
                                        "and is not the closing step");
        }
    }

    // A course package holds its own files, so that it can be copied and packaged whole:
    // a name that leaves the plan's folder is refused.
    fs::path insidePackage(const toml::node& node, const char* key) const {
        const std::string name = values_.asText(node, key);
        const fs::path path(name);
        // The test goes by the parts of the path, so "a..b" passes as a name, while "text/../x" is
        // refused although it would end inside the folder.
        bool climbs = false;
        for (const fs::path& part : path)
            climbs = climbs || part == "..";
        if (path.is_absolute() || climbs) {
            values_.fail(node, std::string(key) + " \"" + name +
                                   "\": expected a name inside the course folder (no absolute "
                                   "path, no \"..\")");
        }
        // Names are relative to the folder of the plan, not to the working directory. Normalizing
        // is done on the text of the path alone, so the file need not exist yet.
        return (plan_.file.parent_path() / name).lexically_normal();
    }

    // The id becomes a folder name, so "." and ".." are refused by themselves: their characters
    // are allowed, but they mean the current and the parent folder. The ranges are spelt out so
    // that the answer doesn't depend on the locale.
    static bool isFolderName(const std::string& id) {
        if (id.empty() || id == "." || id == "..")
            return false;
        for (const char c : id) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
            if (!allowed)
                return false;
        }
        return true;
    }

    PlanValues values_;
    // A view of the caller's table, which has to stay alive while the plan is read.
    std::span<const course::ModuleEntry> modules_;
    CoursePlan plan_;
    // Zero until readCourseText() has run; a record number checked before that would be refused
    // whatever its value.
    int recordCount_ = 0;
    // Empty until labels() is first called.
    std::optional<std::map<std::string, int>> labels_;
    // Every step id the plan names as a target, with its line, checked once all are read.
    std::vector<std::pair<std::string, int>> targetLines_;
};

}  // namespace

// Makes a new reader for each plan, so nothing carries over from one reading to the next.
CoursePlan readCoursePlan(const std::filesystem::path& file,
                          std::span<const course::ModuleEntry> modules) {
    return PlanReader(file, modules).read();
}

// A linear search that returns nullptr for an unknown id. The pointer leads into `steps` and is
// valid as long as that vector isn't changed.
const StepPlan* CoursePlan::findStep(std::string_view id) const {
    for (const StepPlan& step : steps) {
        if (step.id == id)
            return &step;
    }
    return nullptr;
}

// For callers that count on the step being there: an unknown id throws instead of returning null.
// The message names the plan file but no line, because the id need not come from the plan.
const StepPlan& CoursePlan::step(std::string_view id) const {
    if (const StepPlan* found = findStep(id))
        return *found;
    throw CourseError(file.string() + ": no step with id \"" + std::string(id) + "\"");
}

}  // namespace player
