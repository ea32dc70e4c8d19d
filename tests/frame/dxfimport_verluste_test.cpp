// What a DXF import cannot take whole is counted and said, tried as a user
// of command files would: the frame started headless on a working copy of
// the demo, as a run without a user, a command file of one "DXFImp" line per
// fixture. Three folders of fixtures under tests/data/output/dxf, each made by
// its erzeugen.py with the counts in its erwartet.txt: verluste (lines and
// arcs under 0.1 in millimetres and in inches, a drawing of nothing else,
// points of two point modes, texts over 60 characters, the diameter sign as
// U+2300) and meldungen (an empty ENTITIES section, INSERTs with rows and
// columns, text sizes outside 1..100 mm, paper space, values that are no
// number, a cut file, a file of blocks only, characters code page 1252
// lacks, a header line type "ByLayer" with tiny polyline segments) and
// geometrie (entities in the mirrored plane and in a plane of their own,
// arc ends, polyline widths, code pages, blocks nested too deep or missing,
// a second layout, a negative text height, a value missing at the end,
// block content on layer 0 under hidden INSERTs, blocks scaled in z and
// unevenly, a negative radius, attributes of an INSERT on a layer that is
// off). For each file the closing
// message and dxflog.txt say what did not arrive as the script counted it
// while writing, the run ends with status 2 exactly when there was
// something to say, and the drawing holds what the script expects: its
// objects by kind, the dots of the points, the texts and their sizes, and
// objects at the points ezdxf puts them, circles and ellipses with the half
// axes ezdxf gives them. A DXF export that leaves a sheet's
// pictures out says so and fails a run without a user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/dde.h"
#include "model/befehl.h"
#include "model/zeichnun.h"
#include "model/zeilauf.h"
#include "model/zustand.h"
#include "output/pruefnaht.h"
#include "platform/basis/cp1252.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "support/bdatei.h"
#include "tests/frame/demorahmen_pruef.h"

namespace fs = std::filesystem;

