// The values of a course plan read one at a time: each checked for its kind, texts turned
// into code page 437, and every error a CourseError naming the plan file and line.
#pragma once

#include <toml++/toml.h>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "pc/cp437_text.h"
#include "player/driver_fields.h"

namespace player {

class PlanValues {
  public:
    explicit PlanValues(std::filesystem::path file) : file_(std::move(file)) {}

    [[noreturn]] void fail(int line, const std::string& what) const;
    [[noreturn]] void fail(const toml::node& node, const std::string& what) const {
        fail(lineOf(node), what);
    }
    static int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

    // An unknown key in `table` is an error naming `where` ("[course]").
    void checkKeys(const toml::table& table, std::string_view where,
                   std::initializer_list<std::string_view> allowed) const;
    const toml::node& require(const toml::table& table, std::string_view key,
                              std::string_view where) const;
    const toml::table& requireTable(const toml::table& table, std::string_view key, int line) const;
    const toml::table& asTable(const toml::node& node, std::string_view what) const;

    // A text the course shows (a title).
    pc::Cp437Text asShownText(const toml::node& node, std::string_view what) const;
    std::optional<pc::Cp437Text> optionalShownText(const toml::table& table,
                                                   std::string_view key) const;
    // The same, as the bytes the course state and the plan's names hold.
    std::string asText(const toml::node& node, std::string_view what) const {
        return asShownText(node, what).bytes();
    }
    std::optional<std::string> optionalText(const toml::table& table, std::string_view key) const;
    int asNumber(const toml::node& node, std::string_view what) const;

    FieldValue fieldValue(const DriverField& field, const toml::node& node) const;
    // Up to eight texts (whole numbers are taken as their digits); the rest stay empty.
    std::array<std::string, 8> moduleParams(const toml::node& node) const;

  private:
    int flag(const toml::node& node, std::string_view what) const;
    template <typename Entry>
    std::map<int, Entry> entries(const DriverField& field, const toml::node& node) const;

    std::filesystem::path file_;
};

}  // namespace player
