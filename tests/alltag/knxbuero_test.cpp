// A KNX office floor: the board with RCD, breakers, the KNX power supply
// with choke, IP interface and line coupler, switching, blind, dimming
// actuators and a binary input, the bus line; two offices with the
// actuators' channels at their lights and blinds, push-buttons, a presence
// and a motion detector. Physical addresses and group addresses are typed
// into the texts the definitions name for them; both KNX lists are run
// with their shipped format files.
#include <ctime>

#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

const Schaltung knxbuero{
    "Buero",
    {"02", "03", "04"},
    {
        {"02",
         {{"FI", 40, 240, "-F1"},
          {"LS1", 100, 240, "-F2"},
          {"LS1", 140, 240, "-F3"},
          {"KNX-NT", 200, 240, "-T1"},
          {"KNX-IP", 280, 240, "-K1"},
          {"KNX-LK", 340, 240, "-K2"},
          {"KNX-SA", 40, 160, "-K3", Art::Geraet, "KNX-Schaltaktor 4-fach"},
          {"KNX-JA", 120, 160, "-K4"},
          {"KNX-DA", 200, 160, "-K5"},
          {"KNX-BE", 280, 160, "-K6"},
          {"KNX-BUS", 40, 110, "-W1"}}},
        {"03",
         {{"KNX-KANAL", 40, 230, "-K3", Art::Teil},
          {"LEUCHTE", 40, 170, "-E1"},
          {"KNX-KANAL", 100, 230, "-K3", Art::Teil},
          {"LEUCHTE", 100, 170, "-E2"},
          {"KNX-JKANAL", 160, 230, "-K4", Art::Teil},
          {"M1", 170, 170, "-M1"},
          {"KNX-TASTER", 260, 230, "-S1", Art::Geraet, "KNX-Taster 2-fach"},
          {"KNX-WIPPE", 300, 230, "-S1", Art::Teil},
          {"KNX-WIPPE", 340, 230, "-S1", Art::Teil},
          {"KNX-PM", 260, 170, "-B1"}}},
        {"04",
         {{"KNX-DKANAL", 40, 230, "-K5", Art::Teil},
          {"LEUCHTE", 40, 170, "-E3"},
          {"KNX-JKANAL", 160, 230, "-K4", Art::Teil},
          {"M1", 170, 170, "-M2"},
          {"KNX-TASTER", 260, 230, "-S2"},
          {"KNX-EINGANG", 320, 230, "-K6", Art::Teil},
          {"KNX-BM", 260, 170, "-B2"}}},
    },
};
const ImKatalog knxbueroImKatalog{knxbuero};

// Texts typed into a device (instanz 0) or one of its channels: text 3 the
// physical address, text 4 the function, text 5 the group addresses.
struct Adresse {
    const char* kennung;
    int instanz;
    const char* pa;
    const char* funktion;
    const char* ga;
};
const std::vector<Adresse> adressen = {
    {"-K1", 0, "PA 1.1.250", "", ""},
    {"-K2", 0, "PA 1.1.0", "", ""},
    {"-K3", 0, "PA 1.1.1", "", ""},
    {"-K3", 1, "", "Licht B\xfcro 1 Fenster", "GA 1/0/1 Status 1/4/1"},
    {"-K3", 2, "", "Licht B\xfcro 1 Flur", "GA 1/0/2 Status 1/4/2"},
    {"-K4", 0, "PA 1.1.2", "", ""},
    {"-K4", 1, "", "Jalousie B\xfcro 1", "GA 2/0/1 Stopp 2/1/1"},
    {"-K4", 2, "", "Jalousie B\xfcro 2", "GA 2/0/2 Stopp 2/1/2"},
    {"-K5", 0, "PA 1.1.3", "", ""},
    {"-K5", 1, "", "Licht B\xfcro 2", "GA 1/0/10 Dimmen 1/1/3"},
    {"-K6", 0, "PA 1.1.4", "", ""},
    {"-K6", 1, "", "Fenster B\xfcro 2", "GA 3/0/1"},
    {"-S1", 0, "PA 1.1.10", "", ""},
    {"-S1", 1, "", "Licht B\xfcro 1", "GA 1/0/1 1/0/2"},
    {"-S1", 2, "", "Jalousie B\xfcro 1", "GA 2/0/1 Stopp 2/1/1"},
    {"-S2", 0, "PA 1.1.11", "Licht B\xfcro 2", "GA 1/0/10 Dimmen 1/1/3"},
    {"-B1", 0, "PA 1.1.12", "Licht B\xfcro 1", "GA 1/0/1"},
    {"-B2", 0, "PA 1.1.13", "Licht B\xfcro 2", "GA 1/0/10"},
};

