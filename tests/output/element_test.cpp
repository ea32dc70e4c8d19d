// Tests of the element renderer (output/element): one table of records run
// through a recording device (geometry, order, pens, texts and pictures),
// the layer flags, the background drawing, and the screen copy drawing
// through the GDI layer onto a bitmap target.
#include "output/element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/konfhaken.h"
#include "config/pruefnaht.h"
#include "model/befehl.h"
#include "model/einstell.h"
#include "model/stndtext.h"
#include "model/zustand.h"
#include "output/gdi.h"
#include "output/pruefnaht.h"
#include "output/schrift.h"
#include "output/bilder.h"
#include "tests/output/gdigold.h"
#include "tests/platform/bildpruef.h"
#include "tests/output/stiltest.h"

namespace {

// ---- the recording device ----

struct Protokoll {
    std::vector<std::string> aufrufe;
    int stiftAntwort = 1;
    int zuKlein = 0;
};

std::string zahl(double v)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
    return t;
}

std::string zahlen(std::initializer_list<double> v)
{
    std::string s;
    for (double d : v) s += (s.empty() ? "" : " ") + zahl(d);
    return s;
}

Protokoll& P(void* b) { return *static_cast<Protokoll*>(b); }

ELEMGERAET aufnahme(Protokoll* p)
{
    ELEMGERAET g{};
    g.benutzer = p;
    g.stift = [](void* b, int stil, const STT*) {
        P(b).aufrufe.push_back("stift " + std::to_string(stil));
        return P(b).stiftAntwort;
    };
    g.linie = [](void* b, double x1, double y1, double x2, double y2) {
        P(b).aufrufe.push_back("linie " + zahlen({x1, y1, x2, y2}));
    };
    g.rechteck = [](void* b, double x1, double y1, double x2, double y2, int f) {
        P(b).aufrufe.push_back("rechteck " + zahlen({x1, y1, x2, y2}) + " " + std::to_string(f));
    };
    g.polygon = [](void* b, const double* p, int n, int f) {
        std::string s = "polygon " + std::to_string(n) + " " + std::to_string(f);
        for (int i = 0; i < n; ++i) s += " " + zahl(p[2 * i]) + "," + zahl(p[2 * i + 1]);
        P(b).aufrufe.push_back(s);
    };
    g.ellipse = [](void* b, double x1, double y1, double x2, double y2, int f) {
        P(b).aufrufe.push_back("ellipse " + zahlen({x1, y1, x2, y2}) + " " + std::to_string(f));
    };
    g.ellipseGedreht = [](void* b, double cx, double cy, double rx, double ry, int t, int f) {
        P(b).aufrufe.push_back("gedreht " + zahlen({cx, cy, rx, ry}) + " " + std::to_string(t) + " " +
                               std::to_string(f));
    };
    g.bogen = [](void* b, double cx, double cy, double rx, double ry, int t, int m, int a0, int a1) {
        P(b).aufrufe.push_back("bogen " + zahlen({cx, cy, rx, ry}) + " " + std::to_string(t) + " " +
                               std::to_string(m) + " " + std::to_string(a0) + " " + std::to_string(a1));
    };
    g.schrift = [](void* b, int font, int w, double h, double f) {
        P(b).aufrufe.push_back("schrift " + std::to_string(font) + " " + std::to_string(w) + " " + zahlen({h, f}));
    };
    g.zuKlein = [](void* b) { return P(b).zuKlein; };
    g.textZeile = [](void* b, double x, double y, const char* t, int std) {
        P(b).aufrufe.push_back("zeile " + zahlen({x, y}) + " '" + t + "' " + std::to_string(std));
    };
    g.bild = [](void* b, double x1, double y1, double x2, double y2, int t, const char* datei) {
        P(b).aufrufe.push_back("bild " + zahlen({x1, y1, x2, y2}) + " " + std::to_string(t) + " " + datei);
        return 0;
    };
    return g;
}

BEF bef(int code, std::initializer_list<int> i, std::initializer_list<double> d, const char* text = "", int sub = 0)
{
    BEF b{};
    b.code = static_cast<uint8_t>(code);
    b.sub = static_cast<uint8_t>(sub);
    int k = 0;
    for (int v : i) b.iarg[k++] = v;
    k = 0;
    for (double v : d) b.darg[k++] = v;
    std::snprintf(b.text, sizeof b.text, "%s", text);
    return b;
}

