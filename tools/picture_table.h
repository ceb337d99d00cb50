// Every picture of every module with the capacity of the image it is loaded into, so the
// tools can tell an author whether a picture fits.
#pragma once

#include <cstddef>
#include <string_view>

namespace tools {

struct ModulePicture {
    std::string_view module;
    std::string_view picture;
    std::size_t capacity;
};

inline constexpr ModulePicture kModulePictures[] = {
    {"featbene", "TENT.SCR", 396},    {"featbene", "COTT.SCR", 198},
    {"featbene", "BRSH.SCR", 322},    {"featbene", "SOAP.SCR", 204},
    {"featbene", "TRUK.SCR", 650},    {"featbene", "GASP.SCR", 188},
    {"featbene", "INSR.SCR", 210},    {"featbene", "COMP.SCR", 342},
    {"situation", "FINC.SCR", 370},   {"situation", "GRWH.SCR", 216},
    {"situation", "OPER.SCR", 276},   {"situation", "MGMT.SCR", 284},
    {"situation", "SRVC.SCR", 400},   {"situation", "PRSL.SCR", 236},
    {"showcase", "TRAN.SCR", 1392},   {"showcase", "JEW1.SCR", 228},
    {"showcase", "JEW2.SCR", 228},    {"showcase", "DIGI.SCR", 1006},
    {"penwords", "BPEN.SCR", 2316},   {"penwords", "WRD1.SCR", 140},
    {"penwords", "WRD2.SCR", 486},    {"penwords", "WRD3.SCR", 162},
    {"penwords", "WRD4.SCR", 932},    {"penbenefits", "BPEN.SCR", 1772},
    {"penbenefits", "BEN1.SCR", 22},  {"penbenefits", "BEN2.SCR", 322},
    {"penbenefits", "BEN3.SCR", 602}, {"penbenefits", "BEN4.SCR", 942},
    {"topicmenu", "LOGO.SCR", 720},   {"signon", "CHNK.SCR", 42},
    {"factpics", "F1AC.SCR", 556},    {"factpics", "F1AP.SCR", 172},
    {"factpics", "F1AR.SCR", 314},    {"factpics", "F1AD.SCR", 744},
    {"factpics", "F1AO.SCR", 370},
};

// The logo that the course state carries for the sign-on page.
inline constexpr std::size_t kLogoCapacity = 1002;

}  // namespace tools