class KnxBuero : public Alltag {
protected:
    // On the Betriebsmittel page: the device's row, then the row of the
    // device itself ("·") or of its placed channel `instanz`, "Texte".
    void texteGeben()
    {
        ModusUmschalten(MODUS_BML);
        pumpen();
        HWND seite = BmlFenster();
        ASSERT_NE(seite, 0u);
        rahmenKlicken(seite, 3120);
        for (const Adresse& a : adressen) {
            SCOPED_TRACE(std::string(a.kennung) + "/" + std::to_string(a.instanz));
            BmlGeheZu(ids.at(a.kennung));
            pumpen();
            HWND liste = GetDlgItem(seite, 3200);
            int zeile = -1, gesetzt = 0;
            std::string zeilen;
            for (int i = 0; i < static_cast<int>(SendMessage(liste, LB_GETCOUNT, 0, 0)) && zeile < 0; ++i) {
                char r[300] = "";
                SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r));
                zeilen += std::string(r) + "\n";
                std::istringstream w(r);
                std::vector<std::string> wort;
                for (std::string x; w >> x;) wort.push_back(x);
                // a channel's row ends with the path where it lies
                const bool kanal = r[0] == 'a' && !wort.empty() && wort.back().find('-') != std::string::npos &&
                                   std::isdigit(static_cast<unsigned char>(wort.back()[0]));
                if (a.instanz == 0 ? i == 0 : kanal && ++gesetzt == a.instanz) zeile = i;
            }
            ASSERT_GE(zeile, 0) << "the row in\n" << zeilen;
            rahmenZeileKlicken(liste, zeile);
            rahmenKlicken(seite, 2510);
            pumpen();
            HWND d = wiDlgSuchen("DB1357");
            ASSERT_NE(d, 0u);
            if (*a.pa) tippen(d, 3020, a.pa);
            if (*a.funktion) tippen(d, 3030, a.funktion);
            if (*a.ga) tippen(d, 3040, a.ga);
            klick(d, 2500);
            ASSERT_EQ(wiDlgSuchen("DB1357"), 0u);
        }
        ModusUmschalten(MODUS_EDIT);
        pumpen();
        speichern();
    }
};

std::string heute()
{
    const std::time_t t = std::time(nullptr);
    char s[16];
    std::strftime(s, sizeof s, "%d.%m.%Y", std::localtime(&t));
    return s;
}

