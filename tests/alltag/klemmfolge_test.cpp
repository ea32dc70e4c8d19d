// A terminal strip numbered out of the order it was placed in: twelve
// terminals, their numbers typed where the program asks (10 before 2, 11
// early, the PE terminal in the middle). The terminal list orders a strip's
// terminals by their text with digit runs as numbers (the shipped sort code
// "0-3"): 1 to 11, then PE. With every strip numbered in placement order,
// as in the other circuits, that order and the placement order agree; here
// they do not.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

Platz klemme(double x, const char* nr, const char* bauteil = "KLEMME-NR")
{
    return {bauteil, x, 120, "-X1", Art::Liste, nullptr, nr};
}

const Schaltung klemmfolge{
    "Klemmfolge",
    {"02"},
    {
        {"02",
         {{"KLEMME-NR", 40, 120, "-X1", Art::Geraet, nullptr, "5"},
          klemme(50, "10"), klemme(60, "2"), klemme(70, "11"), klemme(80, "PE", "KLEMME-PE"), klemme(90, "3"),
          klemme(100, "9"), klemme(110, "1"), klemme(120, "8"), klemme(130, "4"), klemme(140, "7"),
          klemme(150, "6")}},
    },
    // The list's order, not the placement's.
    {{"-X1", "1", "", ""},
     {"-X1", "2", "", ""},
     {"-X1", "3", "", ""},
     {"-X1", "4", "", ""},
     {"-X1", "5", "", ""},
     {"-X1", "6", "", ""},
     {"-X1", "7", "", ""},
     {"-X1", "8", "", ""},
     {"-X1", "9", "", ""},
     {"-X1", "10", "", ""},
     {"-X1", "11", "", ""},
     {"-X1", "PE", "", ""}},
};
const ImKatalog klemmfolgeImKatalog{klemmfolge};

class Klemmfolge : public Alltag {};

TEST_F(Klemmfolge, TheTerminalListOrdersAStripByNumberNotByPlacement)
{
    bauen(klemmfolge);
    ASSERT_FALSE(HasFatalFailure());
    klemmenListePruefen(klemmfolge);
    // Its PDF as every circuit's: legible, each page in its frame.
    EXPECT_EQ(pdfExport(), 2) << "the cover and the sheet";
    lesbarPruefen(projekt / (stamm + ".pdf"));
}

}  // namespace
}  // namespace alltag
