// The equipment list page: the rules of its item list (type setting,
// filter text past column 80, search, refresh by the change ring, layout
// clamps, numeric component texts) and the page itself on a headless host
// over a store of the test's own: filters, editing and saving an item,
// go-to, refresh, docking, the yellow of marked lines and of the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/inidatei.h"
#include "config/pruefnaht.h"
#include "config/reaktion.h"
#include "editor/edtaufrufe.h"
#include "editor/edtseite.h"
#include "editdlg/dbdialog.h"
#include "equipment/app.h"
#include "equipment/apphaken.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "editdlg/bmtext.h"
#include "editdlg/popup.h"
#include "equipment/pruefnaht.h"
#include "lists/bmlaufruf.h"
#include "lists/bmlbearb.h"
#include "model/beffifo.h"
#include "model/einstell.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "editor/pruefnaht.h"
#include "tests/editor/edtaufrufprotokoll.h"
#include "tests/equipment/kennung_test.h"
#include "tests/lists/bmlaufrufprotokoll.h"
#include "tests/platform/golden_pruef.h"
#include "tests/project/projpruef.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/seitendienst.h"

namespace {

std::string fixture2500() { return std::string(VELMO_TEST_DATA) + "/lists/bml2500/BMittel.zvk"; }

TEST(BmlRegeln, SettingsLayoutAndNumericTexts)
{
    const struct {
        int einstellung, index;
    } typen[] = {{0, 1}, {1, 0}, {5, 5}, {9, 7}};
    for (const auto& t : typen) EXPECT_EQ(BmlTypAusEinstellung(t.einstellung), t.index) << t.einstellung;
    const struct {
        int b, h, eb, eh;
    } masse[] = {{300, 300, 358, 376}, {600, 600, 500, 480}, {400, 400, 400, 400}};
    for (const auto& m : masse) {
        int b, h;
        BmlLayoutMasse(m.b, m.h, &b, &h);
        EXPECT_EQ(b, m.eb);
        EXPECT_EQ(h, m.eh);
    }
    EXPECT_TRUE(BmlNurZiffern("12"));
    EXPECT_FALSE(BmlNurZiffern("12a"));
    EXPECT_FALSE(BmlNurZiffern(""));
}

struct BmlSeite : kenntest::KennTest {
    void SetUp() override
    {
        KennTest::SetUp();
        projpruef::dialogWirt((wurzel_ / "cfg").string(), 1200, 900);
        WiSeitenDienst d{};
        d.modusUmschalten = [](int m) { umgeschaltet().push_back(m); };
        wiSeitenDienstSetzen(d);
        umgeschaltet().clear();
        starten("BMkenn @K\n");
        AppAktivSetzen(1);
        BmlAufrufProtokollStarten();
        EdtAufrufProtokollStarten();
        BmtEditAnsicht(0);
    }
    void TearDown() override
    {
        if (HWND f = BmlFenster()) wiDlgSlotSchliessen(wiDlgSlot(f));
        projpruef::dlgPumpen();
        AppAktivSetzen(0);
        AppHakenStandard();
        BmlAufrufProtokollStarten();
        EdtAufrufProtokollStarten();
        plNachrichtBoxSkriptLeeren();
        wiSeitenDienstZuruecksetzen();
        projpruef::dialogWirtEnde();
        KennTest::TearDown();
    }
    static std::vector<int>& umgeschaltet()
    {
        static std::vector<int> v;
        return v;
    }
    HWND oeffnen()
    {
        EXPECT_EQ(BMListenSpeichern(1), 0);
        EXPECT_NE(BmlBearbOeffnen(), 0);
        projpruef::dlgPumpen();
        return BmlFenster();
    }
    void befehl(int id, int code = 0)
    {
        SendMessage(BmlFenster(), WM_COMMAND, MAKEWPARAM(id, code), 0);
        projpruef::dlgPumpen();
    }
    int anzahl()
    {
        wiDlgBetreten(BmlFenster());
        const int n = wiListeAnzahl(3100);
        wiDlgVerlassen();
        return n;
    }
    std::string text(int id)
    {
        wiDlgBetreten(BmlFenster());
        std::string t = wiTextRing(id);
        wiDlgVerlassen();
        return t;
    }
    void setzen(int id, const char* t)
    {
        wiDlgBetreten(BmlFenster());
        wiTextSetzen(id, t);
        wiDlgVerlassen();
    }
    int wahl()
    {
        wiDlgBetreten(BmlFenster());
        const int n = wiListeWahl(3100);
        wiDlgVerlassen();
        return n;
    }
    // The type filter "Alle", as a click gives it.
    void alle()
    {
        wiDlgBetreten(BmlFenster());
        wiRadioSetzen(3120, 0, 8);
        wiDlgVerlassen();
        befehl(3120, BN_CLICKED);
    }
    void waehlen(int n)
    {
        wiDlgBetreten(BmlFenster());
        wiListeWahlSetzen(3100, n);
        wiDlgVerlassen();
        befehl(3100, LBN_SELCHANGE);
    }
    // Selects the component row that begins with `anfang`; -1 none.
    int bauteilWaehlen(const char* anfang)
    {
        wiDlgBetreten(BmlFenster());
        int gefunden = -1;
        for (int i = 0; i < wiListeAnzahl(3200) && gefunden < 0; ++i) {
            char z[300];
            wiListeText(3200, i, z);
            if (std::strncmp(z, anfang, std::strlen(anfang)) == 0) gefunden = i;
        }
        if (gefunden >= 0) wiListeWahlSetzen(3200, gefunden);
        wiDlgVerlassen();
        if (gefunden >= 0) befehl(3200, LBN_SELCHANGE);
        return gefunden;
    }
    bool sichtbar(int id)
    {
        return (GetWindowLongPtr(GetDlgItem(BmlFenster(), id), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    static bool protokolliert(const std::vector<std::string>& p, const std::string& zeile)
    {
        return std::find(p.begin(), p.end(), zeile) != p.end();
    }
    void bild(const char* name)
    {
        if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(BmlFenster(), (std::string(z) + "/" + name).c_str());
    }
};

// The list in identifier order under the filter "Standard" of the shipped
// setting, the filter text beyond column 80 and "Intern"/"Extern".
TEST_F(BmlSeite, ItemListFilters)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "", 0, 0);
    const uint32_t b = hauptGeraet("-K2", 20, 10);
    eintrag(b, "Ua", "KON", "", 0, 0);
    GtxHauptTextSetzen(b, 3, "Sonderzubehoer");  // only in the loaded texts
    const uint32_t c = hauptGeraet("-M1", 30, 10);
    eintrag(c, "Ua", "KON", "", 0, 0);
    appgeraet g;
    GesHolen(c, &g);
    g.n2 = 1;  // external
    GesAendern(c, &g);
    ASSERT_NE(oeffnen(), 0u);
    bild("BMLBEARB_INT.png");
    EXPECT_EQ(anzahl(), 3);
    setzen(3150, "K");
    befehl(3150, EN_CHANGE);
    EXPECT_EQ(anzahl(), 2);
    setzen(3150, "sonderzub");
    befehl(3150, EN_CHANGE);
    EXPECT_EQ(anzahl(), 1) << "found past column 80";
    setzen(3150, "");
    befehl(3150, EN_CHANGE);
    // Clearing "Extern" lists the internal ones; clearing "Intern" then
    // checks "Extern" again.
    wiDlgBetreten(BmlFenster());
    wiKnopfSetzen(3141, 0);
    wiDlgVerlassen();
    befehl(3141, BN_CLICKED);
    EXPECT_EQ(anzahl(), 2);
    wiDlgBetreten(BmlFenster());
    wiKnopfSetzen(3140, 0);
    wiDlgVerlassen();
    befehl(3140, BN_CLICKED);
    wiDlgBetreten(BmlFenster());
    EXPECT_EQ(wiKnopf(3141), 1);
    wiDlgVerlassen();
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(BmlSeite, EditingAnItemSavesItsIdentifierAndTexts)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "001", 12, 10);
    appbteil u;
    ASSERT_TRUE(BtlSuchen(a, "Ua", 0, &u));
    std::strcpy(u.bs, "5");  // a placed component with a text shows its text field
    BtlEintragAendern(a, "Ua", 0, &u);
    ASSERT_NE(oeffnen(), 0u);
    waehlen(0);
    EXPECT_EQ(text(3070), "-K1");
    wiDlgBetreten(BmlFenster());
    EXPECT_EQ(wiItemIstFrei(2522), 0) << "no placeholders: the view button is off";
    wiDlgVerlassen();
    setzen(3070, " -K7 ");
    setzen(3020, "Hauptschuetz");
    befehl(2502);
    appgeraet g;
    ASSERT_EQ(GesHolen(a, &g), 0);
    EXPECT_STREQ(g.kg, "-K7");
    char t[GTXNACHSUP + 1];
    GtxHauptText(a, 0, t, sizeof t);
    EXPECT_STREQ(t, "Hauptschuetz");
    EXPECT_EQ(text(3000), kennung(a));

