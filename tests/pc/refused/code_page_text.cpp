// What the compiler must refuse of code page text: each numbered case is a wrong way
// between code page text and UTF-8 text, built alone with -DREFUSED=N by
// tests/pc/refused/check.sh, which expects an error on the case's own line. With no case
// chosen, the file holds the right way of each and compiles.
#include <string>

#include "pc/console.h"
#include "pc/cp437.h"

void useText(pc::Console& console, const std::string& utf8, const pc::Cp437Text& name,
             std::string& fileText) {
#if REFUSED == 1  // a UTF-8 text on the screen
    console.writeText(utf8);
#elif REFUSED == 2  // a literal beyond printable ASCII on the screen
    console.writeText("Caf\xc3\xa9");
#elif REFUSED == 3  // code page text into a file's text
    fileText = name;
#elif REFUSED == 4  // code page text added to a file's text
    fileText += name;
#elif REFUSED == 5  // a UTF-8 text taken for code page text
    const pc::Cp437Text typed(utf8);
#elif REFUSED == 6  // code page text joined to a UTF-8 text
    fileText = "Welcome back, " + name;
#else
    console.writeText(pc::utf8ToCp437(utf8).value_or(pc::Cp437Text()));
    console.writeText("Caf");
    console.writeText(pc::Cp437View::ofBytes("Caf\x82"));
    fileText = pc::cp437ToUtf8(name);
    fileText += pc::cp437ToUtf8(name);
    fileText = "Welcome back, " + pc::cp437ToUtf8(name);
#endif
}
