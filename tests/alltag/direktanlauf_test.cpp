// A direct-on-line starter on two sheets, as the manual's chapter builds it,
// with an emergency stop and a lamp contact of the contactor: main circuit
// with breaker, main contacts, overload relay, terminal strip and motor
// with its PE point; control circuit with fuse, overload contact, push
// buttons, self-holding and lamp contacts, coil with its contact mirror.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung direktanlauf{
    "Direkt",
    {"02", "03"},
    {
        {"02",
         {{"LS3", 80, 230, "-F1"},
          {"THERMO", 80, 150, "-F2"},
          {"KLEMME-NR", 70, 110, "-X1"},
          {"KLEMME-NR", 85, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 100, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 115, 110, "-X1", Art::Liste},
          {"M3", 120, 60, "-M1"},
          {"PE-PUNKT", 140, 50, "-M1", Art::Teil}}},
        {"03",
         {{"SICHERUNG", 50, 250, "-F3"},
          {"OEFFNER", 50, 225, "-F2", Art::Kontakt},
          {"TASTER-O", 50, 200, "-S1"},
          {"TASTER-S", 50, 150, "-S2"},
          {"NOTHALT", 50, 175, "-S3"},
          {"SPULE", 50, 90, "-K1"},
          {"SCHLIESSER", 90, 150, "-K1", Art::Kontakt},
          {"SCHLIESSER", 150, 150, "-K1", Art::Kontakt},
          {"LAMPE", 150, 90, "-H1"}}},
        {"02", {{"HAUPTKONTAKT", 80, 190, "-K1", Art::Kontakt}}},
        {"03", {}, {"-K1"}},
    },
    {{"-X1", "1", "-F2:2", "-M1:U1"},
     {"-X1", "2", "-F2:4", "-M1:V1"},
     {"-X1", "3", "-F2:6", "-M1:W1"},
     {"-X1", "4", "PE", "-M1:PE"}},
};
const ImKatalog direktanlaufImKatalog{direktanlauf};

class Direktanlauf : public Alltag {};

TEST_F(Direktanlauf, FromANewProject)
{
    bauen(direktanlauf);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(direktanlauf);
}

}  // namespace
}  // namespace alltag