STT zustand()
{
    STT s{};
    s.mass = s.msm = s.msf = 1;
    s.layer = 1;
    s.x = 10;
    s.y = 20;
    s.st = 3;
    s.sa = 7;
    s.sl = 4;
    s.tg = 5;
    s.tv = 1;
    s.th = 1;
    return s;
}

struct Element : ::testing::Test {
    StOrdner ordner;
    std::string texte;
    void SetUp() override
    {
        // A standard-text file with a two-line and a three-line block.
        texte = (ordner.projekt / "STD.TXT").string();
        stSchreiben(texte,
                    "KOPF  Zeile eins\n"
                    "      Zeile zwei\n"
                    "DREI  a\n"
                    "      bb\n"
                    "      ccc\n");
    }
    void TearDown() override { StndTextWaehlen(nullptr); }
};

// ---- the table ---------------------------------------------------------------------------------

// The library folder of the picture cases (a readable picture in each).
std::string& bibOrdner()
{
    static std::string o;
    return o;
}

// A text with a room fitted by a device that measures as the print does and
// by ones that measure in whole pixels (2.7 per millimetre as the editor at
// its first zoom, and others where a narrowing by the excess moves the text
// by less than a pixel): a text that fits narrowed stays whole in one line
// on all; a longer one goes on in the lines its room gives, each within
// the room, broken at a blank, after a hyphen, or inside a word too long
// for a line (marked with a hyphen); only what these lines cannot hold is
// cut, with a "." mark, at the same letter on all.
TEST(ElemRaum, ATextTooLongForItsRoomGoesOnInTheLinesItGivesAndOnlyTheRestIsCut)
{
    const auto geraet = [](double proMm) {
        return [proMm](const char* z, double tv, double* w, double* h) {
            const double modell = static_cast<double>(std::strlen(z)) * 2.0 * tv;
            *w = proMm > 0 ? std::floor(modell * proMm) / proMm : modell;
            *h = 2.0;
        };
    };
    const std::string lang = "Leitungsschutzschalter B16 Kueche Arbeitsplatte links und rechts";
    const struct {
        std::string text;
        double raum;
        int erlaubt;                    // lines the room gives
        std::vector<std::string> soll;  // as the print shows it (empty: not checked line by line)
        size_t zeilen;
        bool ganz;  // every letter shown
    } faelle[] = {
        {"2-2", 5.5, 1, {"2-2"}, 1, true},
        {"Taster", 11.0, 3, {"Taster"}, 1, true},
        {"Sicherung", 14.0, 1, {"Sicherung"}, 1, true},
        {"Motorschutzschalter", 14.0, 1, {"Motorschu."}, 1, false},
        {"-Q2", 10.0, 3, {"-Q2"}, 1, true},
        {"Motorschutzschalter 4 kW", 30.0, 3, {"Motorschutzschalter", "4 kW"}, 2, true},
        {"NYM-J 5x2,5 Kueche Herd", 20.0, 2, {"NYM-J 5x2,5", "Kueche Herd"}, 2, true},
        {"NYM-J 5x2,5 Kueche Herd", 9.5, 3, {"NYM-J", "5x2,5", "Kueche."}, 3, false},
        {"NYM-J 5x2,5 Kueche Herd", 9.5, 2, {"NYM-J", "5x2,5."}, 2, false},
        {"Fehlerstromschutzschalter", 20.0, 3, {}, 2, true},
        {lang, 14.0, 3, {}, 3, false},
        // A word broken between its syllables, a slash kept with the word
        // before it, no line begun by what follows a lone sign's hyphen.
        {"Fehlerstromschutzschalter Typ A", 14.0, 5, {"Fehler-", "strom-", "schutz-", "schalter", "Typ A"}, 5, true},
        {"RCD 40 A / 30 mA 4-polig", 14.0, 5, {"RCD 40", "A / 30 mA", "4-polig"}, 3, true},
        {"Leitungsschutzschalter", 14.0, 3, {"Leitungs-", "schutz-", "schalter"}, 3, true},
        // Where the syllables would take more lines than the room gives, the
        // word is broken where the room ends and stays whole; a cut one
        // shows as many letters as the lines hold.
        {"Leitungsschutzschalter", 11.0, 3, {"Leitung-", "sschutz-", "schalter"}, 3, true},
        {"Leitungsschutzschalter B16", 11.0, 3, {"Leitung-", "sschutz-", "schalte."}, 3, false},
    };
    for (const double proMm : {0.0, 2.7, 3.1, 3.708, 4.4, 7.9}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.text + " in " + std::to_string(f.raum) + " at " + std::to_string(proMm) + " px/mm");
            StndTextSetzen(f.text.c_str());
            const double tv = ElemRaumEinpassen(f.raum, 1.0, geraet(proMm), f.erlaubt);
            std::vector<std::string> zeilen;
            std::string zusammen;
            bool angehaengt = true;  // the next line goes on without a blank
            for (int i = 0; i < StndTextAnzahl(); ++i) {
                std::string z = StndTextZeile(i);
                zeilen.push_back(z);
                double w = 0, h = 0;
                geraet(proMm)(z.c_str(), tv, &w, &h);
                EXPECT_LE(w, f.raum) << z;
                if (!angehaengt) zusammen += ' ';
                // a lone slash had a blank after it
                angehaengt = z.back() == '-' || (z.back() == '/' && !(z.size() > 1 && z[z.size() - 2] == ' '));
                // the hyphen that marks a word broken between two letters
                if (i + 1 < StndTextAnzahl() && z.size() > 1 && z.back() == '-' && std::isalpha(z[z.size() - 2]) &&
                    std::isalpha(static_cast<unsigned char>(StndTextZeile(i + 1)[0])))
                    z.pop_back();
                zusammen += z;
            }
            EXPECT_GE(tv, ELEMRAUMTV);
            EXPECT_EQ(zeilen.size(), f.zeilen);
            if (f.ganz) {
                EXPECT_EQ(zusammen, f.text);
            } else {
                EXPECT_EQ(zusammen.back(), '.') << zusammen;
            }
            if (!f.soll.empty() && (proMm == 0 || !f.ganz)) {
                EXPECT_EQ(zeilen, f.soll);
            }
        }
    }
}

