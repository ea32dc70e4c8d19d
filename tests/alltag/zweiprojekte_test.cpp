// Two customers' projects in one run, as a user works on them: "Nord" is
// built, its layer names renamed, a macro saved and played, its drawings
// exported as PDF and DXF into a folder of its own and as one PDF with
// every row marked, twice, and two devices copied; then "Sued" is made
// from "Neues Projekt", gets devices of its own and the copied ones pasted,
// its device list is evaluated with a Kennungen filter, a terminal placed
// is labelled, and a switch back to Nord with the sheet changed is
// answered Abbrechen. Nothing of Nord is shown or used in Sued (layer
// names, the export's folder, the macro list, the identifiers, the
// labels), and no file is written outside
// the open project and the user's own folders: the shipped data, Nord's
// folder while Sued is open and the working folder are listed before and
// after.
#include <sys/stat.h>

#include "editor/macro.h"
#include "editor/pruefnaht.h"
#include "model/einstell.h"
#include "output/clip.h"
#include "project/dirhist.h"
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung nord{
    "Nord",
    {"02"},
    {{"02", {{"SICHERUNG", 50, 250, "-F1"}, {"TASTER-S", 50, 200, "-S1"}, {"LAMPE", 50, 120, "-H1"}}}},
};
const ImKatalog nordImKatalog{nord};

const Schaltung sued{
    "Sued",
    {"02"},
    {{"02", {{"SICHERUNG", 60, 250, "-F1"}, {"LAMPE", 60, 120, "-H1"}}}},
};

// Every file below a folder with its size and time of change.
std::map<std::string, std::string> bestand(const fs::path& o)
{
    std::map<std::string, std::string> b;
    std::error_code f;
    for (auto it = fs::recursive_directory_iterator(o, f); !f && it != fs::recursive_directory_iterator(); it.increment(f)) {
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0) continue;
        b[fs::relative(it->path(), o).string()] =
            std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return b;
}

// What changed between two listings, one line each.
std::string unterschied(const std::map<std::string, std::string>& vorher, const std::map<std::string, std::string>& nachher)
{
    std::string u;
    for (const auto& [n, w] : nachher) {
        const auto v = vorher.find(n);
        if (v == vorher.end()) u += "neu: " + n + "\n";
        else if (v->second != w) u += "ge\xE4ndert: " + n + "\n";
    }
    for (const auto& [n, w] : vorher)
        if (nachher.count(n) == 0) u += "weg: " + n + "\n";
    return u;
}

