// The equipment master list window: free sub component codes, component
// rows read back, the filter with and without "Alle Texte", and the window
// saving a 40-character text and deleting the last definition, its
// choosers filling their fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "editdlg/bmtcopy.h"
#include "equipment/bm.h"
#include "equipment/definier.h"
#include "lists/bmlaufruf.h"
#include "lists/bmliste.h"
#include "lists/stammlist.h"
#include "model/bauteil.h"
#include "model/einstell.h"
#include "platform/fenster/backend.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "resources/velmo/bmliste_ids.h"
#include "resources/velmo/stammlist_ids.h"
#include "tests/equipment/bmtest.h"
#include "tests/lists/bmlaufrufprotokoll.h"
#include "tests/project/projpruef.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"

namespace {

namespace fs = std::filesystem;

TEST(BmDefRegeln, FreeCodesAndComponentRows)
{
    std::vector<std::string> alle;
    for (char c = 'a'; c <= 'z'; ++c) alle.push_back(std::string(1, c));
    const struct {
        std::vector<std::string> codes;
        const char* frei;
    } faelle[] = {{{}, "a"}, {{"a", "b", "d"}, "c"}, {{"b"}, "a"}, {alle, "aa"}};
    for (const auto& f : faelle) EXPECT_EQ(BmDefFreierCode(f.codes), f.frei) << f.codes.size();

    const std::string eins = BmDefUnterZeile("a", "KON", "Schliesser", 1, "S");
    EXPECT_EQ(eins.substr(0, 50), std::string(" a  KON        Schliesser             ").append(12, ' '));
    EXPECT_EQ(BmDefUnterZeile("b", "KON", "T", 2, "").substr(35, 3), "  2");
    std::string code, name, typ, kurz;
    int anzahl = 0;
    ASSERT_TRUE(BmDefUnterLesen(BmDefUnterZeile("c", "X", "Y", 0, "K"), code, name, typ, &anzahl, kurz));
    EXPECT_EQ(code, "c");
    EXPECT_EQ(kurz, "K");
    EXPECT_EQ(anzahl, 1) << "a count of 0 reads as 1";
}

using BmListe = bmtest::BmTest;

TEST_F(BmListe, FilterSaveAndDelete)
{
    DefInit();
    PhDefinitionenSetzen({{"K", "SCH", "-K", "", "", 0, 0, {}}, {"M", "MOT", "-M", "", "", 0, 0, {}}});
    DefModusSetzen(1);
    DefDateienSetzen();
    // Text 3 only matches with "Alle Texte".
    const char* texte[5] = {"Erster", "", "Sondertext", "", ""};
    DEFKOPF k{"K", "SCH", "-K", "", "", "", "", 0, 0, "", {texte[0], texte[1], texte[2], texte[3], texte[4]}};
    ASSERT_EQ(DefAendern(0, &k), 0);
    EXPECT_TRUE(BmDefPasst(0, "sonder", 1));
    EXPECT_FALSE(BmDefPasst(0, "sonder", 0));
    EXPECT_TRUE(BmDefPasst(1, "mot", 0));
    DefModusSetzen(0);
    DefDateienSetzen();

    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    BMStart();
    BmListeOeffnen(0);
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("BMittel");
    ASSERT_NE(d, 0u);
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(d, (std::string(z) + "/BMittel.png").c_str());
    const std::string vierzig(40, 'x');
    ASSERT_TRUE(wiDlgBetreten(d));
    EXPECT_EQ(wiListeAnzahl(BMI_LISTE), 2);
    wiTextSetzen(BMI_TEXT_1, vierzig.c_str());
    wiDlgVerlassen();
    SendMessage(d, WM_COMMAND, BMI_SPEICHERN, 0);
    projpruef::dlgPumpen();
    char b[DEFNAMESUP + 1], t[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1],
        t1[DEFTEXTSUP + 1];
    DefFelderHolen(0, b, t, k1, k2, kurz, t1);
    EXPECT_EQ(std::string(t1), vierzig) << "a 40-character text survives a save";

    // The short texts of the definition: the window saves all forty.
    SendMessage(d, WM_COMMAND, BMI_TEXTE, 0);
    projpruef::dlgPumpen();
    HWND tx = wiDlgSuchen("BMTexte");
    ASSERT_NE(tx, 0u);
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(tx, (std::string(z) + "/BMTexte.png").c_str());
    ASSERT_TRUE(wiDlgBetreten(tx));
    EXPECT_EQ(std::string(wiTextRing(BT_ZEILE_0)), vierzig);
    wiTextSetzen(BT_ZEILE_39, "Letzter");
    wiDlgVerlassen();
    // Copy and paste through the clipboard; the key "12" is line 12, edit 3120.
    SendMessage(tx, WM_COMMAND, BT_KOPIEREN, 0);
    ASSERT_TRUE(wiDlgBetreten(tx));
    wiTextSetzen(BT_ZEILE_0, "weg");
    wiTextSetzen(BT_ZEILE_39, "weg");
    wiDlgVerlassen();
    SendMessage(tx, WM_COMMAND, BT_EINFUEGEN, 0);
    ASSERT_TRUE(wiDlgBetreten(tx));
    EXPECT_EQ(std::string(wiTextRing(BT_ZEILE_0)), vierzig);
    EXPECT_STREQ(wiTextRing(BT_ZEILE_39), "Letzter");
    wiDlgVerlassen();
    char tab[DEFTEXTEANZ][41] = {};
    std::strcpy(tab[0], vierzig.c_str());
    std::strcpy(tab[12], "Zwoelf");
    std::strcpy(tab[39], "Letzter");
    ASSERT_EQ(BmTextTabInClip("K", "", tab), 0);
    SendMessage(tx, WM_COMMAND, BT_EINFUEGEN, 0);
    ASSERT_TRUE(wiDlgBetreten(tx));
    EXPECT_STREQ(wiTextRing(BT_ZEILE_0 + 10 * 12), "Zwoelf");
    wiDlgVerlassen();
    SendMessage(tx, WM_COMMAND, BT_OK, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("BMTexte"), 0u);
    DEFTEXTE alle;
    DefTexteHolen(0, alle);
    EXPECT_STREQ(alle[39], "Letzter");

    // "Neues Unterbauteil" and at once OK: the new row has nothing stored to
    // compare with (it read past the rows), and nothing typed asks nothing.
    plNachrichtBoxFragenLeeren();
    SendMessage(d, WM_COMMAND, BMI_UNTER_ANLEGEN, 0);
    projpruef::dlgPumpen();
    SendMessage(d, WM_COMMAND, BMI_ANLEGEN, 0);
    projpruef::dlgPumpen();
    EXPECT_TRUE(plNachrichtBoxFragen().empty());
    ASSERT_NE(wiDlgSuchen("BMittel"), 0u);

    // Deleting the last row selects the one before it.
    ASSERT_TRUE(wiDlgBetreten(d));
    wiListeWahlSetzen(BMI_LISTE, 1);
    wiDlgVerlassen();
    SendMessage(d, WM_COMMAND, MAKEWPARAM(BMI_LISTE, LBN_SELCHANGE), 0);
    SendMessage(d, WM_COMMAND, BMI_LOESCHEN, 0);
    projpruef::dlgPumpen();
    ASSERT_TRUE(wiDlgBetreten(d));
    EXPECT_EQ(wiListeAnzahl(BMI_LISTE), 1);
    EXPECT_EQ(wiListeWahl(BMI_LISTE), 0);
    wiDlgVerlassen();
    wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    projpruef::dialogWirtEnde();
    DefFrei();
}

// The choosers answer into their fields, cut and trimmed; the dispo and
// stock choosers follow their settings.
TEST_F(BmListe, ChoosersFillTheirFields)
{
    DefInit();
    PhDefinitionenSetzen({{"K", "SCH", "-K", "", "", 0, 0, {}}});
    vorgaben("BMuse 1\nBMduse 1\nBMluse 1\n");
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    BMStart();
    static std::string antwort;
    BmlAufrufProtokollStarten();
    BmlAufrufe t;
    t.DB1210Oeffnen = [](BmlWahlFn f) { f(antwort.c_str()); };
    t.DB1232Oeffnen = [](int, BmlWahlFn f) { f(antwort.c_str()); };
    BmlAufrufeSetzen(t);
    BmListeOeffnen(0);
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("BMittel");
    ASSERT_NE(d, 0u);
    ASSERT_TRUE(wiDlgBetreten(d));
    EXPECT_EQ(wiItemIstFrei(BMI_DISPO_WAEHLEN), 1);
    EXPECT_EQ(wiItemIstFrei(BMI_PRINZIP_WAEHLEN), 0) << "principle components off";
    EXPECT_EQ(wiItemIstFrei(BMI_LAGER_WAEHLEN), 1);
    wiDlgVerlassen();
    const std::string lang = " " + std::string(45, 'n') + "X ";
    const struct {
        int befehl, feld;
        std::string gewaehlt, erwartet;
    } faelle[] = {{BMI_LAGER_WAEHLEN, BMI_LAGER, "  A23456789012345678XYZ", "A23456789012345678"},
                  {BMI_DISPO_WAEHLEN, BMI_DISPO, " DISPO ", "DISPO"},
                  {BMI_KONTAKTSPIEGEL_WAEHLEN, BMI_KONTAKTSPIEGEL, lang, std::string(45, 'n') + "X"}};
    for (const auto& f : faelle) {
        antwort = f.gewaehlt;
        SendMessage(d, WM_COMMAND, f.befehl, 0);
        projpruef::dlgPumpen();
        ASSERT_TRUE(wiDlgBetreten(d));
        EXPECT_EQ(std::string(wiTextRing(f.feld)), f.erwartet) << f.befehl;
        wiDlgVerlassen();
    }
    wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    projpruef::dialogWirtEnde();
    BmlAufrufProtokollStarten();
    DefFrei();
}

// A definition that names nothing or a component the start library does not
// hold is refused where it is saved, with a word, and nothing is written;
// a component stored before stays, and Ja to the question on another row
// keeps the row and what was typed when the save is refused.
struct AntwortBmListe : bmtest::BmTest {
    // The window on one definition "K" (whose component the library lacks)
    // and the shipped library; `da` a component the library holds.
    void oeffnen(HWND* d, std::string* da)
    {
        vorgaben("BMuse 1\nZvBD STD\n");
        GrundEinstLesen(nullptr);
        DefInit();
        PhDefinitionenSetzen({{"K", "SCH", "-K", "", "", 0, 0, {}}});
        fs::copy_file(fs::path(VELMO_SOURCE_DIR) / "data" / "BAUTEILE.STD", fs::path(VerZeiger(2)) / "BAUTEILE.STD");
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, "STD"), 0);
        char name[BAUNAMSUP + 1] = "";
        BauNameHolen(&h, 0, name, sizeof name);
        BauBibZu(&h);
        ASSERT_NE(name[0], '\0');
        *da = name;
        projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
        BMStart();
        BmListeOeffnen(0);
        projpruef::dlgPumpen();
        *d = wiDlgSuchen("BMittel");
        ASSERT_NE(*d, 0u);
    }
    static std::string datei()
    {
        std::ifstream e(DefSchreibPfad(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(e), {});
    }
};

