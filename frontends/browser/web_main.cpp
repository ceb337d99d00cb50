// The program the page runs: the course player on the browser front end, and the few
// functions the page calls into it. The page (page.js) has put the course's files under
// the plan's folder and the learner's saves where --saves says before main starts, and
// keeps each save once the driver has written it.
//
// Arguments: --plan FILE --saves FOLDER [--learner "First Last"] [--saved-progress FILE]
//            [--start-again] [--sign-in]
#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "frontends/browser/browser_front_end.h"
#include "frontends/browser/page_bridge.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "pc/cp437.h"
#include "player/driver.h"
#include "player/plan_reader.h"
#include "player/player_pages.h"
#include "player/progress_summary.h"
#include "player/results_log.h"

namespace {

namespace fs = std::filesystem;

struct PageOptions {
    fs::path plan;
    fs::path saves;
    std::string learner;
    // The host's saved progress for the learner, to be played on from.
    fs::path savedProgress;
    bool startAgain = false;
    bool signIn = false;
};

PageOptions readOptions(int argc, char** argv) {
    PageOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error("the page gave " + std::string(argument) + " no value");
            return argv[++i];
        };
        if (argument == "--plan")
            options.plan = value();
        else if (argument == "--saves")
            options.saves = value();
        else if (argument == "--learner")
            options.learner = value();
        else if (argument == "--saved-progress")
            options.savedProgress = value();
        else if (argument == "--start-again")
            options.startAgain = true;
        else if (argument == "--sign-in")
            options.signIn = true;
        else
            throw std::runtime_error("the page gave an unknown argument " + std::string(argument));
    }
    if (options.plan.empty() || options.saves.empty())
        throw std::runtime_error("the page gave no --plan or no --saves");
    return options;
}

browser::BrowserFrontEnd frontEnd;
pc::Console* runningConsole = nullptr;

// The player's notes for the learner: each line goes to the console's log and is shown on
// the page, since a learner in the browser sees no standard error.
class PageNotes : public std::streambuf {
  protected:
    int overflow(int c) override {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        if (c != '\n') {
            line_ += static_cast<char>(c);
            return c;
        }
        std::cerr << line_ << '\n';
        browser::pageNote(line_);
        line_.clear();
        return c;
    }

  private:
    std::string line_;
};

void playCourse(const PageOptions& options, pc::Console& console) {
    const player::CoursePlan plan = player::readCoursePlan(options.plan, course::moduleTable());
    const player::ProgressStore store(options.saves, plan.id, player::saveBaseState(plan));
    std::optional<player::Learner> learner;
    if (!options.learner.empty())
        learner = player::learnerFromText(options.learner);
    else if (options.signIn || (!options.savedProgress.empty() && !options.startAgain))
        learner = player::askLearnerName(console, plan.title);
    else if (options.startAgain)
        learner = store.lastLearner();
    if (learner && !options.savedProgress.empty() && !options.startAgain) {
        fs::create_directories(store.folder());
        fs::copy_file(options.savedProgress, store.saveFile(*learner),
                      fs::copy_options::overwrite_existing);
    }

    PageNotes notesBuffer;
    std::ostream notes(&notesBuffer);
    player::CourseDriver driver(plan, course::moduleTable(), store, console, notes);
    // A learner the page names comes from its host, whose record of the learner it is.
    if (!options.learner.empty())
        driver.hostOwnsLearner();
    // The save at the start of a fresh course has no results log line: null.
    std::string loggedLine = "null";
    driver.onLogged(
        [&](const player::ResultEntry& entry) { loggedLine = player::resultLine(entry); });
    driver.onSaved([&](const player::Progress& progress) {
        browser::pageSaved(
            course::readWholeFile(store.saveFile(progress.learner), course::kSaveFileLimit),
            player::progressSummaryJson(plan, progress), std::exchange(loggedLine, "null"));
    });
    driver.onLearnerHeld([&](const player::Learner& held) {
        browser::pageHoldLearner(store.saveFile(held).string(), pc::cp437ToUtf8(held.fullName()));
    });
    driver.onResumed([&](const player::Progress& progress) {
        browser::pageResumed(player::progressSummaryJson(plan, progress));
    });
    driver.run(learner, options.startAgain);
}

// Where the page writes KeyboardEvent.key (UTF-8, ended by a 0) before course_key.
char keyText[64];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* course_key_text() {
    return keyText;
}

// A key press from the page, its key in course_key_text, and whether Ctrl, Alt or Meta
// was held. Returns 1 when the course takes the key.
EMSCRIPTEN_KEEPALIVE int course_key(int withShortcutModifier) {
    if (runningConsole == nullptr)
        return 0;
    keyText[sizeof keyText - 1] = '\0';
    return frontEnd.keyPressed(*runningConsole, keyText, withShortcutModifier != 0) ? 1 : 0;
}

// The learner asks to start the course again: the running course stops at its next wait
// and starts afresh, in the same page.
EMSCRIPTEN_KEEPALIVE void course_start_again() {
    frontEnd.startAgain();
}

// The browser's animation frame that the front end asked for.
EMSCRIPTEN_KEEPALIVE void course_frame() {
    if (runningConsole != nullptr)
        frontEnd.presentFrame(*runningConsole);
}

// The screen as text, 25 rows, as the headless --screen-text writes it.
EMSCRIPTEN_KEEPALIVE const char* course_screen_text() {
    static std::string text;
    text = runningConsole != nullptr ? frontEnd.screenText(*runningConsole) : std::string();
    return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    // Emscripten's C library starts with a umask of 0777, which would leave every save
    // written through a temporary file unreadable: files get the usual mode instead.
    ::umask(022);
    // The console lives on after main returns: the page still reads the closing screen.
    static pc::Console console(frontEnd);
    runningConsole = &console;
    try {
        PageOptions options = readOptions(argc, argv);
        for (;;) {
            try {
                playCourse(options, console);
                break;
            } catch (const browser::StartAgain&) {
                // The same learner, from the course's start.
                options.startAgain = true;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "course: " << error.what() << '\n';
        browser::pageEnded(error.what());
        return 1;
    }
    browser::pageEnded("");
    return 0;
}
