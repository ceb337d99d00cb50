// Every picture of every module with the capacity of the image it is loaded into, so the
// tools can tell an author whether a picture fits.
#pragma once

#include <cstddef>
#include <string_view>

namespace tools {

// Tabulates, at compile time, the pictures the course modules load and the pixel positions they
// are drawn at. Both tables are keyed by module and picture name together, because one name can
// stand for different images: BPEN.SCR has capacity 2316 in penwords and 1772 in penbenefits. A
// pair has one row in the capacity table but can have several in the placement table, so a check
// of a picture's size has to go through all its placements. Only equal names link the tables, so a
// renamed picture must be changed in both.
struct ModulePicture {
    std::string_view module;
    std::string_view picture;
    std::size_t capacity;
};

// A module and picture pair stands here once, so a search can stop at its first match. CHNK.SCR of
// signon is the one entry without a row in kPicturePlaces.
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

// Where each module places its pictures (top-left pixel); the checker makes sure every
// placement stays on the 320 x 200 screen.
struct PicturePlace {
    // Has to be spelled as in kModulePictures, or the placement can't be tied to its capacity.
    std::string_view module;
    std::string_view picture;
    // Counted from 0 at the left edge: a picture at 120 has 200 columns left before the edge at
    // 320.
    int x;
    // Counted from 0 at the top: TRAN.SCR at 135 has 65 rows left, and JEW1.SCR at 176 has 24.
    int y;
};

// Repeated pairs are separate placements, not duplicates. In showcase the second set lies 135 rows
// below the first (TRAN.SCR at 0 and 135, JEW1.SCR at 41 and 176), so both rows of a picture have
// to move together to keep that distance.
inline constexpr PicturePlace kPicturePlaces[] = {
    {"featbene", "TENT.SCR", 16, 52},     {"featbene", "COTT.SCR", 16, 90},
    {"featbene", "BRSH.SCR", 16, 130},    {"featbene", "SOAP.SCR", 16, 162},
    {"featbene", "TRUK.SCR", 16, 42},     {"featbene", "GASP.SCR", 16, 90},
    {"featbene", "INSR.SCR", 16, 124},    {"featbene", "COMP.SCR", 16, 162},
    {"situation", "FINC.SCR", 128, 36},   {"situation", "FINC.SCR", 5, 32},
    {"situation", "GRWH.SCR", 192, 64},   {"situation", "GRWH.SCR", 6, 90},
    {"situation", "OPER.SCR", 125, 88},   {"situation", "OPER.SCR", 5, 144},
    {"situation", "MGMT.SCR", 128, 112},  {"situation", "MGMT.SCR", 12, 30},
    {"situation", "SRVC.SCR", 192, 136},  {"situation", "SRVC.SCR", 11, 84},
    {"situation", "PRSL.SCR", 120, 160},  {"situation", "PRSL.SCR", 14, 144},
    {"showcase", "TRAN.SCR", 0, 0},       {"showcase", "TRAN.SCR", 0, 135},
    {"showcase", "JEW1.SCR", 13, 41},     {"showcase", "JEW1.SCR", 13, 176},
    {"showcase", "JEW2.SCR", 13, 41},     {"showcase", "JEW2.SCR", 13, 176},
    {"showcase", "DIGI.SCR", 110, 20},    {"penwords", "BPEN.SCR", 125, 41},
    {"penwords", "BPEN.SCR", 145, 57},    {"penwords", "BPEN.SCR", 193, 51},
    {"penwords", "BPEN.SCR", 157, 50},    {"penwords", "WRD1.SCR", 100, 134},
    {"penwords", "WRD2.SCR", 96, 134},    {"penwords", "WRD3.SCR", 144, 142},
    {"penwords", "WRD4.SCR", 96, 135},    {"penbenefits", "BPEN.SCR", 88, 8},
    {"penbenefits", "BPEN.SCR", 118, 22}, {"penbenefits", "BPEN.SCR", 162, 24},
    {"penbenefits", "BPEN.SCR", 175, 12}, {"penbenefits", "BEN1.SCR", 79, 100},
    {"penbenefits", "BEN2.SCR", 75, 91},  {"penbenefits", "BEN3.SCR", 118, 96},
    {"penbenefits", "BEN4.SCR", 75, 92},  {"topicmenu", "LOGO.SCR", 4, 1},
    {"factpics", "F1AC.SCR", 48, 38},     {"factpics", "F1AP.SCR", 48, 54},
    {"factpics", "F1AR.SCR", 48, 70},     {"factpics", "F1AD.SCR", 48, 86},
    {"factpics", "F1AO.SCR", 48, 102},
};

// The logo that the course state carries for the sign-on page (course::kLogoImageCapacity).
inline constexpr PicturePlace kLogoPlace{"signon", "logoImage", 4, 1};

}  // namespace tools
