// A small PV plant with battery as it is drawn for the grid operator: two
// strings on solar cables, the DC surge arrester and the DC isolator before
// the hybrid inverter, the battery storage at the inverter; on the AC side
// the inverter's breaker, the coupling contactor switched by the grid and
// plant protection relay through its output contacts, the two-way meter,
// and the feed cable with its cores.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung pvanlage{
    "PV-Anlage",
    {"02", "03"},
    {
        {"02",
         {{"PV-STRANG", 40, 250, "-G1"},
          {"PV-STRANG", 80, 250, "-G2"},
          {"KABEL", 140, 215, "-W1", Art::Geraet, "H1Z2Z2-K 1x6"},
          {"ADER", 40, 215, "-W1", Art::Liste},
          {"KABEL", 140, 195, "-W2", Art::Geraet, "H1Z2Z2-K 1x6"},
          {"ADER", 80, 195, "-W2", Art::Liste},
          {"UESS-DC", 40, 165, "-F1"},
          {"DC-TRENNER", 100, 165, "-Q1"},
          {"WECHSELRICHTER", 100, 115, "-T1"},
          {"BATTERIE", 200, 140, "-G3"}}},
        {"03",
         {{"LS3", 40, 250, "-F2"},
          {"SPULE", 200, 120, "-K1"},
          {"NA-SCHUTZ", 120, 250, "-K2"},
          {"ZAEHLER-2R", 40, 120, "-P1"},
          {"SCHLIESSER", 200, 160, "-K2", Art::Kontakt},
          {"SCHLIESSER", 240, 160, "-K2", Art::Kontakt},
          {"HAUPTKONTAKT", 40, 190, "-K1", Art::Kontakt},
          {"KLEMME-NR", 40, 70, "-X1"},
          {"KLEMME-NR", 50, 70, "-X1", Art::Liste},
          {"KLEMME-NR", 60, 70, "-X1", Art::Liste},
          {"KLEMME-N", 70, 70, "-X1", Art::Liste, nullptr, "N"},
          {"KLEMME-PE", 80, 70, "-X1", Art::Liste},
          {"KABEL", 160, 50, "-W3", Art::Geraet, "NYM-J 5x6"},
          {"ADER", 40, 50, "-W3", Art::Liste},
          {"ADER", 50, 50, "-W3", Art::Liste},
          {"ADER", 60, 50, "-W3", Art::Liste},
          {"ADER", 70, 50, "-W3", Art::Liste},
          {"ADER", 80, 50, "-W3", Art::Liste}},
         {"-K1"}},
    },
    {{"-X1", "1", "-P1:2", "-W3:1"},
     {"-X1", "2", "-P1:4", "-W3:2"},
     {"-X1", "3", "-P1:6", "-W3:3"},
     {"-X1", "N", "-P1:N", "-W3:4"},
     {"-X1", "PE", "PE", "-W3:5"},
     {"-W1", "1", "-G1:+", "-F1:1"},
     {"-W2", "1", "-G2:+", "-F1:3"},
     {"-W3", "1", "-X1:1", "-X0:L1"},
     {"-W3", "2", "-X1:2", "-X0:L2"},
     {"-W3", "3", "-X1:3", "-X0:L3"},
     {"-W3", "4", "-X1:N", "-X0:N"},
     {"-W3", "5", "-X1:PE", "-X0:PE"}},
};
const ImKatalog pvanlageImKatalog{pvanlage};

class PvAnlage : public Alltag {};

TEST_F(PvAnlage, FromANewProject)
{
    bauen(pvanlage);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(pvanlage);
}

}  // namespace
}  // namespace alltag
