// A flat's distribution board as an electrician draws one every week: the
// meter, a four-pole surge arrester, a four-pole RCD for the rooms and a
// two-pole one for the bathroom, a three-phase breaker for the cooker and
// breakers with switched N for the rooms, an RCBO for the outdoor socket;
// the bell transformer with its gong and button, the staircase light timer
// with its contact, push button and light, the floor heating controller
// with its sensor inputs and relay output; N and PE bars, a strip with an
// N and a PE terminal, and the cables to the cooker and the rooms with
// their cores.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung wohnung{
    "Wohnung",
    {"02", "03"},
    {
        {"02",
         {{"ZAEHLER", 40, 255, "-P1"},
          {"UESS4", 75, 255, "-F1"},
          {"FI", 135, 255, "-F2"},
          {"FI2", 205, 255, "-F3"},
          {"LS3", 40, 195, "-F4"},
          {"LS1N", 100, 195, "-F5"},
          {"LS1N", 140, 195, "-F6"},
          {"FI-LS", 180, 195, "-F7"},
          {"N-SCHIENE", 260, 255, "-X1"},
          {"PE-SCHIENE", 260, 225, "-X2"},
          {"KLEMME-NR", 40, 140, "-X3"},
          {"KLEMME-NR", 50, 140, "-X3", Art::Liste},
          {"KLEMME-NR", 60, 140, "-X3", Art::Liste},
          {"KLEMME-N", 70, 140, "-X3", Art::Liste, nullptr, "N"},
          {"KLEMME-PE", 80, 140, "-X3", Art::Liste},
          {"KLEMME-NR", 100, 140, "-X3", Art::Liste},
          {"KLEMME-N", 110, 140, "-X3", Art::Liste, nullptr, "N1"},
          {"KABEL", 130, 95, "-W1", Art::Geraet, "NYM-J 5x2,5"},
          {"ADER", 40, 95, "-W1", Art::Liste},
          {"ADER", 50, 95, "-W1", Art::Liste},
          {"ADER", 60, 95, "-W1", Art::Liste},
          {"ADER", 70, 95, "-W1", Art::Liste},
          {"ADER", 80, 95, "-W1", Art::Liste},
          {"KABEL", 240, 95, "-W2", Art::Geraet, "NYM-J 3x1,5"},
          {"ADER", 200, 95, "-W2", Art::Liste},
          {"ADER", 210, 95, "-W2", Art::Liste},
          {"KLEMME-N", 300, 140, "-X4", Art::Geraet, nullptr, "N"}}},
        {"03",
         {{"KLINGELTRAFO", 45, 250, "-T1"},
          {"TASTER-S", 95, 250, "-S1"},
          {"GONG", 135, 250, "-H1"},
          {"TREPPENLICHT", 200, 250, "-K1"},
          {"TASTER-S", 240, 250, "-S2"},
          {"SCHLIESSER", 280, 250, "-K1", Art::Kontakt},
          {"LEUCHTE", 280, 215, "-E1"},
          {"HEIZREGLER", 60, 150, "-A1"},
          {"REGLER-EIN", 140, 150, "-A1", Art::Teil},
          {"REGLER-EIN", 160, 150, "-A1", Art::Teil},
          {"SCHLIESSER", 220, 150, "-A1", Art::Kontakt},
          {"STELLANTRIEB", 220, 110, "-M1"}}},
    },
    {{"-X3", "1", "-F4:2", "-W1:1"},
     {"-X3", "2", "-F4:4", "-W1:2"},
     {"-X3", "3", "-F4:6", "-W1:3"},
     {"-X3", "4", "-F5:2", "-W2:1"},
     {"-X3", "N", "-X1", "-W1:4"},
     {"-X3", "N1", "-F5:N", "-W2:2"},
     {"-X3", "PE", "-X2", "-W1:5"},
     {"-X4", "N", "-X1", ""},
     {"-W1", "1", "-X3:1", "-E2:L1"},
     {"-W1", "2", "-X3:2", "-E2:L2"},
     {"-W1", "3", "-X3:3", "-E2:L3"},
     {"-W1", "4", "-X3:N", "-E2:N"},
     {"-W1", "5", "-X3:PE", "-E2:PE"},
     {"-W2", "1", "-X3:4", "-X5:L"},
     {"-W2", "2", "-X3:N1", "-X5:N"}},
};
const ImKatalog wohnungImKatalog{wohnung};

class Wohnung : public Alltag {};

TEST_F(Wohnung, FromANewProject)
{
    bauen(wohnung);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(wohnung);
}

}  // namespace
}  // namespace alltag
