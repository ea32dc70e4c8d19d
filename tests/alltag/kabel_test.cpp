// A single-phase pump in the field: breaker, terminal strip with a PE
// terminal, a three-core cable whose cores are placed and given their
// targets, a plug and socket at the pump, the motor with its PE point.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung kabel{
    "Pumpe",
    {"02"},
    {
        {"02",
         {{"LS1", 60, 240, "-F1"},
          {"KLEMME-NR", 60, 190, "-X1"},
          {"KLEMME-NR", 75, 190, "-X1", Art::Liste},
          {"KLEMME-PE", 90, 190, "-X1", Art::Liste},
          {"KLEMME", 105, 190, "-X1", Art::Liste},
          {"KABEL", 160, 150, "-W1"},
          {"ADER", 60, 150, "-W1", Art::Liste},
          {"ADER", 75, 150, "-W1", Art::Liste},
          {"ADER", 90, 150, "-W1", Art::Liste},
          {"BUCHSE", 75, 110, "-X2"},
          {"STECKER", 75, 90, "-X3"},
          {"M1", 75, 50, "-M1"},
          {"PE-PUNKT", 95, 40, "-M1", Art::Teil}}},
    },
    {{"-X1", "", "", ""},  // the plain terminal, listed without a number
     {"-X1", "1", "-F1:2", "-W1:1"},
     {"-X1", "2", "N", "-W1:2"},
     {"-X1", "PE", "PE", "-W1:3"},
     {"-W1", "1", "-X1:1", "-X2:1"},
     {"-W1", "2", "-X1:2", "-X2:2"},
     {"-W1", "3", "-X1:PE", "-X2:PE"}},
};
const ImKatalog kabelImKatalog{kabel};

class Kabel : public Alltag {};

TEST_F(Kabel, FromANewProject)
{
    bauen(kabel);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(kabel);
}

}  // namespace
}  // namespace alltag
