// A sub-distribution board: meter, surge protection, RCD, three breakers,
// two sockets, and two lights switched by an auxiliary relay from a push
// button; the relay's mirror.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung beleuchtung{
    "Licht",
    {"02"},
    {
        {"02",
         {{"ZAEHLER", 40, 230, "-P1"},
          {"UEBERSPANNUNG", 80, 230, "-F1"},
          {"FI", 120, 230, "-F2"},
          {"LS1", 160, 180, "-F3"},
          {"LS1", 200, 180, "-F4"},
          {"LS1", 280, 180, "-F5"},
          {"STECKDOSE", 160, 100, "-X1"},
          {"STECKDOSE", 200, 100, "-X2"},
          {"TASTER-S", 320, 140, "-S1"},
          {"RELAIS", 320, 80, "-K1"},
          {"SCHLIESSER", 240, 140, "-K1", Art::Kontakt},
          {"WECHSLER", 280, 140, "-K1", Art::Kontakt},
          {"LEUCHTE", 240, 80, "-E1"},
          {"LEUCHTE", 280, 80, "-E2"},
          {"KLEMME", 40, 60, "-X3"},
          {"KLEMME-PE", 80, 60, "-X4"}},
         {"-K1"}},
    },
    {{"-X3", "", "Klemmleiste", "Reihenklemme"},  // a plain terminal: listed, without a number
     {"-X4", "PE", "PE", "-X1:PE"}},
};
const ImKatalog beleuchtungImKatalog{beleuchtung};

class Beleuchtung : public Alltag {};

TEST_F(Beleuchtung, FromANewProject)
{
    bauen(beleuchtung);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(beleuchtung);
}

}  // namespace
}  // namespace alltag
