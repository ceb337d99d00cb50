// Fuzzes the key script parser, then plays what it accepts into the keyboard of a console
// that reads every key.
#include <cstdint>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "fuzz/fuzz_support.h"
#include "pc/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    headless::KeyScript script;
    try {
        script = headless::parseKeyScript(fuzz::asText(data, size), "fuzz.keys");
    } catch (const headless::KeyScriptError&) {
        return 0;
    }
    headless::HeadlessFrontEnd frontEnd(std::move(script));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    try {
        for (;;)
            console.waitKey();
    } catch (const pc::InputEnded&) {
    }
    return 0;
}
