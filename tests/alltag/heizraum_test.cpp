// A boiler-room panel with a machine corner: 4-pole main switch, fuse
// switch-disconnector, meter, heating element, mixing valve (3-point) and
// damper (open/close) actuators, a brake motor on a frequency inverter and
// a soft starter; the safety temperature limiter, thermostat, sensors and
// switches of the heating, the heating controller, a safety relay, key and
// hand-0-auto switches, an impulse relay, signal tower and buzzer, a
// screened cable, and the socket outlet and switches of the room's
// installation plan.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung heizraum{
    "Heizraum",
    {"02", "03"},
    {
        {"02",
         {{"HS4", 40, 250, "-Q1"},
          {"SICHTRENN", 120, 250, "-F1"},
          {"ZAEHLER", 200, 250, "-P1", Art::Geraet, "W\xe4rmemengenz\xe4hler"},
          {"HEIZSTAB", 40, 170, "-E1"},
          {"STELLANTRIEB3", 100, 170, "-M1"},
          {"STELLANTRIEB", 160, 170, "-M2", Art::Geraet, "Klappenantrieb Auf/Zu"},
          {"FU", 240, 190, "-T1"},
          {"BREMSMOTOR", 245, 120, "-M3"},
          {"PE-PUNKT", 275, 105, "-M3", Art::Teil},
          {"SANFTANLAUF", 320, 190, "-Q2"}}},
        {"03",
         {{"STB", 40, 250, "-F2"},
          {"THERMOSTAT", 80, 250, "-B1"},
          {"TEMPFUEHLER", 120, 250, "-B2"},
          {"STROEMUNG", 160, 250, "-B3"},
          {"DRUCKSCHALTER", 200, 250, "-B4"},
          {"NIVEAU", 240, 250, "-B5"},
          {"GRENZTASTER", 280, 250, "-B6", Art::Geraet, "Positionsschalter"},
          {"LICHTSCHRANKE", 320, 250, "-B7"},
          {"HEIZREGLER", 40, 190, "-A1"},
          {"SICHERHEITSRELAIS", 120, 190, "-K1"},
          {"SCHLUESSEL", 200, 190, "-S1"},
          {"WAHL3", 240, 190, "-S2"},
          {"STROMSTOSS", 300, 190, "-K2"},
          {"SIGNALSAEULE", 340, 190, "-H1"},
          {"SUMMER", 390, 190, "-H2"},
          {"KABEL-S", 100, 110, "-W1"},
          {"ADER", 40, 110, "-W1", Art::Liste},
          {"ADER", 55, 110, "-W1", Art::Liste},
          {"INST-SD", 200, 110, "-X1"},
          {"INST-AUS", 240, 110, "-S3"},
          {"INST-WS", 280, 110, "-S4"}}},
    },
    {{"-W1", "1", "-B2:1", "-A1:B1"}, {"-W1", "2", "-B2:2", "-A1:M"}},
};
const ImKatalog heizraumImKatalog{heizraum};

class Heizraum : public Alltag {};

TEST_F(Heizraum, FromANewProject)
{
    bauen(heizraum);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(heizraum);
}

}  // namespace
}  // namespace alltag