class ZweiProjekte : public Alltag {
protected:
    // A further project from "Neues Projekt" in the running program, its
    // sheets made and its devices placed as `bauen` does.
    void weiteresProjekt(const Schaltung& s)
    {
        ModusUmschalten(MODUS_PVW);
        pumpen();
        ausVorlage(s.name);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(fs::equivalent(VerZeiger(1), projekt)) << "the new project is the open one";
        stamm = s.name;
        ids.clear();
        gesetzt.clear();
        for (const char* seite : s.seiten) {
            blattAnlegen(s.name, seite, s.name);
            ASSERT_FALSE(HasFatalFailure());
        }
        for (const Besuch& b : s.besuche) {
            bearbeiten(stamm + "." + b.seite);
            ASSERT_FALSE(HasFatalFailure());
            rahmen();
            setzen(b.seite, b.plaetze);
            ASSERT_FALSE(HasFatalFailure());
            speichern();
        }
    }
    // "Stammdaten › Layer": the names as the dialog shows them; with a
    // name given, layer 4 renamed and OK.
    std::vector<std::string> layerNamen(const char* vier = nullptr)
    {
        ModusUmschalten(MODUS_PVW);
        pumpen();
        EXPECT_TRUE(menueWaehlen(1550));
        pumpen();
        HWND d = wiDlgSuchen("Layer");
        EXPECT_NE(d, 0u);
        if (d == 0) return {};
        if (vier != nullptr) tippen(d, 3040, vier);
        // The dialog pads a name read from the project's file to its field's
        // width: compared without the padding, or a padded "Nord-Kabel"
        // would never equal the name looked for.
        std::vector<std::string> n;
        for (int l = 1; l <= LAYERSUP; ++l) {
            std::string name = feld(d, 3000 + 10 * l);
            name.erase(name.find_last_not_of(' ') + 1);
            n.push_back(name);
        }
        klick(d, vier != nullptr ? 2500 : 2501);
        EXPECT_EQ(wiDlgSuchen("Layer"), 0u) << rahmenLetzteMeldung();
        return n;
    }
    // "Makro › Makro abspielen" on the sheet: the macros listed; with a
    // name, that one chosen and played.
    std::vector<std::string> makros(const char* spielen = nullptr)
    {
        bearbeiten(stamm + ".02");
        EXPECT_TRUE(menueWaehlen(1311));
        pumpen();
        HWND d = wiDlgSuchen("DB1311");
        EXPECT_NE(d, 0u);
        if (d == 0) return {};
        if (const char* z = std::getenv("VELMO_BILDER"))
            plHeadlessPng(d, (std::string(z) + "/Makros-" + stamm + ".png").c_str());
        HWND liste = GetDlgItem(d, 3020);
        std::vector<std::string> n;
        for (int i = 0; i < static_cast<int>(SendMessage(liste, LB_GETCOUNT, 0, 0)); ++i) {
            char t[100] = "";
            SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            n.push_back(t);
            if (spielen != nullptr && n.back() == spielen) rahmenZeileKlicken(liste, i);
        }
        klick(d, spielen != nullptr ? 2500 : 2501);
        EXPECT_EQ(wiDlgSuchen("DB1311"), 0u);
        return n;
    }
    // Every row marked on the project page, Ctrl+E; the dialog (0 when it
    // did not open).
    HWND exportDialog()
    {
        ModusUmschalten(MODUS_PVW);
        pumpen();
        // A click into the list takes the marks away; Ctrl+A marks every row.
        HWND liste = GetDlgItem(rahmenSeite(MODUS_PVW), 3000);
        const POINT p = plHeadlessPunkt(liste, 20, 5);
        plHeadlessZeitVor(1000);
        plHeadlessKlick(p.x, p.y);
        pumpen();
        mit(VK_CONTROL, 'A');
        mit(VK_CONTROL, 'E');
        HWND d = wiDlgSuchen("Export");
        EXPECT_NE(d, 0u);
        return d;
    }
    // The kind chosen in the dialog's format list ("PDF", "DXF").
    static void format(HWND d, const char* wort)
    {
        HWND combo = GetDlgItem(d, 3030);
        for (int i = 0; i < static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0)); ++i) {
            char t[100] = "";
            SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            if (std::strncmp(t, wort, std::strlen(wort)) != 0) continue;
            SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(3030, CBN_SELCHANGE), static_cast<LPARAM>(combo));
            pumpen();
            return;
        }
        ADD_FAILURE() << "no format " << wort;
    }
    // "Betriebsmittelliste" run from its definition dialog with `kennungen`
    // in the first Kennungen field; the boxes it showed.
    std::vector<std::string> gefiltert(const char* kennungen)
    {
        ModusUmschalten(MODUS_AUS);
        pumpen();
        AuswertTitelZeigen("Betriebsmittelliste");
        pumpen();
        plNachrichtBoxFragenLeeren();
        PostMessage(rahmenSeite(MODUS_AUS), WM_COMMAND, 1520, 0);
        pumpen();
        HWND d = wiDlgSuchen("AUSWERTEN");
        EXPECT_NE(d, 0u);
        if (d == 0) return {};
        tippen(d, 3000, kennungen);
        klick(d, 2500);
        if (HWND offen = wiDlgSuchen("AUSWERTEN")) SendMessage(offen, WM_CLOSE, 0, 0);
        pumpen();
        std::vector<std::string> b;
        for (const auto& f : plNachrichtBoxFragen()) b.push_back(f.text);
        plNachrichtBoxFragenLeeren();
        return b;
    }
    // Every row exported as one PDF into `ordner` (the existing file
    // replaced); the pages written and the count the dialog showed.
    std::pair<int, std::string> pdfNach(const fs::path& ordner)
    {
        HWND d = exportDialog();
        if (d == 0) return {-1, ""};
        format(d, "PDF");
        tippen(d, 3010, ordner.c_str());
        const std::string anzahl = feld(d, 3000) + " " + feld(d, 101);
        if (fs::exists(ordner / (stamm + ".pdf"))) plNachrichtBoxAntwort(IDYES);
        klick(d, 2500);
        EXPECT_EQ(wiDlgSuchen("Export"), 0u) << rahmenLetzteMeldung();
        return {pdfSeiten(ordner / (stamm + ".pdf")), anzahl};
    }
};

