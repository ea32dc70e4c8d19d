// A PLC with its power supply: a push button, a selector switch, a sensor
// and a current transformer on its inputs, an auxiliary relay and an
// off-delay timer relay on its outputs, a lamp through the relay; the
// mirrors of both relays.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung sps{
    "Steuerung",
    {"02", "03"},
    {
        {"02",
         {{"LS1", 40, 240, "-F1"},
          {"NETZTEIL", 40, 200, "-T1"},
          {"SPS-KOPF", 240, 240, "-A1"},
          {"TASTER-S", 80, 150, "-S1"},
          {"WAHLSCHALTER", 120, 150, "-S2"},
          {"SENSOR", 160, 150, "-B1"},
          {"STROMWANDLER", 200, 150, "-T2"},
          {"SPS-DE", 80, 100, "-A1", Art::Teil},
          {"SPS-DE", 120, 100, "-A1", Art::Teil},
          {"SPS-DE", 160, 100, "-A1", Art::Teil},
          {"SPS-AE", 200, 100, "-A1", Art::Teil}}},
        {"03",
         {{"SPS-DA", 80, 220, "-A1", Art::Teil},
          {"SPS-DA", 160, 220, "-A1", Art::Teil},
          {"RELAIS", 80, 130, "-K1"},
          {"SPULE-RV", 160, 130, "-K2"},
          {"SCHLIESSER", 240, 200, "-K1", Art::Kontakt},
          {"LAMPE", 240, 130, "-H1"},
          {"SCHLIESSER-RV", 280, 200, "-K2", Art::Kontakt},
          {"OEFFNER-RV", 320, 200, "-K2", Art::Kontakt}},
         {"-K1", "-K2"}},
    },
};
const ImKatalog spsImKatalog{sps};

class Sps : public Alltag {};

TEST_F(Sps, FromANewProject)
{
    bauen(sps);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(sps);
}

}  // namespace
}  // namespace alltag