    // A component text: digits only make the short field, else line 99.
    wiDlgBetreten(BmlFenster());
    const int n = wiListeAnzahl(3200);
    wiListeWahlSetzen(3200, 1);
    wiDlgVerlassen();
    ASSERT_GE(n, 2);
    befehl(3200, LBN_SELCHANGE);
    const struct {
        const char* eingabe;
        const char* bs;
        const char* z99;
    } faelle[] = {{"12", "12", ""}, {"12a", "12a", "12a"}};
    for (const auto& f : faelle) {
        setzen(3090, f.eingabe);
        wiDlgBetreten(BmlFenster());
        SendMessage(BmlFenster(), WM_COMMAND, 2500, 0);
        wiDlgVerlassen();
        projpruef::dlgPumpen();
        appbteil b;
        ASSERT_TRUE(BtlSuchen(a, "Ua", 0, &b));
        EXPECT_STREQ(b.bs, f.bs) << f.eingabe;
        GtxTextRoh(a, "Ua", 0, 99, t, sizeof t);
        EXPECT_STREQ(t, f.z99) << f.eingabe;
    }
}

// The store of 2,500 items the page tests read, written by the store's
// own writers: every kind of item, a third with a sub component, every
// tenth external, one with its building "Halle7" (a further text only).
// VELMO_GOLDEN_SCHREIBEN=1 rewrites the fixture.
TEST_F(BmlSeite, FixtureStoreOf2500ItemsIsTheWritersOwn)
{
    for (int i = 0; i < 2500; ++i) {
        char k[16];
        std::snprintf(k, sizeof k, "-K%04d", i);
        const uint32_t id = geraet(k, 0, i % 6);
        eintrag(id, "H", "K", "001", 10 + i, 10);
        if (i % 3 == 0) eintrag(id, "Ua", "KON", i % 2 ? "002" : "", 10 + i, 30);
        appgeraet g;
        GesHolen(id, &g);
        g.n2 = i % 10 == 9;
        if (i == 1234) std::strcpy(g.t6, "Halle7");
        GesAendern(id, &g);
        char t[40];
        std::snprintf(t, sizeof t, "Text %d", i);
        GtxHauptTextSetzen(id, 0, t);
    }
    ASSERT_EQ(BMListenSpeichern(1), 0);
    EXPECT_TRUE(golden::text(fixture2500(), eqtest::lesen(pfad("BMittel.zvk"))));
}

// Search and go-to over the 2,500 items; "Alle Texte" reaches the further
// texts; a refresh by the change ring.
TEST_F(BmlSeite, SearchGoToAndRefresh)
{
    std::filesystem::copy_file(fixture2500(), pfad("BMittel.zvk"), std::filesystem::copy_options::overwrite_existing);
    BMZuruecksetzen();
    starten("BMkenn @K\n");
    BMDateiAktuell(0);
    ASSERT_EQ(GesAnzahl(), 2500);
    ASSERT_NE(oeffnen(), 0u);
    wiDlgBetreten(BmlFenster());
    wiRadioSetzen(3120, 0, 8);
    wiKnopfSetzen(3160, 0);
    wiDlgVerlassen();
    befehl(3160, BN_CLICKED);
    ASSERT_EQ(anzahl(), 2500);
    setzen(3150, "halle7");
    befehl(3150, EN_CHANGE);
    EXPECT_EQ(anzahl(), 0) << "the building is no column text";
    wiDlgBetreten(BmlFenster());
    wiKnopfSetzen(3160, 1);
    wiDlgVerlassen();
    befehl(3160, BN_CLICKED);
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(text(3070), "-K1234");
    setzen(3150, "");
    befehl(3150, EN_CHANGE);
    ASSERT_EQ(anzahl(), 2500);
    BmlGeheZu(2400);
    projpruef::dlgPumpen();
    EXPECT_EQ(wahl(), 2399);
    EXPECT_EQ(text(3070), "-K2399");
    ASSERT_FALSE(umgeschaltet().empty());
    EXPECT_EQ(umgeschaltet().back(), 1532);

    setzen(3110, "K2401");
    befehl(2501);
    EXPECT_EQ(wahl(), 2401);
    befehl(2501);
    EXPECT_EQ(wahl(), -1) << "no later match selects nothing";
    waehlen(2499);
    setzen(3110, "K");
    befehl(2501);
    EXPECT_EQ(wahl(), 2499) << "the last row stays";

    // A kind-1 change re-formats its row and keeps the selection.
    waehlen(5);
    appgeraet g;
    GesHolen(3, &g);
    std::strcpy(g.kg, "-X3");
    GesAendern(3, &g);
    AppGeaendert(3, 1);
    befehl(2999);
    EXPECT_EQ(wahl(), 5);
    wiDlgBetreten(BmlFenster());
    char z[200];
    wiListeText(3100, 2, z);
    wiDlgVerlassen();
    EXPECT_EQ(std::string(z).rfind("-X3", 0), 0u) << z;
}

// The item list's rows, byte for byte, over the 2,500 items plus items that
// tie on sort keys (one identifier unplaced; one counted on three spots): each type filter, internal/external mode, sort mode and filter
// text. The golden holds count, first and last id and a digest of rows and
// ids per case; VELMO_GOLDEN_SCHREIBEN=1 rewrites it.
TEST_F(BmlSeite, ItemRowsStayByteForByte)
{
    struct Fall {
        int typ, intext;
        const char* filter;
        int alle;
    };
    std::string ist;
    // The second identifier template adds the placement texts.
    for (const char* vorlage : {"@K@Z", "=@K@Z/@S.@P.@U+@F"}) {
        std::filesystem::copy_file(fixture2500(), pfad("BMittel.zvk"), std::filesystem::copy_options::overwrite_existing);
        BMZuruecksetzen();
        starten(std::string("BMkenn ") + vorlage + "\n");
        BMDateiAktuell(0);
        ASSERT_EQ(GesAnzahl(), 2500);
        for (int i = 0; i < 40; ++i) {
            const uint32_t id = geraet(i % 2 ? "-KU" : "-KD", 0, i % 6);
            eintrag(id, "H", "K", i % 2 ? "" : "002", i % 2 ? 0 : 50 + i % 3 * 10, i % 2 ? 0 : 50);
            appgeraet g;
            GesHolen(id, &g);
            g.n2 = i % 3 == 0;
            GesAendern(id, &g);
        }
        std::vector<Fall> faelle;
        for (int typ = 0; typ < 8; ++typ) faelle.push_back({typ, 0, "", 1});
        if (ist.empty()) {
            for (int intext = 1; intext < 3; ++intext) faelle.push_back({0, intext, "", 1});
            for (const char* f : {"K12", "text 7", "halle7", "-KU", "-KD"})
                for (int alle = 0; alle < 2; ++alle) faelle.push_back({0, 0, f, alle});
        }
        ist += std::string("BMkenn ") + vorlage + "\n";
        for (const Fall& f : faelle)
            for (int sort = 0; sort < 3; ++sort) {
                std::vector<std::string> zeilen;
                std::vector<uint32_t> ids;
                BmlZeilenBauen(f.typ, f.intext, f.filter, f.alle, sort, zeilen, ids);
                ASSERT_EQ(zeilen.size(), ids.size());
                uint64_t h = 14695981039346656037ull;
                auto dazu = [&h](const std::string& s) {
                    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
                    h = (h ^ 0xFFu) * 1099511628211ull;
                };
                for (size_t i = 0; i < zeilen.size(); ++i) {
                    dazu(zeilen[i]);
                    dazu(std::to_string(ids[i]));
                }
                char z[200];
                std::snprintf(z, sizeof z, "typ %d intext %d sort %d filter \"%s\" alle %d: %zu, %u .. %u, %016llx\n",
                              f.typ, f.intext, sort, f.filter, f.alle, ids.size(), ids.empty() ? 0u : ids.front(),
                              ids.empty() ? 0u : ids.back(), static_cast<unsigned long long>(h));
                ist += z;
            }
    }
    EXPECT_TRUE(golden::text(std::string(VELMO_TEST_DATA) + "/lists/bml2500/zeilen.txt", ist));
}

TEST_F(BmlSeite, RefreshReplaysOnlyKindOneSteps)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    std::vector<uint32_t> ids;
    const int z0 = AppAenderZaehler();
    AppGeaendert(a, 1);
    EXPECT_EQ(BmlAenderungPruefen(z0, AppAenderZaehler(), ids), 1);
    EXPECT_EQ(ids, std::vector<uint32_t>{a});
    EXPECT_EQ(BmlAenderungPruefen(z0, z0, ids), 0);
    const int z1 = AppAenderZaehler();
    AppGeaendert(a, 2);
    EXPECT_EQ(BmlAenderungPruefen(z1, AppAenderZaehler(), ids), 2) << "created";
    EXPECT_EQ(BmlAenderungPruefen(AppAenderZaehler(), z1, ids), 2) << "a fallen counter";
    const int z2 = AppAenderZaehler();
    AppGeaendert(0, 1);
    EXPECT_EQ(BmlAenderungPruefen(z2, AppAenderZaehler(), ids), 2) << "a step without record";
    EXPECT_EQ(BmlAenderungPruefen(z2, z2 + APPRINGSUP + 1, ids), 2) << "beyond the ring";
}