TEST_F(Element, RecordsThroughTheMembers)
{
    const std::string ecke = std::string(VELMO_TEST_DATA) + "/output/bilder/ecke.png";
    const std::string projektBild = (ordner.projekt / "bild.png").string();
    // Short: the state holds 20 characters of the library's name.
    bibOrdner() = "/tmp/b" + std::to_string(getpid());
    std::filesystem::create_directories(bibOrdner());
    std::filesystem::copy_file(ecke, projektBild);
    std::filesystem::copy_file(ecke, bibOrdner() + "/teil.png");
    struct Fall {
        const char* was;
        BEF b;
        void (*zustand)(STT*);
        int zuKlein;
        int gezeichnet;
        std::vector<std::string> soll;
    };
    const std::vector<Fall> faelle = {
        {"ZL turned by the direction", bef(40, {}, {10, 0}), [](STT* s) { s->richtung = 900; }, 0, 1,
         {"stift 3", "linie 10.00 20.00 10.00 30.00"}},
        {"RTK at 45 degrees: a polygon by its corners", bef(68, {0, 450}, {10, 4}), nullptr, 0, 1,
         {"stift 3", "polygon 4 0 10.00,20.00 17.07,27.07 14.24,29.90 7.17,22.83"}},
        {"RTK at 90 degrees: the turned box", bef(68, {1, 900}, {10, 4}), nullptr, 0, 1,
         {"stift 3", "rechteck 10.00 20.00 6.00 30.00 1"}},
        {"BOG at direction 0 from angle 0: centre rx to the left", bef(65, {0, 900, 1}, {5, 3}, "", 7), nullptr, 0, 1,
         {"stift 7", "bogen 5.00 20.00 5.00 3.00 0 1 0 900"}},
        {"TKR about the position, scaled", bef(64, {100, 200}, {5, 3}), [](STT* s) { s->mass = 2; }, 0, 1,
         {"stift 3", "bogen 10.00 20.00 10.00 6.00 0 0 100 200"}},
        {"KRE at 90 degrees: the turned box", bef(67, {1, 900}, {6, 3}), nullptr, 0, 1,
         {"stift 3", "ellipse 13.00 14.00 7.00 26.00 1"}},
        {"KRE at 30 degrees: a turned ellipse", bef(67, {0, 300}, {6, 3}), nullptr, 0, 1,
         {"stift 3", "gedreht 10.00 20.00 6.00 3.00 300 0"}},
        {"PKT with its point size", bef(62, {}, {}, "", 0), nullptr, 0, 1,
         {"stift 3", "ellipse 9.50 19.50 10.50 20.50 1"}},
        {"DRE filled", bef(63, {1}, {4, 3}), nullptr, 0, 1, {"stift 3", "polygon 3 1 10.00,20.00 7.00,18.00 7.00,22.00"}},
        {"TSM: a block and the words after '@' on its first line", bef(55, {}, {}, "KOPF@ mehr Worte"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "zeile -42.50 20.00 'Zeile eins mehr Worte' 1",
          "zeile -42.50 10.00 'Zeile zwei' 1"}},
        {"TSZ: three centred lines, the block's centre on the position", bef(57, {}, {}, "DREI"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "zeile 2.50 27.50 'a' 1", "zeile 2.50 17.50 'bb' 1",
          "zeile 2.50 7.50 'ccc' 1"}},
        {"TFZ: one centred line at scale 2, height centred", bef(53, {}, {}, "Ab"), [](STT* s) { s->mass = 2; }, 0, 1,
         {"stift 3", "schrift 0 0 10.00 1.00", "zeile 0.00 15.00 'Ab' 0"}},
        {"TFE turned with the text angle", bef(52, {}, {}, "Ab\x02\x03|x\x04zz"), [](STT* s) { s->tr = 900; }, 0, 1,
         {"stift 3", "schrift 0 900 5.00 1.00", "zeile 10.00 0.00 'Ab|x' 0"}},
        {"a text too small to read: its outline", bef(50, {}, {}, "Ab"), nullptr, 1, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "polygon 4 0 10.00,25.00 10.00,20.00 20.00,20.00 20.00,25.00"}},
        {"a placeholder text is not drawn", bef(50, {}, {}, "@Q123"), nullptr, 0, 1, {"stift 3"}},
        // The room a symbol gives a text (5 wide a letter here): drawn as it
        // is within it, narrower, then shortened with a mark.
        {"a text within its room", bef(50, {}, {}, "Abc\x04~20"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "schrift 0 0 5.00 1.00", "zeile 10.00 20.00 'Abc' 0"}},
        {"a text drawn narrower into its room", bef(50, {}, {}, "Abcde\x04~20"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "schrift 0 0 5.00 0.80", "schrift 0 0 5.00 0.80",
          "zeile 10.00 20.00 'Abcde' 0"}},
        {"a text shortened with a mark, right-aligned at its end", bef(52, {}, {}, "Abcdefgh\x04~20"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "schrift 0 0 5.00 0.65", "schrift 0 0 5.00 0.65",
          "schrift 0 0 5.00 0.65", "schrift 0 0 5.00 0.65", "schrift 0 0 5.00 0.65", "zeile -9.50 20.00 'Abcde.' 0"}},
        {"a reference's room is never shown", bef(50, {}, {}, "@@A~20"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "schrift 0 0 5.00 1.00", "zeile 10.00 20.00 '@A' 0"}},
        {"a user's text ending in ~5 is drawn as typed", bef(50, {}, {}, "Ab~5"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "zeile 10.00 20.00 'Ab~5' 0"}},
        {"an attribute text without its marker and kind letter, variables as they stand",
         bef(50, {}, {}, "\x01LIP65 @N"), nullptr, 0, 1,
         {"stift 3", "schrift 0 0 5.00 1.00", "zeile 10.00 20.00 'IP65 @N' 0"}},
        {"an attribute text of the marker alone is not drawn", bef(50, {}, {}, "\x01L"), nullptr, 0, 1, {"stift 3"}},
        {"GRF from the library's folder", bef(69, {1, 900}, {20, 10}, "teil.png"),
         [](STT* s) { std::snprintf(s->bd, sizeof s->bd, "%s/L.bib", bibOrdner().c_str()); }, 0, 1,
         {"bild 10.00 20.00 0.00 40.00 900 " + bibOrdner() + "/teil.png"}},
        {"GRF from the project, not turned at 45 degrees", bef(69, {0, 450}, {20, 10}, "bild.png"), nullptr, 0, 1,
         {"bild 10.00 20.00 30.00 30.00 450 " + projektBild}},
        {"code 16 is not an element", bef(16, {0, 1}, {}), nullptr, 0, 0, {}},
        {"code 70 is outside the switch", bef(70, {}, {}), nullptr, 0, 0, {}},
        {"state pen 0 selects entry 0", bef(40, {}, {1, 1}), [](STT* s) { s->st = 0; }, 0, 1,
         {"stift 1", "linie 10.00 20.00 11.00 21.00"}},
        {"state pen 250 selects entry 98", bef(40, {}, {1, 1}), [](STT* s) { s->st = 250; }, 0, 1,
         {"stift 99", "linie 10.00 20.00 11.00 21.00"}},
    };
    for (const Fall& f : faelle) {
        Protokoll p;
        p.zuKlein = f.zuKlein;
        ELEMGERAET g = aufnahme(&p);
        STT s = zustand();
        std::snprintf(s.td, sizeof s.td, "%s", texte.c_str());
        if (f.zustand) f.zustand(&s);
        EXPECT_EQ(ElemZeichnen(&g, &f.b, &s), f.gezeichnet) << f.was;
        EXPECT_EQ(p.aufrufe, f.soll) << f.was;
    }
    std::filesystem::remove_all(bibOrdner());
}

