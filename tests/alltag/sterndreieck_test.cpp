// A star-delta starter: main switch, overload relay, line, star and delta
// contactors, an on-delay timer relay switching from star to delta, a
// control transformer with its fuse, a six-terminal strip and a seven-core
// cable to the motor; the mirrors of the line contactor and the timer relay.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung sterndreieck{
    "Stern",
    {"02", "03"},
    {
        {"02",
         {{"HS3", 60, 240, "-Q1"},
          {"THERMO", 60, 150, "-F1"},
          {"KLEMME-NR", 50, 110, "-X1"},
          {"KLEMME-NR", 65, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 80, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 95, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 110, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 125, 110, "-X1", Art::Liste},
          {"MOTOR-YD", 90, 50, "-M1"},
          {"TRAFO", 320, 230, "-T1"},
          {"SICHERUNG", 320, 190, "-F2"},
          {"KABEL", 300, 80, "-W1", Art::Geraet, "Steuerleitung 7G1"},
          {"ADER", 50, 80, "-W1", Art::Liste},
          {"ADER", 65, 80, "-W1", Art::Liste},
          {"ADER", 80, 80, "-W1", Art::Liste},
          {"ADER", 95, 80, "-W1", Art::Liste},
          {"ADER", 110, 80, "-W1", Art::Liste},
          {"ADER", 125, 80, "-W1", Art::Liste},
          {"ADER", 140, 80, "-W1", Art::Liste}}},
        {"03",
         {{"OEFFNER", 40, 245, "-F1", Art::Kontakt},
          {"TASTER-O", 40, 220, "-S1"},
          {"TASTER-S", 40, 190, "-S2"},
          {"SPULE", 40, 60, "-K1"},
          {"SPULE", 120, 60, "-K2"},
          {"SPULE", 200, 60, "-K3"},
          {"SPULE-AV", 160, 60, "-K4"},
          {"SCHLIESSER", 80, 190, "-K1", Art::Kontakt},
          {"OEFFNER-AV", 120, 150, "-K4", Art::Kontakt},
          {"OEFFNER", 120, 110, "-K3", Art::Kontakt},
          {"SCHLIESSER-AV", 200, 150, "-K4", Art::Kontakt},
          {"OEFFNER", 200, 110, "-K2", Art::Kontakt},
          {"SCHLIESSER", 240, 150, "-K3", Art::Kontakt}}},
        {"02",
         {{"HAUPTKONTAKT", 60, 190, "-K1", Art::Kontakt},
          {"HAUPTKONTAKT", 180, 80, "-K2", Art::Kontakt},
          {"HAUPTKONTAKT", 220, 80, "-K3", Art::Kontakt},
          {"PE-PUNKT", 110, 40, "-M1", Art::Teil}}},
        {"03", {}, {"-K1", "-K4"}},
    },
    {{"-X1", "1", "-F1:2", "-W1:1"},
     {"-X1", "2", "-F1:4", "-W1:2"},
     {"-X1", "3", "-F1:6", "-W1:3"},
     {"-X1", "4", "-K3:2", "-W1:4"},
     {"-X1", "5", "-K3:4", "-W1:5"},
     {"-X1", "6", "-K3:6", "-W1:6"},
     {"-W1", "1", "-X1:1", "-M1:U1"},
     {"-W1", "2", "-X1:2", "-M1:V1"},
     {"-W1", "3", "-X1:3", "-M1:W1"},
     {"-W1", "4", "-X1:4", "-M1:W2"},
     {"-W1", "5", "-X1:5", "-M1:U2"},
     {"-W1", "6", "-X1:6", "-M1:V2"},
     {"-W1", "7", "PE", "-M1:PE"}},
};
const ImKatalog sterndreieckImKatalog{sterndreieck};

class SternDreieck : public Alltag {};

TEST_F(SternDreieck, FromANewProject)
{
    bauen(sterndreieck);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(sterndreieck);
}

}  // namespace
}  // namespace alltag