// The setting "EdBmList" chooses the first filter; docking and undocking
// switch the modes and the flag is written back at exit.
TEST_F(BmlSeite, TypeSettingAndDocking)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "", 0, 0);
    hauptGeraet("-H1", 20, 10);
    const struct {
        int einstellung, zeilen;
    } faelle[] = {{0, 1}, {1, 2}, {5, 0}};
    for (const auto& f : faelle) {
        vorgaben("BMuse 1\nBMkenn @K\nEdBmList " + std::to_string(f.einstellung) + "\n");
        ASSERT_NE(oeffnen(), 0u);
        EXPECT_EQ(anzahl(), f.zeilen) << f.einstellung;
        wiDlgSlotSchliessen(wiDlgSlot(BmlFenster()));
        projpruef::dlgPumpen();
    }
    HWND f = oeffnen();
    ASSERT_NE(f, 0u);
    EXPECT_EQ(BmlIstExtern(), 0);
    EXPECT_TRUE(GetWindowLongPtr(f, GWL_STYLE) & WS_CHILD);
    befehl(2980);
    EXPECT_EQ(BmlIstExtern(), 1);
    EXPECT_FALSE(GetWindowLongPtr(f, GWL_STYLE) & WS_CHILD) << "its own top-level window";
    EXPECT_EQ(umgeschaltet().back(), 1530);
    bild("BMLBEARB_EXT.png");
    befehl(2980);
    EXPECT_EQ(BmlIstExtern(), 0);
    EXPECT_EQ(umgeschaltet().back(), 1532);
    befehl(2980);
    wiDlgSlotSchliessen(wiDlgSlot(f));
    projpruef::dlgPumpen();
    EXPECT_EQ(ProfilZahlLesen("ArbPlatz", "BmlExtern"), 1) << "separate next time";
}

