// A distribution board drawn as tight as a real job draws it: an RCD with
// its long German name in the first column and a main switch beside it,
// four breakers side by side 20 apart in the first column, a motor
// protection switch, a contactor with three contacts 10 apart and its
// mirror, and a strip of twelve terminals 10 apart.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung verteilung{
    "Verteilung",
    {"02"},
    {
        {"02",
         {{"FI", 40, 250, "-F1"},
          {"HS3", 130, 250, "-Q1"},
          {"LS1", 40, 200, "-F2"},
          {"LS1", 60, 200, "-F3"},
          {"LS1", 80, 200, "-F4"},
          {"LS1", 100, 200, "-F5"},
          {"MSS", 150, 200, "-Q2"},
          {"SPULE", 240, 200, "-K1"},
          {"SCHLIESSER", 300, 200, "-K1", Art::Kontakt},
          {"SCHLIESSER", 310, 200, "-K1", Art::Kontakt},
          {"OEFFNER", 320, 200, "-K1", Art::Kontakt},
          {"KLEMME-NR", 40, 120, "-X1"},
          {"KLEMME-NR", 50, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 60, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 70, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 80, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 90, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 100, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 110, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 120, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 130, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 140, 120, "-X1", Art::Liste},
          {"KLEMME-NR", 150, 120, "-X1", Art::Liste}},
         {"-K1"}},
    },
    {{"-X1", "1", "-F2:2", "-E1:L"},
     {"-X1", "2", "-F3:2", "-E2:L"},
     {"-X1", "3", "-F4:2", "-E3:L"},
     {"-X1", "4", "-F5:2", "-X11:L"},
     {"-X1", "5", "-Q2:2", "-M1:U1"},
     {"-X1", "6", "-Q2:4", "-M1:V1"},
     {"-X1", "7", "-Q2:6", "-M1:W1"},
     {"-X1", "8", "-K1:14", "-H1:1"},
     {"-X1", "9", "-K1:24", "-H2:1"},
     {"-X1", "10", "-K1:22", "-H3:1"},
     {"-X1", "11", "N", "-E1:N"},
     {"-X1", "12", "PE", "-E1:PE"}},
};
const ImKatalog verteilungImKatalog{verteilung};

class Verteilung : public Alltag {};

TEST_F(Verteilung, FromANewProject)
{
    bauen(verteilung);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(verteilung);
}

}  // namespace
}  // namespace alltag
