// A two-pump sewage lift station: motor protection and contactors for both
// pumps, the cables to the shaft with their cores, three float switches
// (base load, peak load, high water) on a screened control cable, the
// alternating relay that changes the lead pump, an on-delay timer for the
// high-water horn, run and fault lamps; the mirrors of both contactors.
#include <tuple>

#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung hebeanlage{
    "Hebeanlage",
    {"02", "03"},
    {
        {"02",
         {{"MSS", 60, 240, "-Q1"},
          {"MSS", 180, 240, "-Q2"},
          {"KLEMME-NR", 50, 150, "-X1"},
          {"KLEMME-NR", 65, 150, "-X1", Art::Liste},
          {"KLEMME-NR", 80, 150, "-X1", Art::Liste},
          {"KLEMME-NR", 170, 150, "-X1", Art::Liste},
          {"KLEMME-NR", 185, 150, "-X1", Art::Liste},
          {"KLEMME-NR", 200, 150, "-X1", Art::Liste},
          {"KABEL", 120, 100, "-W1", Art::Geraet, "NYM-J 5x1,5"},
          {"ADER", 50, 100, "-W1", Art::Liste},
          {"ADER", 65, 100, "-W1", Art::Liste},
          {"ADER", 80, 100, "-W1", Art::Liste},
          {"KABEL", 240, 100, "-W2", Art::Geraet, "NYM-J 5x1,5"},
          {"ADER", 170, 100, "-W2", Art::Liste},
          {"ADER", 185, 100, "-W2", Art::Liste},
          {"ADER", 200, 100, "-W2", Art::Liste},
          {"M3", 65, 50, "-M1"},
          {"M3", 185, 50, "-M2"}}},
        {"03",
         {{"SICHERUNG", 40, 255, "-F1"},
          {"KABEL", 200, 235, "-W3", Art::Geraet, "Steuerleitung 7G1"},
          {"ADER", 80, 235, "-W3", Art::Liste},
          {"ADER", 120, 235, "-W3", Art::Liste},
          {"ADER", 160, 235, "-W3", Art::Liste},
          {"SCHWIMMER", 80, 210, "-B1"},
          {"SCHWIMMER", 120, 210, "-B2"},
          {"SCHWIMMER", 160, 210, "-B3"},
          {"RELAIS", 40, 80, "-K1", Art::Geraet, "Wechselrelais"},
          {"SPULE", 120, 80, "-K2"},
          {"SPULE", 200, 80, "-K3"},
          {"SPULE-AV", 280, 80, "-K4"},
          {"LAMPE", 320, 120, "-H1"},
          {"LAMPE", 350, 120, "-H2"},
          {"LAMPE", 380, 120, "-H3"},
          {"HUPE", 280, 120, "-H4"},
          {"WECHSLER", 80, 160, "-K1", Art::Kontakt},
          {"SCHLIESSER", 200, 160, "-K1", Art::Kontakt},
          {"SCHLIESSER-AV", 280, 160, "-K4", Art::Kontakt},
          {"SCHLIESSER", 320, 160, "-K2", Art::Kontakt},
          {"SCHLIESSER", 350, 160, "-K3", Art::Kontakt},
          {"OEFFNER", 380, 160, "-Q1", Art::Kontakt}}},
        {"02",
         {{"HAUPTKONTAKT", 60, 200, "-K2", Art::Kontakt},
          {"HAUPTKONTAKT", 180, 200, "-K3", Art::Kontakt},
          {"PE-PUNKT", 95, 40, "-M1", Art::Teil}}},
        {"03", {}, {"-K2", "-K3"}},
    },
    {{"-X1", "1", "-Q1:2", "-W1:1"},
     {"-X1", "2", "-Q1:4", "-W1:2"},
     {"-X1", "3", "-Q1:6", "-W1:3"},
     {"-X1", "4", "-Q2:2", "-W2:1"},
     {"-X1", "5", "-Q2:4", "-W2:2"},
     {"-X1", "6", "-Q2:6", "-W2:3"},
     {"-W1", "1", "-X1:1", "-M1:U1"},
     {"-W1", "2", "-X1:2", "-M1:V1"},
     {"-W1", "3", "-X1:3", "-M1:W1"},
     {"-W2", "1", "-X1:4", "-M2:U1"},
     {"-W2", "2", "-X1:5", "-M2:V1"},
     {"-W2", "3", "-X1:6", "-M2:W1"},
     {"-W3", "1", "-F1:2", "-B1:1"},
     {"-W3", "2", "-B1:2", "-B2:1"},
     {"-W3", "3", "-B2:2", "-B3:1"}},
};
const ImKatalog hebeanlageImKatalog{hebeanlage};

