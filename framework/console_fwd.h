// The console as the framework's headers name it: declared, not defined, so a module can
// hand it on but never call it. Only the framework's own sources include pc/console.h.
#pragma once

namespace pc {
class Console;
}