// The CRC of a PNG chunk (type and data).
uint32_t pngCrc(const std::string& t)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : t) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

std::string be32(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG header of a picture of breite x hoehe pixels (no image data).
std::string pngKopf(uint32_t breite, uint32_t hoehe)
{
    const std::string ihdr = "IHDR" + be32(breite) + be32(hoehe) + std::string("\x01\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(pngCrc(ihdr)) + be32(0) + "IEND" +
           be32(pngCrc("IEND"));
}

// A picture that cannot be drawn (other bytes as WMF, a PNG larger than a
// picture may be, a kind no device draws) stands where the picture would, as a
// frame in the element's pen with the file's name inside; the device gets
// no picture. Said once after the draw, each with its reason, and not again
// for the same files.
TEST_F(Element, APictureThatCannotBeDrawnStandsAsAFrameWithItsName)
{
    std::string fremd;
    for (int i = 0; i < 600; ++i) fremd += static_cast<char>((i * 131 + 7) & 0xFF);
    stSchreiben((ordner.projekt / "plan.wmf").string(), fremd);
    stSchreiben((ordner.projekt / "gross.png").string(), pngKopf(40000, 40000));
    stSchreiben((ordner.projekt / "x.gif").string(), "GIF89a");
    std::vector<std::string> gesagt;
    static std::vector<std::string>* ziel = nullptr;
    ziel = &gesagt;
    KonfHaken h = konfHaken();
    h.warnung = [](const char* t) { ziel->push_back(t); };
    konfHakenSetzen(h);
    const struct {
        const char* datei;
        const char* grund;
    } faelle[] = {{"plan.wmf", "kein lesbares WMF-Bild"},
                  {"gross.png", "zu gro\xDF: 40000 x 40000 Bildpunkte"},
                  {"x.gif", "Bildart .gif unbekannt"}};
    for (int mal = 0; mal < 2; ++mal) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.datei);
            Protokoll p;
            ELEMGERAET g = aufnahme(&p);
            STT s = zustand();
            const BEF b = bef(69, {0, 0}, {20, 12}, f.datei);
            EXPECT_EQ(ElemZeichnen(&g, &b, &s), 1);
            EXPECT_EQ(p.aufrufe, (std::vector<std::string>{"stift 3", "rechteck 10.00 20.00 30.00 32.00 0",
                                                           "schrift 0 0 3.00 1.00",
                                                           "zeile 11.50 21.50 '" + std::string(f.datei) + "' 0"}));
        }
        BildMeldungenSagen();
    }
    ASSERT_EQ(gesagt.size(), 1u);
    for (const auto& f : faelle)
        EXPECT_NE(gesagt[0].find("\n" + (ordner.projekt / f.datei).string() + ": " + f.grund), std::string::npos)
            << gesagt[0];
    konfHakenZuruecksetzen();
}