TEST_F(KnxBuero, FromANewProjectToBothKnxLists)
{
    bauen(knxbuero);
    ASSERT_FALSE(HasFatalFailure());
    texteGeben();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> kopf = {
        "KNX-Inbetriebnahmeliste Projekt Buero, Stand " + heute(),
        "Ger\xe4t: Kennung / Bezeichnung / Typ / physikalische Adresse",
        "Kanal: Funktion / Gruppenadressen / Blatt-Pfad",
    };
    std::vector<std::string> soll = kopf;
    for (const char* z : {
             "Blatt 3",
             "-B1  KNX-Pr\xe4" "senzmelder  Pr\xe4" "senzmelder Decke 360\xb0" "  PA 1.1.12",
             "  Licht B\xfc" "ro 1  GA 1/0/1  3-7",
             "Blatt 4",
             "-B2  KNX-Bewegungsmelder  Bewegungsmelder Wand 180\xb0" "  PA 1.1.13",
             "  Licht B\xfc" "ro 2  GA 1/0/10  4-7",
             "Blatt 2",
             "-K1  KNX-IP-Schnittstelle  IP-Schnittstelle REG  PA 1.1.250",
             "      2-7",
             "-K2  KNX-Linienkoppler  Linien-/Bereichskoppler REG  PA 1.1.0",
             "      2-9",
             "Blatt 3",
             "-K3  KNX-Schaltaktor 4-fach  Schaltaktor REG 4 x 16 A  PA 1.1.1",
             "  Licht B\xfc" "ro 1 Fenster  GA 1/0/1 Status 1/4/1  3-1",
             "  Licht B\xfc" "ro 1 Flur  GA 1/0/2 Status 1/4/2  3-3",
             "-K4  KNX-Jalousieaktor 4-fach  Jalousieaktor REG 4 x 230 V  PA 1.1.2",
             "  Jalousie B\xfc" "ro 1  GA 2/0/1 Stopp 2/1/1  3-4",
             "Blatt 4",
             "  Jalousie B\xfc" "ro 2  GA 2/0/2 Stopp 2/1/2  4-4",
             "-K5  KNX-Dimmaktor 4-fach  Universal-Dimmaktor REG 4 x 250 W  PA 1.1.3",
             "  Licht B\xfc" "ro 2  GA 1/0/10 Dimmen 1/1/3  4-1",
             "-K6  KNX-Bin\xe4" "reingang 4-fach  Bin\xe4" "reingang REG 4 x 230 V  PA 1.1.4",
             "  Fenster B\xfc" "ro 2  GA 3/0/1  4-8",
             "Blatt 3",
             "-S1  KNX-Taster 2-fach  Tastsensor 2-fach  PA 1.1.10",
             "  Licht B\xfc" "ro 1  GA 1/0/1 1/0/2  3-8",
             "  Jalousie B\xfc" "ro 1  GA 2/0/1 Stopp 2/1/1  3-9",
             "Blatt 4",
             "-S2  KNX-Taster 1-fach  Tastsensor 1-fach  PA 1.1.11",
             "  Licht B\xfc" "ro 2  GA 1/0/10 Dimmen 1/1/3  4-7",
             "Blatt 2",
             "-T1  KNX-Spannungsversorgung  640 mA mit Drossel  ",
             "      2-5",
             "-W1  KNX-Busleitung  J-Y(St)Y 2x2x0,8  Linie ?.?",
             "      2-1",
             "Ende der Liste",
         })
        soll.push_back(z);
    // The second list is for commissioning: one line per channel (a device
    // without channels by itself), its group addresses in front, then its
    // function, the device with its physical address and where it lies.
    std::vector<std::string> gruppen = {
        "KNX-Gruppenadressen Projekt Buero, Stand " + heute(),
        "Gruppenadressen / Funktion / Kennung / Ger\xe4t / physikalische Adresse / Blatt-Pfad",
    };
    // In the order of the group addresses, numbers by value (1/0/2 before
    // 1/0/10); channels without one after them; ties by identifier.
    for (const char* z : {
             "GA 1/0/1  Licht B\xfc" "ro 1  -B1  KNX-Pr\xe4" "senzmelder  PA 1.1.12  3-7",
             "GA 1/0/1 1/0/2  Licht B\xfc" "ro 1  -S1  KNX-Taster 2-fach  PA 1.1.10  3-8",
             "GA 1/0/1 Status 1/4/1  Licht B\xfc" "ro 1 Fenster  -K3  KNX-Schaltaktor 4-fach  PA 1.1.1  3-1",
             "GA 1/0/2 Status 1/4/2  Licht B\xfc" "ro 1 Flur  -K3  KNX-Schaltaktor 4-fach  PA 1.1.1  3-3",
             "GA 1/0/10  Licht B\xfc" "ro 2  -B2  KNX-Bewegungsmelder  PA 1.1.13  4-7",
             "GA 1/0/10 Dimmen 1/1/3  Licht B\xfc" "ro 2  -K5  KNX-Dimmaktor 4-fach  PA 1.1.3  4-1",
             "GA 1/0/10 Dimmen 1/1/3  Licht B\xfc" "ro 2  -S2  KNX-Taster 1-fach  PA 1.1.11  4-7",
             "GA 2/0/1 Stopp 2/1/1  Jalousie B\xfc" "ro 1  -K4  KNX-Jalousieaktor 4-fach  PA 1.1.2  3-4",
             "GA 2/0/1 Stopp 2/1/1  Jalousie B\xfc" "ro 1  -S1  KNX-Taster 2-fach  PA 1.1.10  3-9",
             "GA 2/0/2 Stopp 2/1/2  Jalousie B\xfc" "ro 2  -K4  KNX-Jalousieaktor 4-fach  PA 1.1.2  4-4",
             "GA 3/0/1  Fenster B\xfc" "ro 2  -K6  KNX-Bin\xe4" "reingang 4-fach  PA 1.1.4  4-8",
             "    -K1  KNX-IP-Schnittstelle  PA 1.1.250  2-7",
             "    -K2  KNX-Linienkoppler  PA 1.1.0  2-9",
             "    -T1  KNX-Spannungsversorgung    2-5",
             "    -W1  KNX-Busleitung  Linie ?.?  2-1",
             "Ende der Liste",
         })
        gruppen.push_back(z);
    const std::vector<std::string> knx = auswerten("KNX-Auswertung", "Knx.txt");
    const std::vector<std::string> bm = auswerten("KNX-Betriebsmittel", "KnxBm.txt");
    EXPECT_EQ(verbunden(knx), verbunden(soll));
    EXPECT_EQ(verbunden(bm), verbunden(gruppen));
    pruefen(knxbuero);

    // Each device's identifier and text 1 read as the breakers' beside the
    // board: across the sheet, right-aligned left of the symbol, the text
    // whole in its lines (compared without the hyphens of its breaks); its
    // physical address stays turned below the symbol, apart from them.
    struct Geraet {
        int seite;
        double x, y;
        const char* quer;     // identifier and text 1, as read
        const char* gedreht;  // the physical address
    };
    const std::vector<Geraet> geraete = {
        {2, 200, 240, "T1KNXSpannungsversorgung", ""},
        {2, 280, 240, "K1KNXIPSchnittstelle", "PA1.1.250"},
        {2, 340, 240, "K2KNXLinienkoppler", "PA1.1.0"},
        {2, 40, 160, "K3KNXSchaltaktor4fach", "PA1.1.1"},
        {2, 120, 160, "K4KNXJalousieaktor4fach", "PA1.1.2"},
        {2, 200, 160, "K5KNXDimmaktor4fach", "PA1.1.3"},
        {2, 280, 160, "K6KNXBin\xc3\xa4reingang4fach", "PA1.1.4"},
        {3, 260, 230, "S1KNXTaster2fach", "PA1.1.10"},
        {3, 260, 170, "B1KNXPr\xc3\xa4senzmelder", "PA1.1.12"},
        {4, 260, 230, "S2KNXTaster1fach", "PA1.1.11"},
        {4, 260, 170, "B2KNXBewegungsmelder", "PA1.1.13"},
    };
    const fs::path pdf = projekt / (stamm + ".pdf");
    std::map<int, lesbar::Seite> seiten;
    for (const Geraet& g : geraete) {
        SCOPED_TRACE(g.quer);
        if (seiten.count(g.seite) == 0) {
            const std::string n = std::to_string(g.seite);
            const auto s = lesbar::seitenLesen(
                lesbar::ausgabe("pdftotext -bbox-layout -enc UTF-8 -f " + n + " -l " + n + " '" + pdf.string() +
                                "' - 2>/dev/null"),
                false);
            ASSERT_EQ(s.size(), 1u);
            seiten[g.seite] = s[0];
        }
        const lesbar::Seite& seite = seiten[g.seite];
        const double mm = 420.0 / seite.breite;
        std::vector<std::tuple<double, double, std::string>> quer, gedreht;
        for (const lesbar::Wort& w : seite.woerter) {
            const double x0 = w.x0 * mm, x1 = w.x1 * mm, y = 297.0 - (w.y0 + w.y1) / 2 * mm;
            // what stands in the symbol or right of it is not the device's text
            if (x1 < g.x - 40 || x0 > g.x - 2.5 || y < g.y - 45 || y > g.y + 3) continue;
            if (w.gedreht) {
                gedreht.emplace_back(std::round(x0 * 2) / 2, y, w.text);
            } else {
                EXPECT_LT(x1, g.x - 5) << w.text;
                quer.emplace_back(std::round(-y * 2) / 2, x0, w.text);
            }
        }
        std::sort(quer.begin(), quer.end());
        std::sort(gedreht.begin(), gedreht.end());
        std::string gelesen, adresse;
        for (const auto& [y, x, t] : quer) gelesen += t;
        for (const auto& [x, y, t] : gedreht) adresse += t;
        std::erase(gelesen, '-');
        EXPECT_EQ(gelesen, g.quer);
        EXPECT_EQ(adresse, g.gedreht);
    }
}

}  // namespace
}  // namespace alltag