class Hebeanlage : public Alltag {};

TEST_F(Hebeanlage, FromANewProject)
{
    bauen(hebeanlage);
    ASSERT_FALSE(HasFatalFailure());
    pruefen(hebeanlage);
}

// A contactor's main contacts and a motor protection switch's auxiliary
// contacts are free to assign: one set each, as the manual says, not "(0)";
// Enter in the window that asks confirms the device chosen there.
TEST_F(Hebeanlage, FreePartsAreCountedAndEnterAssigns)
{
    starten("alltag");
    ASSERT_FALSE(HasFatalFailure());
    ausVorlage("Zuweisen");
    ASSERT_FALSE(HasFatalFailure());
    blattAnlegen("Zuweisen", "02", "Zuweisen");
    ASSERT_FALSE(HasFatalFailure());
    bearbeiten("Zuweisen.02");
    rahmen();
    const std::vector<Platz> geraete = {{"SPULE", 60, 100, "-K1"}, {"MSS", 160, 240, "-Q1"}};
    setzen("02", geraete);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [teil, kennung, zeile] : {std::tuple{"HAUPTKONTAKT", "-K1", "HAUPTKONTAKT"},
                                               std::tuple{"SCHLIESSER", "-Q1", "SCHLIESSER"}}) {
        SCOPED_TRACE(teil);
        nach(teil[0] == 'H' ? 60 : 200, 200);
        eingabeZeile((std::string("ZB ") + teil).c_str());
        pumpen();
        HWND d = wiDlgSuchen("DB1352");
        ASSERT_NE(d, 0u);
        if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
        pumpen();
        HWND liste = GetDlgItem(d, 3100);
        int treffer = -1;
        for (int i = 0; i < SendMessage(liste, LB_GETCOUNT, 0, 0); ++i) {
            char t[400] = "";
            SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            if (std::strlen(t) > 40 && static_cast<uint32_t>(std::atol(t + 40)) == ids.at(kennung)) treffer = i;
        }
        ASSERT_GE(treffer, 0);
        rahmenZeileKlicken(liste, treffer);
        pumpen();
        HWND teile = GetDlgItem(d, 3200);
        std::string zeilen;
        for (int i = 0; i < SendMessage(teile, LB_GETCOUNT, 0, 0); ++i) {
            char t[400] = "";
            SendMessage(teile, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            zeilen += std::string(t) + "\n";
        }
        EXPECT_NE(zeilen.find(zeile), std::string::npos) << zeilen;
        EXPECT_EQ(zeilen.find("(0)"), std::string::npos) << zeilen;
        EXPECT_NE(zeilen.find("(1)"), std::string::npos) << zeilen;
        // Enter with the device list focused
        SetFocus(liste);
        SendMessage(d, WM_COMMAND, 1, 0);
        pumpen();
        EXPECT_EQ(wiDlgSuchen("DB1352"), 0u) << "Enter assigned the part";
        std::vector<uint32_t> bei;
        BtlDurchlaufen(
            ids.at(kennung),
            [](const appbteil* b, void* u) {
                if (b->platziert && !BtlIstHaupt(b->cd)) static_cast<std::vector<uint32_t>*>(u)->push_back(b->id);
            },
            &bei);
        EXPECT_EQ(bei.size(), 1u) << "the part placed for " << kennung;
    }
}

}  // namespace
}  // namespace alltag
