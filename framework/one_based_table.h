// A fixed table indexed the way the course state names its entries: colourTable(1..19),
// insertText(0..9). An index outside the table is a fault of the caller, not a wild write.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace course {

template <typename T, int First, std::size_t Count>
class OneBasedTable {
  public:
    static constexpr int first = First;
    static constexpr int last = First + static_cast<int>(Count) - 1;

    T& operator()(int index) { return entries_.at(slot(index)); }
    const T& operator()(int index) const { return entries_.at(slot(index)); }

    std::array<T, Count>& entries() { return entries_; }
    const std::array<T, Count>& entries() const { return entries_; }

    bool operator==(const OneBasedTable&) const = default;

  private:
    static std::size_t slot(int index) {
        if (index < First || index > last) {
            throw std::out_of_range("table index " + std::to_string(index) + " outside " +
                                    std::to_string(First) + ".." + std::to_string(last));
        }
        return static_cast<std::size_t>(index - First);
    }

    std::array<T, Count> entries_{};
};

}  // namespace course