TEST_F(Element, APenAnsweringZeroSkipsTheElement)
{
    for (const BEF& b : {bef(40, {}, {1, 1}), bef(68, {0, 0}, {1, 1}), bef(50, {}, {}, "Text"), bef(62, {}, {})}) {
        Protokoll p;
        p.stiftAntwort = 0;
        ELEMGERAET g = aufnahme(&p);
        STT s = zustand();
        ElemZeichnen(&g, &b, &s);
        ASSERT_EQ(p.aufrufe.size(), 1u) << int(b.code);
        EXPECT_EQ(p.aufrufe[0].rfind("stift", 0), 0u);
    }
    // The text-suppressed flag holds texts back until cleared.
    Protokoll p;
    ELEMGERAET g = aufnahme(&p);
    STT s = zustand();
    ElemTextAus(&g, 1);
    BEF t = bef(50, {}, {}, "Text");
    ElemZeichnen(&g, &t, &s);
    EXPECT_TRUE(p.aufrufe.empty());
    // A device that hides attribute texts draws the others.
    Protokoll q;
    ELEMGERAET h = aufnahme(&q);
    h.attributAus = 1;
    BEF attribut = bef(50, {}, {}, "\x01LNotlicht");
    ElemZeichnen(&h, &attribut, &s);
    EXPECT_EQ(q.aufrufe, std::vector<std::string>{"stift 3"});
    ElemZeichnen(&h, &t, &s);
    ASSERT_EQ(q.aufrufe.size(), 4u);
    EXPECT_NE(q.aufrufe.back().find("'Text'"), std::string::npos) << q.aufrufe.back();
}