TEST_F(ZweiProjekte, NothingOfOneReachesTheOther)
{
    bauen(nord);
    ASSERT_FALSE(HasFatalFailure());
    const fs::path a = projekt;
    const fs::path daten = VerZeiger(0);
    ASSERT_FALSE(daten.empty());
    const auto datenVorher = bestand(daten);
    const auto arbeitVorher = bestand(wurzel / "arbeit");

    // Layer 4 renamed in Nord: saved with Nord.
    EXPECT_EQ(layerNamen("Nord-Kabel")[3], "Nord-Kabel");
    EXPECT_NE(lesen(a / "Layer.txt").find("4 Nord-Kabel\r\n"), std::string::npos) << "the project's layer names";

    // A macro saved from the clipboard's text into Nord, and played from
    // the dialog: it draws its two lines to the end.
    bearbeiten(stamm + ".02");
    ASSERT_TRUE(ClipTextSetzen("ZL 20 0\r\nZL 0 20\r\n"));
    ASSERT_TRUE(menueWaehlen(1310));
    pumpen();
    HWND rec = wiDlgSuchen("DB1310");
    ASSERT_NE(rec, 0u);
    EXPECT_EQ(IsDlgButtonChecked(rec, 3020), BST_CHECKED);
    tippen(rec, 3000, "NordMakro");
    klick(rec, 2501);
    EXPECT_EQ(wiDlgSuchen("DB1310"), 0u);
    EXPECT_EQ(lesen(a / "NordMakro.mac"), "ZL 20 0\r\nZL 0 20\r\n") << "the macro kept in the project";
    const size_t vorMakro = objekte().size();
    nach(200, 60);
    const std::vector<std::string> nordMakros = makros("NordMakro");
    EXPECT_NE(std::find(nordMakros.begin(), nordMakros.end(), "NordMakro"), nordMakros.end());
    pumpen();
    EXPECT_EQ(objekte().size(), vorMakro + 2) << "the macro ran to its end: " << rahmenLetzteMeldung();
    speichern();

    // Exports of Nord into a folder of its own: the PDF, then DXF.
    const fs::path ausgabe = a / "Ausgabe";
    const auto [seiten, anzahl] = pdfNach(ausgabe);
    EXPECT_EQ(seiten, 2) << "the cover and the sheet";
    EXPECT_EQ(anzahl, "2 markierte Zeichnungen");
    lesbarPruefen(ausgabe / (stamm + ".pdf"));
    if (HWND d = exportDialog()) {
        format(d, "DXF");
        tippen(d, 3010, ausgabe.c_str());
        klick(d, 2500);
        EXPECT_EQ(wiDlgSuchen("Export"), 0u) << rahmenLetzteMeldung();
    }
    EXPECT_TRUE(fs::exists(ausgabe / "Nord.02.dxf")) << unterschied({}, bestand(ausgabe));
    // Every row marked, the PDF into the project folder twice: the second
    // holds the same pages, not its first copy's behind them.
    const auto erste = pdfNach(a);
    const auto zweite = pdfNach(a);
    EXPECT_EQ(erste.first, 2);
    EXPECT_EQ(zweite.first, erste.first) << "the PDF never appends itself";
    EXPECT_EQ(zweite.second, "2 markierte Zeichnungen") << "Nord.pdf itself is not counted";

    // Two of Nord's devices copied.
    bearbeiten(stamm + ".02");
    for (int id : objekte()) {
        BEF b;
        STT st;
        if (TzObjHolen(id, &b, &st) != 0 || b.code < 80 || b.code > 86) continue;
        for (const Gesetzt& g : gesetzt)
            if ((std::strcmp(g.p.kennung, "-F1") == 0 || std::strcmp(g.p.kennung, "-H1") == 0) && g.p.x == st.x &&
                g.p.y == st.y)
                TzMarkSetzen(id, 1);
    }
    ASSERT_GE(TzMarkAnzahl(), 2);
    // The cursor at -F1: the paste lands relative to it, on the sheet.
    nach(50, 250);
    ASSERT_TRUE(menueWaehlen(1330));
    pumpen();
    speichern();
    auto nordVorher = bestand(a);
    nordVorher.erase("Velmo.lock");  // the open project's lock goes with the switch

    // Sued, made from "Neues Projekt" in the same run.
    weiteresProjekt(sued);
    ASSERT_FALSE(HasFatalFailure());
    const fs::path b = projekt;

    // None of Nord's layer names, macros or folders.
    const std::vector<std::string> layer = layerNamen();
    EXPECT_EQ(std::find(layer.begin(), layer.end(), "Nord-Kabel"), layer.end()) << "Nord's layer name in Sued";
    const std::vector<std::string> suedMakros = makros();
    EXPECT_EQ(std::find(suedMakros.begin(), suedMakros.end(), "NordMakro"), suedMakros.end()) << "Nord's macro in Sued";
    for (const char* art : {"PDF", "DXF"}) {
        HWND d = exportDialog();
        if (d == 0) break;
        format(d, art);
        EXPECT_EQ(fs::path(feld(d, 3010)) / "", b / "") << art << ": Sued's export into Sued";
        if (const char* z = std::getenv("VELMO_BILDER"))
            plHeadlessPng(d, (std::string(z) + "/Export-Sued-" + art + ".png").c_str());
        klick(d, 2501);
    }
    const auto suedPdf = pdfNach(b);
    EXPECT_EQ(suedPdf.first, 2);
    lesbarPruefen(b / (stamm + ".pdf"));

    // Nord's two devices pasted beside Sued's own: Sued holds -F1 and -H1,
    // so they come as -F2 and -H2.
    bearbeiten(stamm + ".02");
    nach(150, 200);
    ASSERT_TRUE(menueWaehlen(1331));
    pumpen();
    const std::string meldung = StatusLetzterText();
    EXPECT_NE(meldung.find("-F1 als -F2"), std::string::npos) << "the paste says what it renumbered: " << meldung;
    speichern();
    std::map<std::string, int> kennungen;
    for (uint32_t id : alleIds()) ++kennungen[kennungVon(id)];
    for (const auto& [k, n] : kennungen) EXPECT_EQ(n, 1) << k << " twice in Sued";
    EXPECT_EQ(kennungen.count("-F2"), 1u) << "the pasted fuse";
    EXPECT_EQ(kennungen.count("-H2"), 1u) << "the pasted lamp";
    const std::vector<std::string> bm = auswerten("Betriebsmittelliste", "Betriebsmittel.txt");
    EXPECT_EQ(bm.size(), 4u) << verbunden(bm);

    // The device list with a Kennungen filter: "-F1" lists Sued's -F1 and
    // nothing else; a filter that finds nothing says so and leaves the
    // last result as it was.
    gefiltert("-F1");
    const std::vector<std::string> nurF1 = zeilenVon(lesen(b / "Betriebsmittel.txt"));
    ASSERT_EQ(nurF1.size(), 1u) << verbunden(nurF1);
    EXPECT_EQ(nurF1[0].rfind("-F1 ", 0), 0u) << nurF1[0];
    const std::string vorLeer = lesen(b / "Betriebsmittel.txt");
    const std::vector<std::string> leer = gefiltert("-S1");  // Nord's switch, not Sued's
    EXPECT_EQ(lesen(b / "Betriebsmittel.txt"), vorLeer) << "nothing found: the last result stays";
    ASSERT_EQ(leer.size(), 1u) << ::testing::PrintToString(leer);
    EXPECT_NE(leer[0].find("keine passenden Eintr\xE4ge"), std::string::npos) << leer[0];
    std::printf("Kennungen -F1: %sKennungen -S1: %s\n", verbunden(nurF1).c_str(), leer[0].c_str());

    // A terminal placed in Sued and labelled: "Bauteile beschriften" names
    // Sued's new strip, offers its number resolved, and its OK replaces no
    // other label; no label of Nord's shows on Sued's sheet.
    bearbeiten(stamm + ".02");
    const std::vector<Text> vorKlemme = texteDerZeichnung();
    nach(200, 110);
    eingabeZeile("ZB KLEMME-NR");
    if (HWND d = wiDlgSuchen("DB1350")) klick(d, 2500);
    pumpen();
    HWND beschriften = wiDlgSuchen("DB1354");
    ASSERT_NE(beschriften, 0u) << rahmenLetzteMeldung();
    char titel[200] = "";
    GetWindowText(beschriften, titel, sizeof titel);
    EXPECT_NE(std::string(titel).find("-X1"), std::string::npos) << titel;
    if (const char* z = std::getenv("VELMO_BILDER"))
        plHeadlessPng(beschriften, (std::string(z) + "/Beschriften-Sued.png").c_str());
    EXPECT_EQ(feld(beschriften, 3000), "1") << "the terminal's number, resolved";
    std::printf("label run: \"%s\" offers \"%s\"\n", titel, feld(beschriften, 3000).c_str());
    klick(beschriften, 2500);
    if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
    pumpen();
    const std::vector<Text> nachKlemme = texteDerZeichnung();
    for (const Text& t : vorKlemme)
        EXPECT_TRUE(std::any_of(nachKlemme.begin(), nachKlemme.end(), [&](const Text& n) {
            return n.x == t.x && n.y == t.y && n.gezeigt == t.gezeigt;
        })) << t.gezeigt << " at " << t.x << "," << t.y << " replaced by the label";
    EXPECT_TRUE(std::any_of(nachKlemme.begin(), nachKlemme.end(), [](const Text& t) { return t.gezeigt == "1"; }))
        << "the terminal's own label";
    for (const Text& t : nachKlemme) {
        EXPECT_EQ(t.gezeigt.find('@'), std::string::npos) << t.gezeigt;
        EXPECT_EQ(t.gezeigt.find("-S1"), std::string::npos) << "Nord's switch on Sued's sheet: " << t.gezeigt;
    }
    speichern();

    // A switch back to Nord from "Letzte Projekte" with the sheet changed,
    // answered Abbrechen: Sued stays open with its change, Nord is not
    // touched.
    eingabeZeile("ZL 20 0");
    ASSERT_TRUE(ZeiIstGeaendert());
    const int mitLinie = TzAnzahl();
    int nordEintrag = 0;
    for (int id = DIRIDBASIS; id < DIRIDBASIS + DIRSUP && nordEintrag == 0; ++id) {
        char pfad[DIRPFADSUP + 1] = "";
        std::error_code f;
        if (DirNachId(id, pfad, sizeof pfad) == 1 && fs::equivalent(pfad, a, f)) nordEintrag = id;
    }
    ASSERT_NE(nordEintrag, 0) << "Nord among the recent projects";
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDCANCEL);
    HauptPost(nordEintrag, 0);
    pumpen();
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    EXPECT_TRUE(fs::equivalent(VerZeiger(1), b)) << "Sued stays open: " << VerZeiger(1);
    EXPECT_EQ(Modus(), MODUS_EDIT);
    EXPECT_TRUE(ZeiIstGeaendert()) << "its change stays";
    EXPECT_EQ(TzAnzahl(), mitLinie);
    plNachrichtBoxFragenLeeren();
    speichern();

    // Nothing written outside the open project and the user's folders.
    const auto datenNachher = bestand(daten), nordNachher = bestand(a), arbeitNachher = bestand(wurzel / "arbeit");
    EXPECT_EQ(unterschied(datenVorher, datenNachher), "") << "the shipped data";
    EXPECT_EQ(unterschied(nordVorher, nordNachher), "") << "Nord's folder while Sued was open";
    EXPECT_EQ(unterschied(arbeitVorher, arbeitNachher), "") << "the working folder";
    std::printf("paste: %s\nshipped data: %zu files before, %zu after; Nord: %zu before Sued, %zu after; "
                "working folder: %zu before, %zu after\n",
                meldung.c_str(), datenVorher.size(), datenNachher.size(), nordVorher.size(), nordNachher.size(),
                arbeitVorher.size(), arbeitNachher.size());
    std::printf("Sued's devices: %s", verbunden(bm).c_str());
}

}  // namespace
}  // namespace alltag