TEST_F(AntwortBmListe, UnusableDefinitionsAreRefusedAndNothingIsWritten)
{
    HWND d = 0;
    std::string daName;
    oeffnen(&d, &daName);
    if (HasFatalFailure()) return;
    const char* da = daName.c_str();
    const auto felder = [&](const std::vector<std::pair<int, const char*>>& fs) {
        ASSERT_TRUE(wiDlgBetreten(d));
        for (const auto& [id, text] : fs) wiTextSetzen(id, text);
        wiDlgVerlassen();
    };
    const auto befehl = [&](WPARAM wp) {
        SendMessage(d, WM_COMMAND, wp, 0);
        projpruef::dlgPumpen();
    };
    // The first definition shown, as stored (Nein to a question on the
    // panel left).
    const auto bdAnzeigen0 = [&](HWND) {
        plNachrichtBoxAntwort(IDNO);
        ASSERT_TRUE(wiDlgBetreten(d));
        wiListeWahlSetzen(BMI_LISTE, 0);
        wiDlgVerlassen();
        befehl(MAKEWPARAM(BMI_LISTE, LBN_SELCHANGE));
        plNachrichtBoxSkriptLeeren();
    };
    const std::string leer = "Die Betriebsmitteldefinition ist leer";
    const std::string fehlt = "Das Bauteil \"GIBTSNICHT\" gibt es in der Bauteildatei ";
    const struct {
        const char* name;
        int neu;  // 0 the definition shown, BMI_ANLEGEN a new one, BMI_UNTER_ANLEGEN a new sub component
        std::vector<std::pair<int, const char*>> felder;
        std::string meldung;  // "" saved
    } faelle[] = {
        {"new, nothing typed", BMI_ANLEGEN, {}, leer},
        {"new, blanks only", BMI_ANLEGEN, {{BMI_BAUTEIL, "  "}, {BMI_TEXT_1, " "}}, leer},
        {"new, a component the library lacks", BMI_ANLEGEN, {{BMI_BAUTEIL, "GIBTSNICHT"}, {BMI_TYP, "X"}}, fehlt},
        {"shown, every field emptied", 0, {{BMI_BAUTEIL, ""}, {BMI_TYP, ""}, {BMI_KENNUNG, ""}}, leer},
        {"shown, component changed to a missing one", 0, {{BMI_BAUTEIL, "GIBTSNICHT"}}, fehlt},
        {"new sub component, nothing typed", BMI_UNTER_ANLEGEN, {}, "Das Unterbauteil ist leer"},
        {"new sub component, a component the library lacks", BMI_UNTER_ANLEGEN, {{BMI_BAUTEIL, "GIBTSNICHT"}}, fehlt},
        {"shown, a text changed (its old component stays)", 0, {{BMI_TEXT_1, "Sch\xFCtz"}}, ""},
        {"new, a component of the library", BMI_ANLEGEN, {{BMI_BAUTEIL, da}, {BMI_TYP, "Y"}}, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        bdAnzeigen0(d);
        if (f.neu) befehl(static_cast<WPARAM>(f.neu));
        felder(f.felder);
        const std::string vorher = datei();
        const int anzahl = DefAnzahl();
        plNachrichtBoxFragenLeeren();
        befehl(BMI_SPEICHERN);
        if (f.meldung.empty()) {
            EXPECT_TRUE(plNachrichtBoxFragen().empty()) << plNachrichtBoxFragen()[0].text;
            EXPECT_NE(datei(), vorher);
            continue;
        }
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
        EXPECT_EQ(plNachrichtBoxFragen()[0].text.rfind(f.meldung, 0), 0u) << plNachrichtBoxFragen()[0].text;
        EXPECT_EQ(datei(), vorher) << "nothing written";
        EXPECT_EQ(DefAnzahl(), anzahl);
        // What was typed stays in the panel.
        ASSERT_TRUE(wiDlgBetreten(d));
        for (const auto& [id, text] : f.felder)
            if (std::string(text).find_first_not_of(' ') != std::string::npos) {
                EXPECT_STREQ(wiTextRing(id), text) << id;
            }
        wiDlgVerlassen();
    }
    ASSERT_EQ(DefAnzahl(), 2);

    // Another row chosen after the component was changed: Ja's save is
    // refused, the row and the typing stay; Nein leaves them.
    bdAnzeigen0(d);
    felder({{BMI_BAUTEIL, "GIBTSNICHT"}});
    const std::string vorher = datei();
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    ASSERT_TRUE(wiDlgBetreten(d));
    wiListeWahlSetzen(BMI_LISTE, 1);
    wiDlgVerlassen();
    befehl(MAKEWPARAM(BMI_LISTE, LBN_SELCHANGE));
    ASSERT_EQ(plNachrichtBoxFragen().size(), 2u);
    EXPECT_EQ(plNachrichtBoxFragen()[1].text.rfind(fehlt, 0), 0u);
    EXPECT_EQ(datei(), vorher);
    ASSERT_TRUE(wiDlgBetreten(d));
    EXPECT_EQ(wiListeWahl(BMI_LISTE), 0) << "the row shown stays chosen";
    EXPECT_STREQ(wiTextRing(BMI_BAUTEIL), "GIBTSNICHT");
    wiDlgVerlassen();

    wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    projpruef::dialogWirtEnde();
    DefFrei();
}

// A new definition typed and not saved is asked for as an edited row is,
// whether another row is chosen, Esc is pressed or the window's close
// button: Ja saves it (refused when it is unusable, and then it stays),
// Nein drops it, Abbrechen stays on it with what was typed; nothing is
// written but by Ja. Before, each way dropped it without a word.
TEST_F(AntwortBmListe, ANewDefinitionLeftIsAskedFor)
{
    HWND d = 0;
    std::string da;
    oeffnen(&d, &da);
    if (HasFatalFailure()) return;
    enum Weg { Zeile, Esc, Knopf };
    const struct {
        Weg weg;
        const char* bauteil;  // typed into the new definition, with type "NEU"; null: nothing typed
        int antwort;
        bool bleibt;          // the new definition stays shown
        bool gespeichert;
    } faelle[] = {
        {Zeile, nullptr, 0, false, false},
        {Zeile, "", IDCANCEL, true, false},
        {Zeile, "", IDNO, false, false},
        {Zeile, "GIBTSNICHT", IDYES, true, false},
        {Zeile, da.c_str(), IDYES, false, true},
        {Esc, "", IDCANCEL, true, false},
        {Esc, "", IDNO, false, false},
        {Esc, da.c_str(), IDYES, false, true},
        {Knopf, "", IDCANCEL, true, false},
        {Knopf, "", IDNO, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.weg << " " << (f.bauteil ? f.bauteil : "-") << " " << f.antwort);
        if (!wiDlgSuchen("BMittel")) {
            BmListeOeffnen(0);
            projpruef::dlgPumpen();
            d = wiDlgSuchen("BMittel");
            ASSERT_NE(d, 0u);
        }
        // The first definition shown (Nein to a new one left from the case before), then a new one.
        plNachrichtBoxAntwort(IDNO);
        ASSERT_TRUE(wiDlgBetreten(d));
        wiListeWahlSetzen(BMI_LISTE, 0);
        wiDlgVerlassen();
        SendMessage(d, WM_COMMAND, MAKEWPARAM(BMI_LISTE, LBN_SELCHANGE), 0);
        plNachrichtBoxSkriptLeeren();
        SendMessage(d, WM_COMMAND, BMI_ANLEGEN, 0);
        projpruef::dlgPumpen();
        if (f.bauteil) {
            ASSERT_TRUE(wiDlgBetreten(d));
            wiTextSetzen(BMI_BAUTEIL, f.bauteil);
            wiTextSetzen(BMI_TYP, "NEU");
            wiDlgVerlassen();
        }
        const std::string vorher = datei();
        const int anzahl = DefAnzahl();
        plNachrichtBoxFragenLeeren();
        if (f.antwort) plNachrichtBoxAntwort(f.antwort);
        if (f.weg == Zeile) {
            ASSERT_TRUE(wiDlgBetreten(d));
            wiListeWahlSetzen(BMI_LISTE, 0);
            wiDlgVerlassen();
            SendMessage(d, WM_COMMAND, MAKEWPARAM(BMI_LISTE, LBN_SELCHANGE), 0);
        } else if (f.weg == Esc) {
            SendMessage(d, WM_COMMAND, IDCANCEL, 0);
        } else {
            plBackendSchliessen(d);
        }
        projpruef::dlgPumpen();
        plNachrichtBoxSkriptLeeren();
        const auto& fragen = plNachrichtBoxFragen();
        if (!f.bauteil) {
            EXPECT_TRUE(fragen.empty()) << "nothing typed, nothing asked";
        } else {
            ASSERT_FALSE(fragen.empty());
            EXPECT_EQ(fragen[0].text, "\xC4nderungen speichern?");
            EXPECT_EQ(fragen[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
            EXPECT_EQ(fragen.size(), std::string(f.bauteil) == "GIBTSNICHT" ? 2u : 1u) << "a refused save says so";
        }
        EXPECT_EQ(datei() != vorher, f.gespeichert);
        EXPECT_EQ(DefAnzahl(), anzahl + (f.gespeichert ? 1 : 0));
        const bool offen = wiDlgSuchen("BMittel") != 0;
        EXPECT_EQ(offen, f.weg == Zeile || f.bleibt);
        if (!offen) continue;
        ASSERT_TRUE(wiDlgBetreten(d));
        if (f.bleibt) {
            EXPECT_EQ(wiListeWahl(BMI_LISTE), -1) << "no row chosen";
            EXPECT_STREQ(wiTextRing(BMI_BAUTEIL), f.bauteil);
            EXPECT_STREQ(wiTextRing(BMI_TYP), "NEU");
        } else {
            EXPECT_EQ(wiListeWahl(BMI_LISTE), 0);
            EXPECT_STREQ(wiTextRing(BMI_TYP), "SCH") << "the row chosen is shown";
        }
        wiDlgVerlassen();
    }
    if (HWND offen = wiDlgSuchen("BMittel")) wiDlgSlotSchliessen(wiDlgSlot(offen));
    projpruef::dlgPumpen();
    projpruef::dialogWirtEnde();
    DefFrei();
}

// Lines typed into a definition's texts window are asked for, with
// Abbrechen, before the window leaves them: Esc, its Abbrechen button, the
// window's close button and the texts of another definition. Abbrechen keeps
// the window on its definition with the typing; Nein drops it; Ja stores it.
TEST_F(AntwortBmListe, TheTextsWindowAsksTypedLinesWithAbbrechen)
{
    vorgaben("BMuse 1\n");
    DefInit();
    PhDefinitionenSetzen({{"K", "SCH", "-K", "", "", 0, 0, {}}, {"M", "MOT", "-M", "", "", 0, 0, {}}});
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    BMStart();
    enum Weg { Esc, Abbrechen, Schliessknopf, Andere };
    const char* namen[] = {"Esc", "Abbrechen", "close button", "another definition"};
    for (Weg weg : {Esc, Abbrechen, Schliessknopf, Andere}) {
        for (int antwort : {IDCANCEL, IDNO, IDYES}) {
            SCOPED_TRACE(std::string(namen[weg]) + " " + std::to_string(antwort));
            // A text of its own each time: what an earlier Ja stored is no answer.
            const std::string getippt = "Zeile " + std::to_string(weg) + "-" + std::to_string(antwort);
            if (!wiDlgSuchen("BMittel")) {
                BmListeOeffnen(0);
                projpruef::dlgPumpen();
            }
            HWND d = wiDlgSuchen("BMittel");
            ASSERT_NE(d, 0u);
            auto zeileWaehlen = [d](int n) {
                ASSERT_TRUE(wiDlgBetreten(d));
                wiListeWahlSetzen(BMI_LISTE, n);
                wiDlgVerlassen();
                SendMessage(d, WM_COMMAND, MAKEWPARAM(BMI_LISTE, LBN_SELCHANGE), 0);
                projpruef::dlgPumpen();
            };
            zeileWaehlen(0);
            SendMessage(d, WM_COMMAND, BMI_TEXTE, 0);
            projpruef::dlgPumpen();
            HWND tx = wiDlgSuchen("BMTexte");
            ASSERT_NE(tx, 0u);
            auto feld = [tx](int id) {
                char t[60] = "";
                GetDlgItemText(tx, id, t, sizeof t);
                return std::string(t);
            };
            const std::string name = feld(BT_NAME);
            SetDlgItemText(tx, BT_ZEILE_0 + 20, getippt.c_str());
            SendMessage(tx, WM_COMMAND, MAKEWPARAM(BT_ZEILE_0 + 20, EN_CHANGE), 0);
            projpruef::dlgPumpen();
            plNachrichtBoxFragenLeeren();
            plNachrichtBoxSkriptLeeren();
            plNachrichtBoxAntwort(antwort);
            switch (weg) {
            case Esc: SendMessage(tx, WM_COMMAND, IDCANCEL, 0); break;
            case Abbrechen: SendMessage(tx, WM_COMMAND, BT_ABBRECHEN, 0); break;
            case Schliessknopf: plBackendSchliessen(tx); break;
            case Andere:
                zeileWaehlen(1);
                SendMessage(d, WM_COMMAND, BMI_TEXTE, 0);
                break;
            }
            projpruef::dlgPumpen();
            ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << "one question";
            EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
            EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
            const bool bleibt = antwort == IDCANCEL || weg == Andere;
            ASSERT_EQ(wiDlgSuchen("BMTexte") != 0, bleibt);
            if (antwort == IDCANCEL) {
                EXPECT_EQ(feld(BT_NAME), name) << "still on its definition";
                EXPECT_EQ(feld(BT_ZEILE_0 + 20), getippt);
            } else if (bleibt) {
                EXPECT_NE(feld(BT_NAME), name) << "the other definition shown";
                EXPECT_NE(feld(BT_ZEILE_0 + 20), getippt);
            }
            DEFTEXTE t;
            DefTexteHolen(0, t);
            EXPECT_EQ(t[2] == getippt, antwort == IDYES) << t[2];
            plNachrichtBoxSkriptLeeren();
            plNachrichtBoxAntwort(IDNO);
            if (HWND offen = wiDlgSuchen("BMTexte")) {
                SendMessage(offen, WM_COMMAND, BT_ABBRECHEN, 0);
                projpruef::dlgPumpen();
            }
            plNachrichtBoxSkriptLeeren();
            ASSERT_EQ(wiDlgSuchen("BMTexte"), 0u);
        }
    }
    // The window goes with the case: a later case opens its own.
    if (HWND d = wiDlgSuchen("BMittel")) wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    projpruef::dialogWirtEnde();
    DefFrei();
}

// The filter narrows the list only: what is typed into the panel stays,
// whether its definition is filtered out or back in, and is saved by
// Speichern; nothing is asked. Before, each filter key rebuilt the panel
// from the stored definition and dropped the typing unasked.
TEST_F(AntwortBmListe, TheFilterKeepsWhatIsTypedInThePanel)
{
    DefInit();
    PhDefinitionenSetzen({{"K", "SCH", "-K", "", "", 0, 0, {}}, {"M", "MOT", "-M", "", "", 0, 0, {}}});
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    BMStart();
    BmListeOeffnen(0);
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("BMittel");
    ASSERT_NE(d, 0u);
    ASSERT_TRUE(wiDlgBetreten(d));
    ASSERT_EQ(wiListeWahl(BMI_LISTE), 0);
    wiTextSetzen(BMI_TEXT_1, "Getippt");
    wiDlgVerlassen();
    plNachrichtBoxFragenLeeren();
    for (const auto& [filter, zeilen, wahl] : {std::tuple{"mot", 1, -1}, std::tuple{"", 2, 0}}) {
        SCOPED_TRACE(filter);
        ASSERT_TRUE(wiDlgBetreten(d));
        wiTextSetzen(BMI_FILTER, filter);
        wiDlgVerlassen();
        SendMessage(d, WM_COMMAND, MAKEWPARAM(BMI_FILTER, EN_CHANGE), 0);
        projpruef::dlgPumpen();
        ASSERT_TRUE(wiDlgBetreten(d));
        EXPECT_EQ(wiListeAnzahl(BMI_LISTE), zeilen);
        EXPECT_EQ(wiListeWahl(BMI_LISTE), wahl);
        EXPECT_STREQ(wiTextRing(BMI_TEXT_1), "Getippt");
        wiDlgVerlassen();
    }
    EXPECT_TRUE(plNachrichtBoxFragen().empty());
    SendMessage(d, WM_COMMAND, BMI_SPEICHERN, 0);
    projpruef::dlgPumpen();
    char b[DEFNAMESUP + 1], t[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1],
        t1[DEFTEXTSUP + 1];
    DefFelderHolen(0, b, t, k1, k2, kurz, t1);
    EXPECT_STREQ(t1, "Getippt");
    wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    projpruef::dialogWirtEnde();
    DefFrei();
}

}  // namespace
