// A hoist with a pole-changing motor and a spring-applied brake: the main
// switch, a motor protection switch for each speed, the contactors for the
// slow and the fast speed and the star bridge of the fast one, the brake
// fed by its rectifier beside the motor, the braking resistor; the control
// transformer with its primary and secondary connections, its fuse, the
// emergency stop, the buttons and the upper limit switch; the motor cable
// of twelve cores and the mirrors of the three contactors.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung hubwerk{
    "Hubwerk",
    {"02", "03"},
    {
        {"02",
         {{"HS3", 40, 255, "-Q1"},
          {"MSS", 100, 210, "-Q2"},
          {"MSS", 220, 210, "-Q3"},
          {"KABEL", 340, 95, "-W1", Art::Geraet, "Steuerleitung 12G1"},
          {"ADER", 100, 95, "-W1", Art::Liste},
          {"ADER", 110, 95, "-W1", Art::Liste},
          {"ADER", 120, 95, "-W1", Art::Liste},
          {"ADER", 220, 95, "-W1", Art::Liste},
          {"ADER", 230, 95, "-W1", Art::Liste},
          {"ADER", 240, 95, "-W1", Art::Liste},
          {"ADER", 300, 95, "-W1", Art::Liste},
          {"ADER", 310, 95, "-W1", Art::Liste},
          {"MOTOR-2N", 170, 70, "-M1"},
          {"PE-PUNKT", 152.5, 50, "-M1", Art::Teil},
          {"BREMSGLEICHR", 300, 160, "-T1"},
          {"BREMSE", 300, 70, "-M2"},
          {"BREMSWIDERSTAND", 360, 160, "-R1"}}},
        {"03",
         {{"TRAFO4", 45, 260, "-T2"},
          {"SICHERUNG", 40, 215, "-F1"},
          {"NOTHALT", 40, 190, "-S1"},
          {"GRENZTASTER", 40, 165, "-B1"},
          {"TASTER-S", 100, 140, "-S2"},
          {"TASTER-S", 180, 140, "-S3"},
          {"SPULE", 100, 80, "-K1"},
          {"SPULE", 180, 80, "-K2"},
          {"SPULE", 260, 80, "-K3"},
          {"SCHLIESSER", 260, 140, "-K2", Art::Kontakt},
          {"OEFFNER", 100, 110, "-K2", Art::Kontakt},
          {"OEFFNER", 180, 110, "-K1", Art::Kontakt}}},
        {"02",
         {{"HAUPTKONTAKT", 100, 150, "-K1", Art::Kontakt},
          {"HAUPTKONTAKT", 220, 150, "-K2", Art::Kontakt},
          {"HAUPTKONTAKT", 220, 125, "-K3", Art::Kontakt}}},
        {"03", {}, {"-K1", "-K2", "-K3"}},
    },
    {{"-W1", "1", "-K1:2", "-M1:1U"},
     {"-W1", "2", "-K1:4", "-M1:1V"},
     {"-W1", "3", "-K1:6", "-M1:1W"},
     {"-W1", "4", "-K2:2", "-M1:2U"},
     {"-W1", "5", "-K2:4", "-M1:2V"},
     {"-W1", "6", "-K2:6", "-M1:2W"},
     {"-W1", "7", "-T1:+", "-M2:1"},
     {"-W1", "8", "-T1:-", "-M2:2"}},
};
const ImKatalog hubwerkImKatalog{hubwerk};

class Hubwerk : public Alltag {};

TEST_F(Hubwerk, FromANewProject)
{
    bauen(hubwerk);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(hubwerk);
    // The mirrors stand 80 mm apart: each header prints the coil's text 2
    // whole on the sheet's page, not cut to the mirror's own width.
    const fs::path pdf = projekt / (stamm + ".pdf");
    std::string blatt;
    for (int n = 1; n <= pdfSeiten(pdf) && blatt.empty(); ++n) {
        const std::string t = pdfText(pdf, n);
        if (t.find("Blatt 03\n") != std::string::npos) blatt = t;
    }
    size_t ganz = 0;
    for (size_t k = blatt.find("Sch\xc3\xbctz 9 A 24 V DC"); k != std::string::npos;
         k = blatt.find("Sch\xc3\xbctz 9 A 24 V DC", k + 1))
        ++ganz;
    EXPECT_EQ(ganz, 3u) << blatt;
}

}  // namespace
}  // namespace alltag
