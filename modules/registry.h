// The table of lesson modules by deliverable name, which the course player and
// `course module` look a program up in when control is handed to it.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "framework/module.h"

namespace course {

using ModuleFactory = std::unique_ptr<Module> (*)(ModuleContext&);

struct ModuleEntry {
    std::string_view name;
    ModuleFactory create;
};

// Every lesson module of the course.
std::span<const ModuleEntry> moduleTable();

// The entry named `name`; an empty or unknown name is a CourseError naming it.
const ModuleEntry& findModule(std::span<const ModuleEntry> table, std::string_view name);

}  // namespace course