// Named: the test programs are built in unity batches.
namespace dxfverluste {

using V = std::vector<std::string>;

const fs::path daten = fs::path(VELMO_TEST_DATA) / "output" / "dxf";

V zeilen(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    V v;
    std::string z;
    while (std::getline(f, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        v.push_back(z);
    }
    return v;
}

// What erzeugen.py wrote for one file (texts in code page 1252); -1 and
// empty: not given.
struct Punkt {
    std::string art;
    double x, y, toleranz;
};
// A circle, an ellipse or an elliptical arc: its centre, half axes and the
// first axis's angle (degrees).
struct Achsen {
    std::string art;
    double x, y, a, b, phi, toleranz;
};
struct Erwartet {
    V meldung, log, keinLog, texte;
    std::vector<Punkt> orte;
    std::vector<Achsen> achsen;
    long punkte = -1;
    int status = -1;
    std::string objekte, hoehen, ezdxf;
};

std::map<std::string, Erwartet> erwartet(const fs::path& ordner)
{
    std::map<std::string, Erwartet> m;
    for (const std::string& z : zeilen(ordner / "erwartet.txt")) {
        const size_t a = z.find(' '), b = z.find(' ', a + 1);
        const std::string datei = z.substr(0, a), art = z.substr(a + 1, b - a - 1);
        const std::string rest = b == std::string::npos ? std::string() : plCpAusUtf8(z.substr(b + 1));
        Erwartet& e = m[datei];
        if (art == "meldung") e.meldung.push_back(rest);
        else if (art == "log") e.log.push_back(rest);
        else if (art == "kein-log") e.keinLog.push_back(rest);
        else if (art == "text") e.texte.push_back(rest);
        else if (art == "punkte") e.punkte = std::stol(rest);
        else if (art == "status") e.status = std::stoi(rest);
        else if (art == "objekte") e.objekte = rest;
        else if (art == "hoehen") e.hoehen = rest;
        else if (art == "ezdxf") e.ezdxf = rest;
        else if (art == "achsen") {
            std::istringstream t(rest);
            Achsen a;
            t >> a.art >> a.x >> a.y >> a.a >> a.b >> a.phi >> a.toleranz;
            e.achsen.push_back(a);
        } else if (art == "punkt") {
            std::istringstream t(rest);
            Punkt p;
            t >> p.art >> p.x >> p.y >> p.toleranz;
            e.orte.push_back(p);
        }
    }
    return m;
}

// What a drawing shows: the dots (filled circles inside placed symbols),
// the objects of the drawing itself by kind, the text size of each text.
struct Bestand {
    long punkte = 0;
    std::map<std::string, long> objekte;
    std::string hoehen;
    // Where the objects of the drawing itself are: a circle's centre, an
    // arc's two ends, a text's position, a line's start.
    std::vector<Punkt> orte;
    std::vector<Achsen> achsen;
};
Bestand bestand;
int bestandZaehlen(const BEF* b, const STT* s)
{
    if (b->code == BefCode("KRE") && b->iarg[0] != 0 && s->tiefe > 0) ++bestand.punkte;
    if (s->tiefe == 0) {
        if (b->code == BefCode("TKR")) {
            for (int i = 0; i < 2; ++i) {
                const double w = (b->iarg[i] + s->richtung) * M_PI / 1800;
                bestand.orte.push_back({"TKR", s->x + b->darg[0] * std::cos(w), s->y + b->darg[1] * std::sin(w), 0});
            }
        }
        for (const char* k : {"KRE", "TFA", "ZL"}) {
            if (b->code == BefCode(k)) bestand.orte.push_back({k, s->x, s->y, 0});
        }
        if (b->code == BefCode("KRE") || b->code == BefCode("TKR")) {
            const int drehung = s->richtung + (b->code == BefCode("KRE") ? b->iarg[1] : 0);
            bestand.achsen.push_back({b->code == BefCode("KRE") ? "KRE" : "TKR", s->x, s->y, std::fabs(b->darg[0]),
                                      std::fabs(b->darg[1]), drehung / 10.0, 0});
        }
        for (const char* k : {"ZL", "KRE", "TKR", "TFA", "ZB"}) {
            if (b->code == BefCode(k)) ++bestand.objekte[k];
        }
        if (b->code == BefCode("TFA")) {
            char t[32];
            std::snprintf(t, sizeof t, "%s%.4f", bestand.hoehen.empty() ? "" : " ", s->tg);
            bestand.hoehen += t;
        }
    }
    return 0;
}

// The same curve: centre and half axes within the tolerance, and for an
// ellipse the axes' direction within a tenth of a degree.
bool gleicheAchsen(Achsen soll, Achsen ist)
{
    for (Achsen* a : {&soll, &ist}) {
        if (a->b > a->a) {
            std::swap(a->a, a->b);
            a->phi += 90;
        }
    }
    if (soll.art != ist.art || std::hypot(soll.x - ist.x, soll.y - ist.y) > soll.toleranz ||
        std::fabs(soll.a - ist.a) > soll.toleranz || std::fabs(soll.b - ist.b) > soll.toleranz) {
        return false;
    }
    return soll.a - soll.b <= soll.toleranz || std::fabs(std::remainder(soll.phi - ist.phi, 180.0)) <= 0.1;
}

std::string objekteText(const std::map<std::string, long>& o)
{
    std::string t;
    for (const char* k : {"ZL", "KRE", "TKR", "TFA", "ZB"}) {
        auto it = o.find(k);
        t += (t.empty() ? "" : " ") + std::string(k) + " " + std::to_string(it == o.end() ? 0 : it->second);
    }
    return t;
}

class DxfVerluste : public DemoSeite {
protected:
    void TearDown() override
    {
        LaufOhneBenutzer(0);
        DemoSeite::TearDown();
    }

    // Runs a command file of the one line, as the frame runs it without a
    // user; the message boxes it showed and the run's exit status.
    V befehlsdatei(const std::string& zeile, int* status)
    {
        const fs::path datei = fs::path(demo.wurzel()) / "import.txt";
        std::ofstream(datei, std::ios::binary) << zeile << "\r\n";
        plNachrichtBoxFragenLeeren();
        LaufOhneBenutzer(1);
        EXPECT_GE(BefehlsdateiOeffnen(datei.c_str()), 0);
        BefehlsdateiSchritt();
        rahmenPumpen();
        // The status the run would end with after its line (the end of the
        // file without "exit" is a failure of its own).
        *status = LaufEndcode(0);
        LaufOhneBenutzer(0);
        for (int i = 0; i < 20 && BefehlsdateiLaeuft(); ++i) {
            BefehlsdateiSchritt();
            rahmenPumpen();
        }
        EXPECT_EQ(BefehlsdateiLaeuft(), 0);
        V w;
        for (const auto& f : plNachrichtBoxFragen()) w.push_back(f.text);
        return w;
    }

    // Every fixture of the folder through "DXFImp", against its erwartet.txt.
    void ordnerPruefen(const std::string& name)
    {
        const fs::path quelle = daten / name;
        const std::map<std::string, Erwartet> soll = erwartet(quelle);
        ASSERT_FALSE(soll.empty());
        const fs::path fremd = fs::path(demo.wurzel()) / "Fremd";
        fs::create_directories(fremd);
        int nr = 0;
        for (const auto& [datei, e] : soll) {
            SCOPED_TRACE(datei);
            const fs::path dxf = fremd / datei;
            fs::copy_file(quelle / datei, dxf, fs::copy_options::overwrite_existing);
            const std::string zei = (fs::path(demo.projekt()) / ("IMP." + std::to_string(++nr) + "00")).string();
            int status = -1;
            const V w = befehlsdatei("DXFImp " + dxf.string() + " " + zei, &status);
            if (e.meldung.empty()) {
                EXPECT_EQ(w, V{});
            } else {
                std::string text = "DXF-Import " + dxf.string() + ":";
                for (const std::string& z : e.meldung) text += "\n" + z;
                EXPECT_EQ(w, V{text});
            }
            // Something said is something the drawing lacks: a run without
            // a user fails.
            EXPECT_EQ(status, e.status >= 0 ? e.status : e.meldung.empty() ? LAUF_OK : LAUF_FEHLER);
            EXPECT_FALSE(fs::exists(fremd / "dxflog.txt"));
            const V log = zeilen(fs::path(demo.projekt()) / "dxflog.txt");
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log[0], dxf.string());
            for (const std::string& z : e.log) EXPECT_EQ(std::count(log.begin(), log.end(), z), 1) << z;
            for (const std::string& z : e.keinLog) EXPECT_EQ(std::count(log.begin(), log.end(), z), 0) << z;
            for (const std::string& z : w) std::printf("[message %s] %s\n", datei.c_str(), plCpNachUtf8(z).c_str());
            for (const std::string& z : log) std::printf("[log %s] %s\n", datei.c_str(), plCpNachUtf8(z).c_str());

            // What the drawing holds.
            ASSERT_TRUE(fs::exists(zei));
            bestand = Bestand();
            STT s;
            SttInit(&s, nullptr);
            ASSERT_EQ(ZeiDurchlaufen(zei.c_str(), &s, bestandZaehlen), 0);
            if (e.punkte >= 0) {
                EXPECT_EQ(bestand.punkte, e.punkte);
            }
            if (!e.objekte.empty()) {
                EXPECT_EQ(objekteText(bestand.objekte), e.objekte);
            }
            if (!e.hoehen.empty()) {
                EXPECT_EQ(bestand.hoehen, e.hoehen);
            }
            std::printf("[drawing %s] %s\n", datei.c_str(), objekteText(bestand.objekte).c_str());
            long n = 0, gezeichnet = 0, gemeldet = 0, boegen = 0;
            DxfLetzteBilanz(&n, &gezeichnet, &gemeldet, &boegen);
            std::printf("[balance %s] ezdxf %s, entities %ld, drawn %ld, reported %ld, arc ends moved > 0.1 mm %ld\n",
                        datei.c_str(), e.ezdxf.c_str(), n, gezeichnet, gemeldet, boegen);
            EXPECT_EQ(demoZeichnungsTexte(zei), e.texte);
            // Each point the file puts an object at holds one, near enough.
            for (const Punkt& p : e.orte) {
                double naechster = HUGE_VAL;
                for (const Punkt& o : bestand.orte) {
                    if (o.art == p.art) naechster = std::min(naechster, std::hypot(o.x - p.x, o.y - p.y));
                }
                EXPECT_LE(naechster, p.toleranz) << p.art << " at " << p.x << " " << p.y;
            }
            for (const Achsen& a : e.achsen) {
                const bool da = std::any_of(bestand.achsen.begin(), bestand.achsen.end(),
                                            [&](const Achsen& o) { return gleicheAchsen(a, o); });
                EXPECT_TRUE(da) << a.art << " at " << a.x << " " << a.y << " with half axes " << a.a << " " << a.b
                                << " at " << a.phi << " degrees";
            }
        }
    }

    // The committed fixtures are what the script writes: running it again
    // into a copy changes no byte.
    void skriptPruefen(const std::string& name)
    {
        const fs::path quelle = daten / name;
        const fs::path kopie = fs::path(demo.wurzel()) / name;
        fs::create_directories(kopie);
        fs::copy_file(quelle / "erzeugen.py", kopie / "erzeugen.py");
        ASSERT_EQ(std::system(("/usr/bin/python3 '" + (kopie / "erzeugen.py").string() + "'").c_str()), 0);
        for (const auto& f : fs::directory_iterator(quelle)) {
            const V a = zeilen(f.path()), b = zeilen(kopie / f.path().filename());
            EXPECT_TRUE(a == b) << f.path().filename();
        }
        for (const auto& f : fs::directory_iterator(kopie)) {
            EXPECT_TRUE(fs::exists(quelle / f.path().filename())) << f.path();
        }
    }
};

TEST_F(DxfVerluste, EveryElementThatDidNotArriveIsCountedInTheMessageAndTheLog) { ordnerPruefen("verluste"); }

TEST_F(DxfVerluste, EverythingLeftOutOrChangedIsSaidAndTheRunWithoutAUserFails) { ordnerPruefen("meldungen"); }

TEST_F(DxfVerluste, GeometryLandsWhereTheFilePutsItAndEveryChangeIsSaid) { ordnerPruefen("geometrie"); }

// A sheet's pictures cannot go into a DXF file: the export says so, and a
// run without a user fails, though the file is written.
TEST_F(DxfVerluste, PicturesLeftOutOfADxfExportAreSaid)
{
    const fs::path txt = fs::path(demo.wurzel()) / "bild.txt";
    std::ofstream(txt, std::ios::binary) << "VER 10\r\n_BA 10.0 10.0\r\nZL 50.0 0.0\r\n_BA 30.0 30.0\r\n"
                                            "GRF 0 0.0 20.0000 10.0000 \"bild.png\"\r\nZA3\r\n";
    const std::string zei = (fs::path(demo.projekt()) / "BILD.100").string();
    ASSERT_GE(ZeiAusText(zei.c_str(), txt.c_str()), 0);
    const std::string dxf = (fs::path(demo.wurzel()) / "bild.dxf").string();
    int status = -1;
    const V w = befehlsdatei("DXFExp " + dxf + " " + zei, &status);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].rfind("In der DXF-Datei " + dxf + " fehlen die Bilder der Zeichnung: 1, DXF nimmt keine Bilddateien auf", 0),
              0u)
        << w[0];
    EXPECT_EQ(status, LAUF_FEHLER);
    EXPECT_TRUE(fs::exists(dxf));
}

TEST_F(DxfVerluste, TheScriptsWriteTheCommittedFixtures)
{
    for (const char* name : {"verluste", "meldungen", "geometrie"}) {
        SCOPED_TRACE(name);
        skriptPruefen(name);
    }
}

}  // namespace dxfverluste
