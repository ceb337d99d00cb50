// Whether the program does nothing but poll an empty keyboard while the screen stays as
// it was. Such a program may run well ahead of the wall clock, since its polls show
// nothing, and may have a key the moment one comes. A front end that paces virtual
// time against its clock reports what the program does, and asks.
#pragma once

#include <cstdint>

#include "pc/timing.h"

namespace pc {

class IdlePolling {
  public:
    // How far an idly polling program may run ahead of the clock before it is slept.
    static constexpr Microseconds kLead = 200'000;

    // The program polled and found no key; the time it spends next is that poll's.
    void pollFoundNothing() { pollPending_ = true; }
    // The program spent time, and the adapter's change count is `changeCount`. Returns
    // whether that time was an empty poll's.
    bool timeSpent(std::uint64_t changeCount);
    // Whether the program has done nothing but poll since the screen last changed.
    bool idle() const { return idle_; }

  private:
    bool pollPending_ = false;
    bool idle_ = false;
    // The change count when the idle polling began.
    std::uint64_t idleChange_ = 0;
};

}  // namespace pc