// The commands that reach the editor's choosers, dialogs, clipboard, drag
// and big preview, each with the item's or the row's arguments; the
// defaults open the dialog by its number through the editor's call table.
TEST_F(BmlSeite, EditorDialogsChoosersClipboardAndDrag)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10, "001");
    eintrag(a, "Ua", "KON", "", 0, 0);
    eintrag(a, "Ub", "KON", "002", 30, 10);
    const uint32_t k = geraet("-X1", 0, 2);
    eintrag(k, "H", "KL", "001", 50, 10);
    AppHaken h;
    h.ZeichnungName = [] { return "/projekt/Plan.001"; };
    AppHakenSetzen(h);
    static std::string antwort;
    BmlAufrufe t;
    t.DB1210Oeffnen = [](BmlWahlFn f) { f(antwort.c_str()); };
    t.DB1232Oeffnen = [](int, BmlWahlFn f) { f(antwort.c_str()); };
    t.VorschauAnlegen = [](HWND d, int, int, int, int) -> HWND { return GetDlgItem(d, 3405); };
    BmlAufrufeSetzen(t);
    ASSERT_NE(oeffnen(), 0u);
    const auto& prot = BmlAufrufProtokoll();
    EXPECT_TRUE(protokolliert(prot, "ZiehKnopfAnmelden(3200 3201)"));
    alle();
    waehlen(0);
    ASSERT_EQ(text(3070), "-K1");

    // Choosers: cut to the field's width and trimmed; Save stores them.
    const struct {
        int befehl, feld;
        const char* gewaehlt;
        const char* erwartet;
    } wahlen[] = {{2504, 3080, "  A23456789012345678XYZ", "A23456789012345678"},
                  {2508, 3075, "Schuetz123456", "Schuetz123"},
                  {2511, 3077, " P1 ", "P1"}};
    for (const auto& w : wahlen) {
        antwort = w.gewaehlt;
        befehl(w.befehl);
        EXPECT_EQ(text(w.feld), w.erwartet) << w.befehl;
    }
    appgeraet g;
    ASSERT_EQ(GesHolen(a, &g), 0);
    EXPECT_STREQ(g.lt, "") << "not stored before Save";
    befehl(2502);
    ASSERT_EQ(GesHolen(a, &g), 0);
    EXPECT_STREQ(g.lt, "A23456789012345678");

    // Copy, change, paste: the fields come back; the store waits for Save.
    setzen(3020, "Motor");
    befehl(2502);
    befehl(2520);
    setzen(3020, "anders");
    setzen(3080, "");
    befehl(2521);
    EXPECT_EQ(text(3020), "Motor");
    EXPECT_EQ(text(3080), "A23456789012345678");

    befehl(2514);
    EXPECT_TRUE(protokolliert(prot, "DB1360Oeffnen(" + std::to_string(a) + ")"));
    EXPECT_TRUE(protokolliert(EdtAufrufProtokoll(), "DBDialogOeffnen(1360)"));

    // An unplaced row may be dragged; a placed one not.
    ASSERT_GE(bauteilWaehlen("a "), 0);
    SendMessage(BmlFenster(), WM_COMMAND, 3201, 1);
    EXPECT_TRUE(protokolliert(prot, "ZiehenAnfang(3 KON)"));
    ASSERT_GE(bauteilWaehlen("b "), 0);
    const size_t vorher = std::count(prot.begin(), prot.end(), "ZiehenAnfang(3 KON)");
    SendMessage(BmlFenster(), WM_COMMAND, 3201, 1);
    EXPECT_EQ(std::count(prot.begin(), prot.end(), "ZiehenAnfang(3 KON)"), static_cast<long>(vorher));
    EXPECT_TRUE(protokolliert(prot, "DB1357Zeigen(" + std::to_string(a) + " Ub 0 0)")) << "2518 follows the row";

    // A component on another sheet: Position asks first, Beschriften refuses.
    BefQueueInit();
    const int n0 = BefAnzahl();
    plNachrichtBoxAntwort(IDNO);
    befehl(2513);
    EXPECT_EQ(BefAnzahl(), n0);
    plNachrichtBoxAntwort(IDYES);
    befehl(2513);
    EXPECT_EQ(BefAnzahl(), n0 + 2) << "open the drawing, then the start point";
    BEF b{};
    BefVorne(&b);
    EXPECT_EQ(b.code, 104);
    EXPECT_STREQ(b.text, "Plan.002");
    BefQueueFrei();
    plNachrichtBoxFragenLeeren();
    befehl(2509);
    ASSERT_FALSE(plNachrichtBoxFragen().empty());
    EXPECT_EQ(plNachrichtBoxFragen().back().text, "Das Bauteil ist nicht auf dieser Seite.");
    befehl(2510);
    EXPECT_TRUE(protokolliert(prot, "DB1357Oeffnen(" + std::to_string(a) + " Ub 0 0)"));
    EXPECT_TRUE(protokolliert(EdtAufrufProtokoll(), "DBDialogOeffnen(1357)"));

    // The big preview hides the small one and four buttons until clicked.
    befehl(3400, STN_DBLCLK);
    EXPECT_FALSE(sichtbar(2520));
    EXPECT_FALSE(sichtbar(2503));
    EXPECT_TRUE(protokolliert(prot, "BtlVorschauFenster(KON  1 1)")) << "drawn into the big preview";
    befehl(3409);
    EXPECT_TRUE(sichtbar(2520));
    EXPECT_TRUE(sichtbar(3400));

    // Contact mirrors of a terminal item open its terminal texts.
    waehlen(1);
    ASSERT_EQ(text(3070), "-X1");
    befehl(2503);
    befehl(2507);
    EXPECT_TRUE(protokolliert(prot, "DB1358Oeffnen(" + std::to_string(k) + " 1)"));
    EXPECT_TRUE(protokolliert(prot, "DB1358Oeffnen(" + std::to_string(k) + " 0)"));
}

