// A reversing starter: motor protection switch with its auxiliary contact,
// two contactors each with main contacts, a self-holding contact, a lamp
// contact and a break contact interlocking the other, a terminal strip of
// numbered and PE terminals, the motor; both coils with their mirrors.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung wendeschaltung{
    "Wende",
    {"02", "03"},
    {
        {"02",
         {{"MSS", 80, 230, "-Q1"},
          {"KLEMME-NR", 70, 110, "-X1"},
          {"KLEMME-NR", 85, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 100, 110, "-X1", Art::Liste},
          {"KLEMME-PE", 115, 110, "-X1", Art::Liste},
          {"M3", 100, 60, "-M1"}}},
        {"03",
         {{"SICHERUNG", 40, 250, "-F1"},
          {"OEFFNER", 40, 225, "-Q1", Art::Kontakt},
          {"TASTER-O", 40, 200, "-S1"},
          {"TASTER-S", 40, 160, "-S2"},
          {"TASTER-S", 120, 160, "-S3"},
          {"SPULE", 40, 60, "-K1"},
          {"SPULE", 120, 60, "-K2"},
          {"SCHLIESSER", 80, 160, "-K1", Art::Kontakt},
          {"SCHLIESSER", 160, 160, "-K2", Art::Kontakt},
          {"OEFFNER", 40, 110, "-K2", Art::Kontakt},
          {"OEFFNER", 120, 110, "-K1", Art::Kontakt},
          {"SCHLIESSER", 200, 110, "-K1", Art::Kontakt},
          {"LAMPE", 200, 60, "-H1"},
          {"SCHLIESSER", 240, 110, "-K2", Art::Kontakt},
          {"LAMPE", 240, 60, "-H2"}}},
        {"02", {{"HAUPTKONTAKT", 80, 180, "-K1", Art::Kontakt}, {"HAUPTKONTAKT", 160, 180, "-K2", Art::Kontakt}}},
        {"03", {}, {"-K1", "-K2"}},
    },
    {{"-X1", "1", "-K1:2", "-M1:U1"},
     {"-X1", "2", "-K1:4", "-M1:V1"},
     {"-X1", "3", "-K1:6", "-M1:W1"},
     {"-X1", "PE", "PE", "-M1:PE"}},
};
const ImKatalog wendeschaltungImKatalog{wendeschaltung};

class Wendeschaltung : public Alltag {};

TEST_F(Wendeschaltung, FromANewProject)
{
    bauen(wendeschaltung);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(wendeschaltung);
}

}  // namespace
}  // namespace alltag
