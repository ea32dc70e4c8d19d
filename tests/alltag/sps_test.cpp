// A PLC with its power supply: a push button, a selector switch, a sensor
// and a current transformer on its inputs, an auxiliary relay and an
// off-delay timer relay and a solenoid valve on its outputs, a lamp
// through the relay; the mirrors of both relays.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung sps{
    "Steuerung",
    {"02", "03"},
    {
        {"02",
         {{"SPS-KOPF", 20, 270, "-A1"},
          {"LS1", 40, 240, "-F1"},
          {"NETZTEIL", 40, 200, "-T1"},
          {"TASTER-S", 80, 150, "-S1"},
          {"WAHLSCHALTER", 120, 150, "-S2"},
          {"SENSOR", 160, 150, "-B1"},
          {"STROMWANDLER", 240, 150, "-T2"},
          {"SPS-DE", 80, 100, "-A1", Art::Teil},
          {"SPS-DE", 100, 100, "-A1", Art::Teil},
          {"SPS-DE", 120, 100, "-A1", Art::Teil},
          {"SPS-DE", 140, 100, "-A1", Art::Teil},
          {"SPS-DE", 160, 100, "-A1", Art::Teil},
          {"SPS-DE", 180, 100, "-A1", Art::Teil},
          {"SPS-AE", 240, 100, "-A1", Art::Teil}}},
        {"03",
         {{"SPS-DA", 80, 220, "-A1", Art::Teil},
          {"SPS-DA", 100, 220, "-A1", Art::Teil},
          {"SPS-DA", 120, 220, "-A1", Art::Teil},
          {"SPS-DA", 140, 220, "-A1", Art::Teil},
          {"RELAIS", 80, 130, "-K1"},
          {"SPULE-RV", 120, 130, "-K2"},
          {"MAGNETVENTIL", 160, 130, "-Y1"},
          {"SCHLIESSER", 240, 200, "-K1", Art::Kontakt},
          {"LAMPE", 240, 130, "-H1"},
          {"SCHLIESSER-RV", 280, 200, "-K2", Art::Kontakt},
          {"OEFFNER-RV", 290, 200, "-K2", Art::Kontakt}},
         {"-K1", "-K2"}},
    },
    // Each channel's own address and text, typed into its texts on the
    // Betriebsmittel page.
    {{"-A1", "1", "E0.0", "Taster Ein", "Ua"},
     {"-A1", "2", "E0.1", "Reserve", "Ua"},
     {"-A1", "3", "E0.2", "Wahlschalter Automatik", "Ua"},
     {"-A1", "4", "E0.3", "Reserve", "Ua"},
     {"-A1", "5", "E0.4", "N\xE4herungsschalter Tor offen", "Ua"},
     {"-A1", "6", "E0.5", "Reserve", "Ua"},
     {"-A1", "1", "EW64", "Strom Pumpe", "Uc"},
     {"-A1", "1", "A0.0", "Hilfsrelais", "Ub"},
     {"-A1", "2", "A0.1", "Zeitrelais Nachlauf", "Ub"},
     {"-A1", "3", "A0.2", "Reserve", "Ub"},
     {"-A1", "4", "A0.3", "Zuluft auf", "Ub"}},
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