// The order chosen on the page stays when the user comes back after the
// editor read its settings again: no row moves under the next click. A
// setting that did change is followed.
TEST_F(BmlSeite, TheChosenOrderStaysWhenTheUserComesBack)
{
    for (const char* k : {"-K2", "-F1", "-K1"}) hauptGeraet(k, 10, 10);
    ASSERT_NE(oeffnen(), 0u);
    alle();
    auto zeilen = [&] {
        std::vector<std::string> z;
        wiDlgBetreten(BmlFenster());
        for (int i = 0; i < wiListeAnzahl(3100); ++i) {
            char t[300];
            wiListeText(3100, i, t);
            z.push_back(t);
        }
        wiDlgVerlassen();
        return z;
    };
    auto sortierung = [&] {
        wiDlgBetreten(BmlFenster());
        const int r = wiRadio(3130, 3);
        wiDlgVerlassen();
        return r;
    };
    const int einst = std::clamp(EdEinst()->bmsort, 0, 2), gewaehlt = (einst + 1) % 3;
    wiDlgBetreten(BmlFenster());
    wiRadioSetzen(3130, gewaehlt, 3);
    wiDlgVerlassen();
    befehl(3130 + gewaehlt, BN_CLICKED);
    const std::vector<std::string> vorher = zeilen();
    EdEinst()->bmsort = einst;  // the editor came up and read its settings
    befehl(2999);
    EXPECT_EQ(sortierung(), gewaehlt);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(EdEinst()->bmsort, gewaehlt) << "the sub-component list sorts as the page";
    const int anders = (einst + 2) % 3;
    EdEinst()->bmsort = anders;  // changed in the settings
    befehl(2999);
    EXPECT_EQ(sortierung(), anders);
}

