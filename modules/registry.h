// The table of lesson modules by deliverable name, which the course player and
// `course module` look a program up in when control is handed to it, and which tells the
// tools what each module loads.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/module.h"
#include "modules/common/module_tables.h"

namespace course {

using ModuleFactory = std::unique_ptr<Module> (*)(ModuleContext&);

struct ModuleEntry {
    std::string_view name;
    ModuleFactory create;
    // The pictures the module loads and places and the records it shows at fixed places,
    // from the tables it runs on.
    ModuleTables (*tables)();
    // Whether it reads the course text, so that a run of it alone asks for the file first.
    bool readsCourseText = false;
    // Whether every run of it reads a key from the learner, whatever pause it finds, so
    // that the course cannot go round it for ever without the learner.
    bool alwaysReadsKey = false;
};

// Every lesson module of the course.
std::span<const ModuleEntry> moduleTable();

// A picture one module loads, into an image of the file's capacity.
struct ModulePicture {
    std::string_view module;
    PictureFile file;
};

// Every picture of every module, module by module in table order.
std::vector<ModulePicture> modulePictures();

// The entry named `name`; an empty or unknown name is a CourseError naming it.
const ModuleEntry& findModule(std::span<const ModuleEntry> table, std::string_view name);

}  // namespace course
