// A direct-on-line starter on two sheets, as the manual's chapter builds it:
// main circuit with breaker, main contacts, overload relay, terminal strip
// and motor; control circuit with fuse, push buttons, self-holding contact,
// coil with its contact mirror, overload contact and indicator lamp.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung direktanlauf{
    "Direkt",
    {"02", "03"},
    {
        {"02",
         {{"LS3", 80, 230, "-Q1"},
          {"THERMO", 80, 150, "-F1"},
          {"KLEMME-NR", 70, 110, "-X1"},
          {"KLEMME-NR", 85, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 100, 110, "-X1", Art::Liste},
          {"KLEMME-NR", 115, 110, "-X1", Art::Liste},
          {"M3", 120, 60, "-M1"}}},
        {"03",
         {{"SICHERUNG", 50, 240, "-F2"},
          {"OEFFNER", 50, 210, "-F1", Art::Kontakt},
          {"TASTER-O", 50, 180, "-S1"},
          {"TASTER-S", 50, 150, "-S2"},
          {"SPULE", 50, 90, "-K1"},
          {"SCHLIESSER", 90, 150, "-K1", Art::Kontakt},
          {"LAMPE", 150, 90, "-H1"}}},
        {"02", {{"HAUPTKONTAKT", 80, 190, "-K1", Art::Kontakt}}},
        {"03", {}, {"-K1"}},
    },
    {{"-X1", 1, "-F1:2", "-M1:U1"},
     {"-X1", 2, "-F1:4", "-M1:V1"},
     {"-X1", 3, "-F1:6", "-M1:W1"},
     {"-X1", 4, "PE", "-M1:PE"}},
};

class Direktanlauf : public Alltag {};

TEST_F(Direktanlauf, FromANewProject)
{
    bauen(direktanlauf);
    ASSERT_FALSE(HasFatalFailure());
    geraeteListePruefen();
    klemmenListePruefen(direktanlauf);
    kontaktVerweisePruefen();
    for (const auto& s : spiegel) {
        std::printf("mirror %s:", s.kennung.c_str());
        for (const auto& b : s.bauteile) std::printf(" [%s]", b.c_str());
        for (const auto& t : s.texte) std::printf(" (%g,%g)%s", t.x, t.y, t.gezeigt.c_str());
        std::printf("\n");
    }
}

}  // namespace
}  // namespace alltag