// A device's channels still to place share one row: its short texts are
// the entry's own, not those of the placed channel whose number equals the
// count.
// The component list shows the library's symbol names whole as long as
// the shipped ones run ("SCHLIESSER-AV" is another part than "SCHLIESSER")
// and the types nearly so ("Klemmleiste", not "Klemmleist"), and leaves a
// position like "12-10" room in the list's width.
TEST_F(BmlSeite, ComponentRowsShowNamesAndTypesWhole)
{
    const uint32_t a = geraet("-X1");
    struct Teil {
        const char *cd, *bl, *tt;
    };
    for (const Teil& t : {Teil{"H", "KLEMME-NR", "Klemmleiste"}, Teil{"Ua", "SCHLIESSER-AV", "Schlie\xdf" "er AV"},
                          Teil{"Ub", "KLEMME-PE", "Schutzleiterklemme"}}) {
        appbteil b{};
        b.id = a;
        std::strcpy(b.cd, t.cd);
        std::strcpy(b.bl, t.bl);
        std::strcpy(b.tt, t.tt);
        std::strcpy(b.ze, "001");
        b.platziert = 1;
        b.x = 400;
        b.y = 10;
        ASSERT_EQ(BtlEintragAnhaengen(&b), 0);
    }
    ASSERT_NE(oeffnen(), 0u);
    alle();
    waehlen(0);
    wiDlgBetreten(BmlFenster());
    std::string zeilen;
    for (int i = 0; i < wiListeAnzahl(3200); ++i) {
        char z[300];
        wiListeText(3200, i, z);
        std::string zeile = z;
        zeilen += zeile + "\n";
        zeile.erase(zeile.find_last_not_of(' ') + 1);  // a row before a separator runs on in blanks
        const size_t pos = zeile.rfind(' ') + 1;         // where the position begins
        EXPECT_LE(pos + std::strlen("12-10"), 40u) << zeile;
    }
    wiDlgVerlassen();
    for (const char* ganz : {"KLEMME-NR   ", "Klemmleiste ", "SCHLIESSER-AV ", "Schlie\xdf" "er AV ", "Schutzleiterklem"})
        EXPECT_NE(zeilen.find(ganz), std::string::npos) << ganz << " in\n" << zeilen;
}

TEST_F(BmlSeite, TheRowOfUnplacedChannelsOpensTextsOfItsOwn)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10, "001");
    for (int nr = 1; nr <= 3; ++nr) eintrag(a, "Ua", "KAN", "001", 20 + 10 * nr, 10, nr);
    eintrag(a, "Ua", "KAN", "", 0, 0, 3);  // three more still to place
    ASSERT_NE(oeffnen(), 0u);
    alle();
    waehlen(0);
    wiDlgBetreten(BmlFenster());
    int zeile = -1;
    for (int i = 0; i < wiListeAnzahl(3200); ++i) {
        char z[300];
        wiListeText(3200, i, z);
        if (std::strstr(z, "(3)") != nullptr) zeile = i;
    }
    ASSERT_GE(zeile, 0);
    wiListeWahlSetzen(3200, zeile);
    wiDlgVerlassen();
    befehl(3200, LBN_SELCHANGE);
    befehl(2510);
    const auto& prot = BmlAufrufProtokoll();
    const std::string id = std::to_string(a);
    EXPECT_TRUE(protokolliert(prot, "DB1357Oeffnen(" + id + " Ua 0 0)"));
    EXPECT_FALSE(protokolliert(prot, "DB1357Oeffnen(" + id + " Ua 3 0)")) << "the placed channel 3";
    EXPECT_TRUE(protokolliert(prot, "DB1357Zeigen(" + id + " Ua 0 0)")) << "2518 follows the row";
}