TEST_F(Element, PlacementAppliesToEveryCoordinate)
{
    JusTrafo jus{};
    jus.drehung = 1;  // a quarter turn
    jus.x = 100;
    jus.mass = 2;
    Protokoll p;
    ELEMGERAET g = aufnahme(&p);
    g.platzierung = ELEM_PLATZ_JUS;
    g.jus = &jus;
    STT s = zustand();
    BEF b = bef(64, {0, 900}, {5, 3});
    ElemZeichnen(&g, &b, &s);
    double x = 10, y = 20;
    JusPunkt(&jus, &x, &y);
    ASSERT_EQ(p.aufrufe.size(), 2u);
    EXPECT_EQ(p.aufrufe[1], "bogen " + zahlen({x, y, JusMass(&jus, 5), JusMass(&jus, 3)}) + " " +
                                std::to_string(JusWinkel(&jus, 0)) + " 0 0 900");
}

TEST_F(Element, LayerFlagsFollowTheLayerRecords)
{
    Protokoll p;
    ELEMGERAET g = aufnahme(&p);
    g.layerAn = 1;
    for (int n = 1; n <= 20; ++n) LayerSichtSetzen(n, n != 4);
    ElemLayerAnfang(&g);
    EXPECT_EQ(g.layer[0], 1);
    EXPECT_EQ(g.layer[4], 0);
    EXPECT_EQ(g.layer[5], 1);
    struct Fall {
        int int0, int1, layer, wert;
    } const faelle[] = {{0, 0, 1, 0}, {25, 0, 20, 0}, {-3, 1, 1, 1}, {4, 1, 4, 1}, {20, 1, 20, 1}};
    for (const Fall& f : faelle) {
        BEF b = bef(16, {f.int0, f.int1}, {});
        EXPECT_EQ(ElemLayerSchalten(&g, &b), 1);
        EXPECT_EQ(g.layer[f.layer], f.wert) << f.int0;
    }
    STT s = zustand();
    s.layer = 20;
    EXPECT_TRUE(ElemLayerAn(&g, &s));
    BEF aus = bef(16, {25, 0}, {});
    ElemLayerSchalten(&g, &aus);
    EXPECT_FALSE(ElemLayerAn(&g, &s));
    BEF zl = bef(40, {}, {1, 1});
    EXPECT_EQ(ElemLayerSchalten(&g, &zl), 0);
    for (int n = 1; n <= 20; ++n) LayerSichtSetzen(n, 1);
}

// ---- background drawing ----------------------------------------------------------------------