// The editor's calls reach the page once it is registered: its menu 1353
// switches the mode, opening the page on the device picked last in the
// drawing; a go-to selects the item, and a pick in the drawing makes the
// open page follow, switching a type filter that hides the item.
TEST_F(BmlSeite, EditorReachesThePageThroughItsCalls)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "", 0, 0);
    const uint32_t b = hauptGeraet("-K2", 20, 10);
    eintrag(b, "Ua", "KON", "", 0, 0);
    const uint32_t k = geraet("-X1", 0, 2);
    eintrag(k, "H", "KL", "001", 50, 10);
    BmlAnmelden();
    EdtAufrufTabelle().BmlEditorAuswahl(k);
    EXPECT_EQ(BmlFenster(), 0u) << "a pick does not open the page";
    EdtAufrufTabelle().BmlUmschalten();
    EXPECT_EQ(umgeschaltet(), std::vector<int>{1532});
    ASSERT_NE(oeffnen(), 0u);
    projpruef::dlgPumpen();
    EXPECT_EQ(text(3070), "-X1") << "the page opens on the device picked while it was closed";
    EXPECT_EQ(anzahl(), 3) << "every type, so the picked device is listed";
    SendMessage(BmlFenster(), WM_COMMAND, 2530, 1);  // back to "Standard"
    ASSERT_EQ(anzahl(), 2);
    EdtAufrufTabelle().BmlGeheZu(b);
    projpruef::dlgPumpen();
    EXPECT_EQ(text(3070), "-K2");
    EXPECT_EQ(umgeschaltet().back(), 1532);
    EdtAufrufTabelle().BmlEditorAuswahl(k);
    projpruef::dlgPumpen();
    EXPECT_EQ(text(3070), "-X1") << "the filter switched to \"Klemme\"";
    wiDlgBetreten(BmlFenster());
    EXPECT_EQ(wiKnopf(3124), 1);
    wiDlgVerlassen();
    EdtAufrufTabelle().BmlEditorAuswahl(a);
    projpruef::dlgPumpen();
    EXPECT_EQ(text(3070), "-K1");
    EXPECT_TRUE(EdtAufrufProtokoll().empty()) << "nothing went to the recording defaults";
}

// With the editor dialogs registered the page opens the real ones: the
// short texts (which then follow the selected row), the terminal texts, the
// choosers and the big preview.
TEST_F(BmlSeite, RegisteredEditorDialogsOpenFromThePage)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "", 0, 0);
    eintrag(a, "Ub", "KON", "", 0, 0);
    const uint32_t k = geraet("-X1", 0, 2);
    eintrag(k, "H", "KL", "001", 50, 10);
    // The editor's dialogs are its page's children: a plain window stands in.
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BmlEditor";
    RegisterClass(&wc);
    HWND editor = CreateWindow("BmlEditor", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    EdtFensterFuerTests(editor);
    EddbAnmelden();
    BmlAnmelden();
    ASSERT_NE(oeffnen(), 0u);
    alle();
    waehlen(0);
    ASSERT_EQ(text(3070), "-K1");
    auto feld = [](const char* dialog, int id) {
        HWND d = wiDlgSuchen(dialog);
        if (!d || !wiDlgBetreten(d)) return std::string("-");
        std::string t = wiTextRing(id);
        wiDlgVerlassen();
        return t;
    };
    ASSERT_GE(bauteilWaehlen("a "), 0);
    EXPECT_EQ(wiDlgSuchen("DB1357"), 0u) << "a closed short-text window is not opened by the row";
    befehl(2510);
    ASSERT_NE(wiDlgSuchen("DB1357"), 0u);
    EXPECT_EQ(feld("DB1357", 3910), "Ua");
    SetFocus(GetDlgItem(BmlFenster(), 3200));
    ASSERT_GE(bauteilWaehlen("b "), 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(feld("DB1357", 3910), "Ub") << "the open window follows the row";
    EXPECT_EQ(GetFocus(), GetDlgItem(BmlFenster(), 3200)) << "the keys stay with the list";

    befehl(2504);
    EXPECT_NE(wiDlgSuchen("DB1210"), 0u);
    befehl(2508);
    EXPECT_NE(wiDlgSuchen("DB1232D"), 0u);
    befehl(3400, STN_DBLCLK);
    HWND gross = VorschauFenster();
    ASSERT_NE(gross, 0u);
    EXPECT_EQ(GetDlgCtrlID(gross), 3409);
    RECT klein{}, r{};
    GetWindowRect(GetDlgItem(BmlFenster(), 3400), &klein);
    GetWindowRect(gross, &r);
    EXPECT_GT(r.bottom - r.top, 3 * (klein.bottom - klein.top) / 2) << "bigger than the small one";
    EXPECT_FALSE(sichtbar(3040)) << "the name under it is hidden";
    bild("BMLBEARB_VORSCHAU.png");
    befehl(3409);
    EXPECT_EQ(VorschauFenster(), 0u);
    EXPECT_TRUE(sichtbar(3040));
    for (LPARAM klick : {VORSCHAUDOPPEL, VORSCHAURECHTS}) {
        SendMessage(BmlFenster(), WM_COMMAND, 3400, klick);
        EXPECT_NE(VorschauFenster(), 0u) << klick;
        befehl(3409);
    }
    befehl(3400, STN_DBLCLK);
    ASSERT_NE(VorschauFenster(), 0u);
    ASSERT_GE(bauteilWaehlen("a "), 0);
    EXPECT_EQ(VorschauFenster(), 0u) << "another row closes it";
    EXPECT_TRUE(sichtbar(3400));

    waehlen(1);
    ASSERT_EQ(text(3070), "-X1");
    befehl(2503);
    EXPECT_NE(wiDlgSuchen("DB1358"), 0u);
    for (const std::string& z : BmlAufrufProtokoll())
        EXPECT_EQ(z.rfind("Zieh", 0), 0u) << "only the drag buttons still record: " << z;
    for (const char* n : {"DB1357", "DB1358", "DB1210", "DB1232D"})
        if (HWND d = wiDlgSuchen(n)) wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    EddbFreigeben();
    EdtFensterFuerTests(0);
    DestroyWindow(editor);
}

// Texts with placeholders: the page and the short-text dialog share one
// view flag; resolved texts are read-only and a save keeps the typed ones.
TEST_F(BmlSeite, ResolvedTextsAreReadOnlyAndSurviveSave)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "", 0, 0);
    GtxHauptTextSetzen(a, 0, "Typ@B1");
    ASSERT_NE(oeffnen(), 0u);
    waehlen(0);
    auto nurLesen = [this] { return (GetWindowLongPtr(GetDlgItem(BmlFenster(), 3020), GWL_STYLE) & ES_READONLY) != 0; };
    EXPECT_EQ(text(3020), "Typ B1");
    EXPECT_TRUE(nurLesen());
    befehl(2502);
    char t[GTXNACHSUP + 1];
    GtxHauptTextRoh(a, 0, t, sizeof t);
    EXPECT_STREQ(t, "Typ@B1") << "the resolved text is not written back";
    befehl(2522);
    EXPECT_EQ(BmtEditAnsicht(-1), 1) << "the shared flag";
    EXPECT_EQ(text(3020), "Typ@B1");
    EXPECT_FALSE(nurLesen());
    setzen(3020, "Typ@B2");
    befehl(2502);
    GtxHauptTextRoh(a, 0, t, sizeof t);
    EXPECT_STREQ(t, "Typ@B2");
    BmtEditAnsicht(0);
    befehl(2528);
    EXPECT_EQ(text(3020), "Typ B2") << "the flag set elsewhere decides at the next load";
}