TEST_F(Element, BackgroundNamesAndDrawing)
{
    char pfad[300];
    HgPfad("hg.001", pfad, sizeof pfad);
    EXPECT_EQ(std::string(pfad), (ordner.projekt / "hg.001").string());
    HgPfad("/woanders/hg.001", pfad, sizeof pfad);
    EXPECT_EQ(std::string(pfad), "/woanders/hg.001");

    // Shown: the drawing (one line of 10 units) in the background colour.
    static std::string name;
    name = std::string(VELMO_TEST_DATA) + "/model/ZL.001";
    GRUNDEINST alt = *GrundEinst();
    GrundEinst()->zvms = 10, GrundEinst()->zvst = 1, GrundEinst()->zvsa = 7, GrundEinst()->zvsl = 40;
    GrundEinst()->zvx = 100, GrundEinst()->zvy = 100;
    for (int an = 0; an < 2; ++an) {
        ElemEditorHaken h;
        h.hgAn = an ? +[] { return 1; } : +[] { return 0; };
        h.hgName = [](char* p, size_t n) { std::snprintf(p, n, "%s", name.c_str()); };
        h.hgFarbe = [](int rgb[3]) { rgb[0] = 0, rgb[1] = 160, rgb[2] = 0; };
        ElemEditorHakenSetzen(h);
        ASSERT_EQ(GdiBitmapBeginn(100, 60, nullptr), 0);
        AbbildungSetzenFrei(0, 0, 50, 30, 100, 60, 0, 0, 100, 50, 50);
        HgZeichnen();
        HBITMAP bm = GdiBitmapEnde();
        GdiBildPixel px = gdiBildLesen(bm);
        DeleteObject(bm);
        if (an) {
            EXPECT_EQ(px.anzahl(RGB(0, 160, 0)), 20);
            EXPECT_EQ(px.an(25, WeltZuPixelY(10)), RGB(0, 160, 0));
        } else {
            EXPECT_EQ(px.anzahl(RGB(255, 255, 255)), 6000);
        }
    }
    ElemEditorHaken aus;
    aus.hgAn = [] { return 0; };
    ElemEditorHakenSetzen(aus);
    *GrundEinst() = alt;
}

// ---- the screen copy -------------------------------------------------------------------------

TEST_F(Element, ScreenCopyDrawsTinyTextsAsBoxesAndPicturesInTheirBox)
{
    std::filesystem::copy_file(std::string(VELMO_TEST_DATA) + "/output/bilder/ecke.png", ordner.projekt / "ecke.png");
    BildBibLaden();
    ASSERT_EQ(GdiBitmapBeginn(200, 120, nullptr), 0);
    AbbildungSetzenFrei(0, 0, 100, 60, 200, 120, 0, 0, 100, 50, 50);
    STT s = zustand();
    s.st = 1;
    s.sa = 7;
    s.tg = 2;  // 4 pixels high: too small to read
    BEF t = bef(50, {}, {}, "Klein");
    ElemZeichnen(ElemBildschirm(), &t, &s);
    // A 40 x 20 picture turned a quarter: 20 wide, 40 high, at (60, 10).
    s.x = 80;
    s.y = 10;
    BEF grf = bef(69, {0, 900}, {40, 20}, "ecke.png");
    ElemZeichnen(ElemBildschirm(), &grf, &s);
    HBITMAP bm = GdiBitmapEnde();
    GdiBildPixel px = gdiBildLesen(bm);
    DeleteObject(bm);
    BildBibFreigeben();

    // The box of "Klein": 5 x 2 x 1 units wide, 2 high, from (10, 20).
    const COLORREF schwarz = RGB(0, 0, 0);
    EXPECT_EQ(px.an(WeltZuPixelX(10), WeltZuPixelY(21)), schwarz);
    EXPECT_EQ(px.an(WeltZuPixelX(15), WeltZuPixelY(20)), schwarz);
    EXPECT_EQ(px.an(WeltZuPixelX(15), WeltZuPixelY(21)), RGB(255, 255, 255)) << "an outline, not letters";
    // The picture fills the pixel box (120, 20)-(160, 100) turned: red corner
    // at the bottom left after a counter-clockwise quarter turn.
    RECT r{0, 0, 0, 0};
    GdiBildPixel nurBild = px;
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < 100; ++x) nurBild.p[static_cast<size_t>(y) * px.w + x] = 0xFFFFFF;
    r = nurBild.tinte();
    EXPECT_EQ(r.left, WeltZuPixelX(60));
    EXPECT_EQ(r.right, WeltZuPixelX(80));
    EXPECT_EQ(r.top, WeltZuPixelY(50));
    EXPECT_EQ(r.bottom, WeltZuPixelY(10));
    EXPECT_TRUE(bildpruef::nahe(px.an(r.left + 2, r.bottom - 3), RGB(255, 0, 0)));
    EXPECT_TRUE(bildpruef::nahe(px.an(r.right - 3, r.top + 3), RGB(0, 255, 0)));
}

}  // namespace