// The language label names the chosen language on yellow and is empty on
// the page's own colour in the project's language; a main text line whose
// stored text holds a 0x04 keeps its text and shows it on yellow, until an
// item without one is loaded.
TEST_F(BmlSeite, MarkedLinesAndTheLanguageShowOnYellow)
{
    const uint32_t a = hauptGeraet("-K1", 10, 10);
    eintrag(a, "Ua", "KON", "", 0, 0);
    GtxHauptTextSetzen(a, 1, "Motor\x04@Y0001L");
    const uint32_t b = hauptGeraet("-K2", 20, 10);
    eintrag(b, "Ua", "KON", "", 0, 0);
    GtxHauptTextSetzen(b, 1, "Pumpe");
    const COLORREF gelb = RGB(255, 255, 0);
    // The bottom right corner, clear of the text.
    auto farbe = [](HWND c) {
        RECT r;
        GetClientRect(c, &r);
        return plFensterPixel(c, r.right - 2, r.bottom - 2);
    };
    struct Zurueck {
        ~Zurueck() { SprZuruecksetzen(); }
    } zurueck;
    SprSetzen(2);
    ASSERT_NE(oeffnen(), 0u);
    HWND seite = BmlFenster();
    char name[80];
    SprName(name, sizeof name);
    ASSERT_STRNE(name, "");
    EXPECT_EQ(text(3129), name);
    EXPECT_EQ(farbe(GetDlgItem(seite, 3129)), gelb);
    waehlen(0);
    EXPECT_EQ(text(3021), "Motor");
    EXPECT_EQ(farbe(GetDlgItem(seite, 3021)), gelb);
    EXPECT_NE(farbe(GetDlgItem(seite, 3020)), gelb);
    bild("BMLBEARB_gelb.png");
    waehlen(1);
    EXPECT_EQ(text(3021), "Pumpe");
    EXPECT_NE(farbe(GetDlgItem(seite, 3021)), gelb);
    SprSetzen(0);
    befehl(2998);
    EXPECT_EQ(text(3129), "");
    EXPECT_NE(farbe(GetDlgItem(seite, 3129)), gelb);
}

// Frozen identifiers: the field labelled "Kennung" shows and edits the
// identifier the device shows; a duplicate or an empty one is refused
// with a word and leaves the device as it was.
using EditorwegBmlSeite = BmlSeite;
TEST_F(EditorwegBmlSeite, AFrozenIdentifierIsRenamedInItsField)
{
    const uint32_t a = hauptGeraet("Schuetz 9 A", 10, 10);
    const uint32_t b = hauptGeraet("Schuetz 9 A", 20, 10);
    for (const auto& [id, ft] : {std::pair{a, "-K11"}, std::pair{b, "-K12"}}) {
        appgeraet g;
        ASSERT_EQ(GesHolen(id, &g), 0);
        std::strcpy(g.ft, ft);
        GesAendern(id, &g);
    }
    ASSERT_NE(oeffnen(), 0u);
    alle();
    waehlen(0);
    EXPECT_EQ(text(3070), "-K11");
    setzen(3070, "-K99");
    befehl(2502);
    EXPECT_EQ(kennung(a), "-K99");
    EXPECT_EQ(text(3000), "-K99");
    const struct {
        const char* eingabe;
        const char* meldung;
    } abgelehnt[] = {{"-K12", "hat bereits ein anderes Betriebsmittel"}, {"  ", "braucht eine Kennung"}};
    for (const auto& f : abgelehnt) {
        plNachrichtBoxFragenLeeren();
        setzen(3070, f.eingabe);
        befehl(2502);
        EXPECT_EQ(kennung(a), "-K99") << f.eingabe;
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << f.eingabe;
        EXPECT_NE(plNachrichtBoxFragen()[0].text.find(f.meldung), std::string::npos) << plNachrichtBoxFragen()[0].text;
    }
}

}  // namespace
