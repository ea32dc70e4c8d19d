// Everyday circuits as a new user makes them: on the real frame, headless,
// with a fresh home, a project from "Neues Projekt" with the shipped sample,
// sheets made with Ctrl+N, each symbol typed into the editor's input line
// at its place, contacts given their device in the window that asks for it,
// further terminals and cores taken from the device's list of parts,
// terminal targets typed into their short texts, contact mirrors placed
// from the Betriebsmittel page below their coils, the lists run from the
// Auswertungen page, every drawing exported as one PDF. A circuit is a
// table (`Schaltung`); the checks compare what the program wrote with what
// the table says was placed where.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "editdlg/bmlisdlg.h"
#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "editor/edzeich.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/apphaken.h"
#include "equipment/btl.h"
#include "equipment/definier.h"
#include "equipment/ges.h"
#include "equipment/nhuliste.h"
#include "equipment/nzustext.h"
#include "frame/anw.h"
#include "frame/modus.h"
#include "lists/auswertseite.h"
#include "lists/bmlbearb.h"
#include "model/tempzeic.h"
#include "model/textvar.h"
#include "platform/dienste/dateidialog.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/schreiber/pdfbib.h"
#include "project/pvwliste.h"
#include "tests/alltag/lesbar.h"
#include "lists/pruefnaht.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/neunutzer_pruef.h"
#include "tests/frame/projekt_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/dialog.h"
#include "winlib/winbib.h"

namespace alltag {

namespace fs = std::filesystem;
using namespace seitepruef;

// How a symbol comes onto the sheet.
enum class Art {
    Geraet,   // a device of its own: typed, it makes its device
    Kontakt,  // a contact of an existing device: typed, then given its device;
              // it shows the device's identifier and path, the device's mirror shows it
    Teil,     // another part (PLC input, PE point): typed, given its device
    Liste,    // a further part (terminal, core) taken from its device's list
};

struct Platz {
    const char* bauteil;
    double x, y;
    const char* kennung;  // the device's identifier (a part: its device's)
    Art art = Art::Geraet;
    const char* definition = nullptr;  // of a symbol with several: its first text, chosen when asked
    const char* nummer = nullptr;      // a terminal's number typed where one is asked for (else as offered)
};

// One visit of a sheet: what is placed there, then the coils whose contact
// mirror goes below them (at the coil's x, `spiegelAbstand` below it).
struct Besuch {
    const char* seite;
    std::vector<Platz> plaetze;
    std::vector<const char*> spiegel = {};
};

// A terminal (or core) as its list shows it: its strip (or cable), its
// number, the targets of its wires (its two short texts, typed when given).
struct Ziel {
    const char* kennung;
    const char* nr;
    const char* ziel1;
    const char* ziel2;
    const char* art = nullptr;  // the part's kind ("Ub") where numbers repeat across kinds
};

struct Schaltung {
    const char* name;                  // project folder and drawing name
    std::vector<const char*> seiten;   // the sheets made, in order ("02", ...)
    std::vector<Besuch> besuche;
    std::vector<Ziel> klemmen = {};    // the terminal and cable lists' rows
};

// The catalogue: every circuit's table, registered by its file.
inline std::vector<const Schaltung*>& katalog()
{
    static std::vector<const Schaltung*> k;
    return k;
}
struct ImKatalog {
    explicit ImKatalog(const Schaltung& s) { katalog().push_back(&s); }
};

inline constexpr double spiegelAbstand = 20;

// The printed column of x on the shipped frames placed at the origin.
inline int spalte(double x) { return static_cast<int>((x - 20) / 39) + 1; }
inline std::string pfad(const std::string& seite, double x)
{
    return std::to_string(std::atoi(seite.c_str())) + "-" + std::to_string(spalte(x));
}

inline std::vector<std::string> zeilenVon(const std::string& text)
{
    std::vector<std::string> z;
    std::stringstream s(text);
    std::string l;
    while (std::getline(s, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.find_first_not_of(' ') != std::string::npos) z.push_back(l);
    }
    return z;
}

inline std::string verbunden(const std::vector<std::string>& z)
{
    std::string s;
    for (const std::string& l : z) s += l + "\n";
    return s;
}

// A text drawn on a sheet: where, and what the editor shows.
struct Text {
    double x, y;
    std::string gezeigt;
};

// Every text of the open drawing with what it shows.
inline std::vector<Text> texteDerZeichnung()
{
    std::vector<Text> t;
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
        BEF b;
        STT st;
        if (TzObjHolen(id, &b, &st) != 0 || b.code < 50 || b.code > 57) continue;
        char z[200];
        TextAnzeige(z, sizeof z, b.text, &st);
        t.push_back({st.x, st.y, z});
    }
    return t;
}

inline std::set<int> objekte()
{
    std::set<int> s;
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) s.insert(id);
    return s;
}

inline int pdfSeiten(const fs::path& pdf)
{
    const int bib = DPLCreateLibrary();
    const std::string p = pdf.string();
    const std::wstring w(p.begin(), p.end());
    const int n = DPLLoadFromFile(bib, w.c_str(), L"") == 1 ? DPLPageCount(bib) : -1;
    DPLReleaseLibrary(bib);
    return n;
}

// The text of page `seite` of a PDF file, as pdftotext reads it.
inline std::string pdfText(const fs::path& pdf, int seite)
{
    const std::string befehl = "pdftotext -enc UTF-8 -f " + std::to_string(seite) + " -l " + std::to_string(seite) +
                               " '" + pdf.string() + "' -";
    std::string t;
    if (FILE* f = popen(befehl.c_str(), "r")) {
        char puffer[4096];
        for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) t.append(puffer, n);
        pclose(f);
    }
    return t;
}

class Alltag : public ProjektRahmen {
protected:
    std::string stamm;
    struct Gesetzt {
        Platz p;
        std::string seite;
        std::vector<std::pair<double, double>> texte;  // where its texts were drawn
    };
    std::vector<Gesetzt> gesetzt;
    // What a contact mirror wrote: its texts, and each mirror symbol with
    // the texts that came with it.
    struct Spiegel {
        std::string kennung, seite;
        std::vector<Text> texte;
        std::vector<std::pair<std::string, std::vector<std::string>>> eintraege;
        std::vector<std::string> kopf;  // the header lines above the symbols
    };
    std::vector<Spiegel> spiegel;
    std::map<std::string, std::vector<std::string>> geraeteTexte;  // identifier -> texts of its list row

    // The frame at the origin.
    void rahmen()
    {
        nach(0, 0);
        eingabeZeile("ZB RAHMEN-A3");
    }
    void setzen(const std::string& seite, const std::vector<Platz>& plaetze)
    {
        for (const Platz& p : plaetze) {
            SCOPED_TRACE(std::string(p.bauteil) + " " + p.kennung + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            nach(p.x, p.y);
            const std::set<uint32_t> vorher = alleIds();
            const std::set<int> objVorher = objekte();
            if (p.art == Art::Liste) {
                ausListeSetzen(p.bauteil, ids.at(p.kennung));
                ASSERT_FALSE(HasFatalFailure());
            } else {
                eingabeZeile((std::string("ZB ") + p.bauteil).c_str());
            }
            // "Hauptbauteile zuweisen": the definition's row chosen, OK.
            if (HWND d = wiDlgSuchen("DB1350")) {
                HWND liste = GetDlgItem(d, 3100);
                std::string zeilen;
                bool gewaehlt = p.definition == nullptr;
                for (int i = 0; i < SendMessage(liste, LB_GETCOUNT, 0, 0) && !gewaehlt; ++i) {
                    char t[400] = "";
                    SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
                    zeilen += std::string(t) + "\n";
                    if (std::strstr(t, p.definition) == nullptr) continue;
                    // a row below the list's last visible one is scrolled to first
                    SendMessage(liste, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
                    pumpen();
                    rahmenZeileKlicken(liste, i);
                    gewaehlt = true;
                }
                EXPECT_TRUE(gewaehlt) << zeilen;
                klick(d, 2500);
            }
            pumpen();
            // The number a terminal asks for, taken as offered (Enter) or
            // as the table gives it.
            if (HWND d = wiDlgSuchen("DB1354")) {
                if (p.nummer) tippen(d, 3000, p.nummer);
                if (!feld(d, 3000).empty()) klick(d, 2500);
                if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
                pumpen();
            }
            if (p.art == Art::Geraet) {
                std::vector<uint32_t> dazu;
                const std::set<uint32_t> neu = alleIds();
                std::set_difference(neu.begin(), neu.end(), vorher.begin(), vorher.end(), std::back_inserter(dazu));
                ASSERT_EQ(dazu.size(), 1u) << "placing " << p.bauteil << " made one device: " << rahmenLetzteMeldung();
                ids[p.kennung] = dazu[0];
                EXPECT_EQ(kennungVon(dazu[0]), p.kennung) << "the next free identifier of its kind";
            } else if (p.art == Art::Liste) {
                ASSERT_EQ(alleIds(), vorher);
                ASSERT_EQ(wiDlgSuchen("DB1352"), 0u);
            } else {
                ASSERT_EQ(alleIds(), vorher) << "a part makes no device";
                unterZuweisen(ids.at(p.kennung));
                ASSERT_FALSE(HasFatalFailure());
            }
            Gesetzt g{p, seite, {}};
            for (int id : objekte()) {
                BEF b;
                STT st;
                if (objVorher.count(id) == 0 && TzObjHolen(id, &b, &st) == 0 && b.code >= 50 && b.code <= 57)
                    g.texte.emplace_back(st.x, st.y);
            }
            gesetzt.push_back(g);
        }
    }
    // The contact mirror of the coil `kennung`: the cursor below the coil,
    // the coil's row chosen on the Betriebsmittel page, "Vertikaler
    // Kontaktspiegel"; what it wrote is kept for the checks.
    void spiegelSetzen(const std::string& seite, const char* kennung)
    {
        SCOPED_TRACE(std::string("mirror of ") + kennung);
        const auto spule = std::find_if(gesetzt.begin(), gesetzt.end(), [&](const Gesetzt& g) {
            return g.p.art == Art::Geraet && std::strcmp(g.p.kennung, kennung) == 0;
        });
        ASSERT_NE(spule, gesetzt.end());
        nach(spule->p.x, spule->p.y - spiegelAbstand);
        const std::set<int> vorher = objekte();
        ModusUmschalten(MODUS_BML);
        pumpen();
        HWND s = BmlFenster();
        ASSERT_NE(s, 0u);
        rahmenKlicken(s, 3120);
        BmlGeheZu(ids.at(kennung));
        pumpen();
        rahmenKlicken(s, 2503);
        // the page stays; the mirror is in the open sheet, seen back in the editor
        ModusUmschalten(MODUS_EDIT);
        pumpen();
        Spiegel sp{kennung, seite, {}, {}, {}};
        for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
            BEF b;
            STT st;
            if (vorher.count(id) != 0 || TzObjHolen(id, &b, &st) != 0) continue;
            if (b.code == 80) sp.eintraege.push_back({b.text, {}});
            if (b.code >= 50 && b.code <= 57) {
                char z[200];
                TextAnzeige(z, sizeof z, b.text, &st);
                sp.texte.push_back({st.x, st.y, z});
                if (!sp.eintraege.empty()) sp.eintraege.back().second.push_back(z);
                else sp.kopf.push_back(z);
            }
        }
        spiegel.push_back(sp);
    }
    // The placed parts of a strip or cable with their numbers (the main
    // placement's number is its first text line) and places.
    struct Nummer {
        std::string nr, code;
        int instanz;
        double x, y;
    };
    static std::vector<Nummer> nummern(uint32_t id)
    {
        std::vector<Nummer> teile;
        BtlDurchlaufen(
            id,
            [](const appbteil* b, void* u) {
                if (!b->platziert) return;
                auto* t = static_cast<std::vector<Nummer>*>(u);
                if (BtlIstHaupt(b->cd)) {
                    char n[40] = "";
                    ZtxTextHolen(b->id, "H", 0, 1, n, sizeof n);
                    t->push_back({n, "H", 0, b->x, b->y});
                } else {
                    t->push_back({b->bs, b->cd, b->nr, b->x, b->y});
                }
            },
            &teile);
        return teile;
    }
    // The targets typed into the short texts of each terminal (or core):
    // from its row on the Betriebsmittel page, "Texte".
    void zieleGeben(const std::vector<Ziel>& ziele)
    {
        ModusUmschalten(MODUS_BML);
        pumpen();
        HWND seite = BmlFenster();
        ASSERT_NE(seite, 0u);
        rahmenKlicken(seite, 3120);  // "Alle": a strip is no standard device
        for (const Ziel& z : ziele) {
            SCOPED_TRACE(std::string(z.kennung) + ":" + z.nr);
            if (!*z.ziel1 && !*z.ziel2) continue;
            // a terminal without a number (a plain one) keeps what it shows
            if (!*z.nr) continue;
            const uint32_t id = ids.at(z.kennung);
            const std::vector<Nummer> teile = nummern(id);
            const auto t = std::find_if(teile.begin(), teile.end(), [&](const Nummer& t) {
                // a part without a number of its own (a PLC channel) by its instance
                const std::string nr = t.nr.empty() ? std::to_string(t.instanz) : t.nr;
                return nr == z.nr && (z.art == nullptr || t.code == z.art);
            });
            ASSERT_NE(t, teile.end()) << "no placed part numbered " << z.nr << ": " << [&] {
                std::string n;
                for (const Nummer& t : teile) n += " " + t.code + "/" + std::to_string(t.instanz) + "=" + t.nr;
                return n;
            }();
            // Its row in the device's parts (the main placement's number
            // "· 1", a part "a   KLEMME-NR   2   2-2"), "Texte".
            BmlGeheZu(id);
            pumpen();
            HWND liste = GetDlgItem(seite, 3200);
            int zeile = -1, gleicheArt = 0;
            std::string zeilen;
            for (int i = 0; i < static_cast<int>(SendMessage(liste, LB_GETCOUNT, 0, 0)) && zeile < 0; ++i) {
                char r[300] = "";
                SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r));
                zeilen += std::string(r) + "\n";
                std::istringstream w(r + 1);
                std::vector<std::string> wort;
                for (std::string x; w >> x;) wort.push_back(x);
                if (t->code == "H" ? r[0] == '\xB7' && !wort.empty() && wort[0] == z.nr
                                   : wort.size() >= 3 && r[0] == std::tolower(t->code[1]) && wort[1] == z.nr &&
                                         wort[2].find('-') != std::string::npos)
                    zeile = i;
                // A part without a number: the placed rows of its kind in
                // instance order ("a   SPS-DE   Digitaleingang   2-2").
                if (t->nr.empty() && wort.size() >= 3 && r[0] == std::tolower(t->code[1]) &&
                    std::isdigit(static_cast<unsigned char>(wort.back()[0])) && wort.back().find('-') != std::string::npos &&
                    ++gleicheArt == t->instanz)
                    zeile = i;
            }
            ASSERT_GE(zeile, 0) << "the part's row in\n" << zeilen;
            // a row below the list's last visible one is scrolled to first
            SendMessage(liste, LB_SETTOPINDEX, static_cast<WPARAM>(zeile), 0);
            pumpen();
            rahmenZeileKlicken(liste, zeile);
            ASSERT_EQ(SendMessage(liste, LB_GETCURSEL, 0, 0), zeile) << "the click chose the part's row";
            rahmenKlicken(seite, 2510);
            pumpen();
            HWND d = wiDlgSuchen("DB1357");
            ASSERT_NE(d, 0u);
            tippen(d, 3000, z.ziel1);
            tippen(d, 3010, z.ziel2);
            klick(d, 2500);
            ASSERT_EQ(wiDlgSuchen("DB1357"), 0u);
        }
        ModusUmschalten(MODUS_EDIT);
        pumpen();
    }

    // The whole circuit from a new project on.
    void bauen(const Schaltung& s)
    {
        starten("alltag");
        ASSERT_FALSE(HasFatalFailure());
        ausVorlage(s.name);
        ASSERT_FALSE(HasFatalFailure());
        stamm = s.name;
        for (const char* seite : s.seiten) {
            blattAnlegen(s.name, seite, s.name);
            ASSERT_FALSE(HasFatalFailure());
        }
        std::set<std::string> besucht;
        for (const Besuch& b : s.besuche) {
            bearbeiten(stamm + "." + b.seite);
            ASSERT_FALSE(HasFatalFailure());
            if (besucht.insert(b.seite).second) rahmen();
            setzen(b.seite, b.plaetze);
            ASSERT_FALSE(HasFatalFailure());
            for (const char* k : b.spiegel) {
                spiegelSetzen(b.seite, k);
                ASSERT_FALSE(HasFatalFailure());
            }
            speichern();
        }
        if (!s.klemmen.empty()) {
            zieleGeben(s.klemmen);
            ASSERT_FALSE(HasFatalFailure());
            // what the Betriebsmittel page saved changed the open sheet too
            speichern();
        }
    }

    // The evaluation `name` run from its page; the lines of its file.
    std::vector<std::string> auswerten(const char* name, const char* datei)
    {
        ModusUmschalten(MODUS_AUS);
        pumpen();
        AuswertTitelZeigen(name);
        pumpen();
        plNachrichtBoxFragenLeeren();
        PostMessage(rahmenSeite(MODUS_AUS), WM_COMMAND, 2510, 0);
        pumpen();
        std::vector<std::string> z = zeilenVon(lesen(projekt / datei));
        std::printf("%s:\n%s", datei, verbunden(z).c_str());
        return z;
    }

    // The device a placement belongs to, and where the device itself sits.
    const Gesetzt& hauptVon(const char* kennung) const
    {
        return *std::find_if(gesetzt.begin(), gesetzt.end(), [&](const Gesetzt& g) {
            return g.p.art == Art::Geraet && std::strcmp(g.p.kennung, kennung) == 0;
        });
    }

    // The device list: one row per device, its identifier, the path of its
    // placement and its definition's first text.
    void geraeteListePruefen()
    {
        const std::vector<std::string> bm = auswerten("Betriebsmittelliste", "Betriebsmittel.txt");
        // one record per device; its texts 4 and 5 go on a second line
        EXPECT_EQ(std::count_if(bm.begin(), bm.end(), [](const std::string& l) { return l[0] != ' '; }),
                  static_cast<long>(ids.size()))
            << verbunden(bm);
        std::map<std::string, std::string> text1;
        for (int n = 0; n < DefAnzahl(); ++n) {
            char bauteil[41] = "", typ[41] = "", k1[41] = "", k2[41] = "", kurz[41] = "", t1[41] = "";
            DefFelderHolen(n, bauteil, typ, k1, k2, kurz, t1);
            text1.emplace(bauteil, t1);  // the first of a symbol's definitions is offered
        }
        for (const Gesetzt& g : gesetzt) {
            if (g.p.art != Art::Geraet) continue;
            SCOPED_TRACE(g.p.kennung);
            const std::string k = g.p.kennung;
            const auto z = std::find_if(bm.begin(), bm.end(), [&](const std::string& l) { return l.rfind(k + " ", 0) == 0; });
            ASSERT_NE(z, bm.end()) << verbunden(bm);
            const std::string p = pfad(g.seite, g.p.x);
            // (the shipped columns: identifier 1, path 42, texts 1 to 3 at
            // 55, 97 and 139, each as wide as its field)
            EXPECT_EQ(z->substr(41, 13), p + std::string(13 - p.size(), ' ')) << *z;
            const std::string t1 = g.p.definition != nullptr ? g.p.definition : text1[g.p.bauteil];
            EXPECT_EQ(z->substr(54, t1.size()), t1) << *z;
            auto& texte = geraeteTexte[k];
            for (size_t a : {54u, 96u, 138u}) {
                const std::string t = z->size() > a ? z->substr(a, 40) : "";
                const size_t e = t.find_last_not_of(' ');
                if (e != std::string::npos) texte.push_back(t.substr(0, e + 1));
            }
        }
    }

    // The terminal list (art 'X') or the cable list (art 'W'): the strips
    // or cables by identifier, each one's terminals or cores in the order
    // the table gives them, each with its number, the path where it lies
    // and its targets.
    void klemmenListePruefen(const Schaltung& s, char art = 'X')
    {
        const std::vector<std::string> kl =
            art == 'X' ? auswerten("Klemmenliste", "Klemmen.txt") : auswerten("Kabelliste", "Kabel.txt");
        std::vector<Ziel> erwartet;
        for (const Ziel& z : s.klemmen)
            if (z.kennung[1] == art) erwartet.push_back(z);
        std::stable_sort(erwartet.begin(), erwartet.end(),
                         [](const Ziel& a, const Ziel& b) { return std::strcmp(a.kennung, b.kennung) < 0; });
        EXPECT_EQ(kl.size(), erwartet.size()) << verbunden(kl);
        for (size_t i = 0; i < std::min(kl.size(), erwartet.size()); ++i) {
            std::string z = kl[i];
            const Ziel& e = erwartet[i];
            SCOPED_TRACE(z);
            // (the shipped columns: identifier 1, number 42, path 71,
            // targets 127 and 149, each as wide as its field)
            z.resize(std::max<size_t>(z.size(), 168), ' ');
            const bool erste = i == 0 || std::strcmp(erwartet[i - 1].kennung, e.kennung) != 0;
            const std::string k = erste ? e.kennung : "";
            EXPECT_EQ(z.substr(0, 41), k + std::string(41 - k.size(), ' '));
            const std::string nr = e.nr;
            EXPECT_EQ(z.substr(41, 28), nr + std::string(28 - nr.size(), ' '));
            const std::string p = teilPfad(e.kennung, e.nr);
            EXPECT_EQ(z.substr(70, p.size() + 1), p + " ");
            const auto spalte = [](const char* t) { return t + std::string(20 - std::strlen(t), ' '); };
            EXPECT_EQ(z.substr(126, 20), spalte(e.ziel1));
            EXPECT_EQ(z.substr(148, 20), spalte(e.ziel2));
        }
    }
    // The path of the placed part of `kennung` numbered `nr`: the sheet and
    // column of the table's placement at its place.
    std::string teilPfad(const char* kennung, const std::string& nr) const
    {
        for (const Nummer& n : nummern(ids.at(kennung))) {
            if (n.nr != nr) continue;
            for (const Gesetzt& g : gesetzt)
                if (std::strcmp(g.p.kennung, kennung) == 0 && g.p.x == n.x && g.p.y == n.y) return pfad(g.seite, g.p.x);
        }
        return "?";
    }

    // Each coil's mirror shows every contact placed for it: the contact's
    // mirror symbol ("<contact>K") with the path where the contact lies.
    void spiegelPruefen()
    {
        for (const Spiegel& sp : spiegel) {
            SCOPED_TRACE("mirror of " + sp.kennung);
            std::multiset<std::pair<std::string, std::string>> soll, ist;
            for (const Gesetzt& g : gesetzt)
                if (g.p.art == Art::Kontakt && sp.kennung == g.p.kennung)
                    soll.insert({std::string(g.p.bauteil) + "K", pfad(g.seite, g.p.x)});
            std::string gezeigt;
            for (const auto& [symbol, texte] : sp.eintraege) {
                gezeigt += symbol;
                for (const std::string& t : texte) {
                    gezeigt += " " + t;
                    if (t.find('-') != std::string::npos && std::isdigit(static_cast<unsigned char>(t[0])))
                        ist.insert({symbol, t});
                }
                gezeigt += "\n";
            }
            std::printf("mirror of %s:\n%s", sp.kennung.c_str(), gezeigt.c_str());
            // The shipped set gives coils their first two text lines as the
            // header, none of them left empty.
            EXPECT_EQ(sp.kopf.size(), 2u) << gezeigt;
            for (const std::string& k : sp.kopf) EXPECT_FALSE(k.empty()) << gezeigt;
            EXPECT_FALSE(soll.empty()) << "a mirror for a device with contacts";
            EXPECT_EQ(ist, soll) << gezeigt;
        }
    }

    // The label sheets run from their page: the texts each sheet shows.
    std::vector<std::vector<Text>> schilder()
    {
        ModusUmschalten(MODUS_AUS);
        pumpen();
        AuswertTitelZeigen("Schilder");
        pumpen();
        plNachrichtBoxFragenLeeren();
        // While the run's closing information is up, the page behind it
        // lists the sheets already.
        static int zeilenBeiHinweis;
        zeilenBeiHinweis = -1;
        plNachrichtBoxBeobachter([](HWND) {
            if (zeilenBeiHinweis < 0) zeilenBeiHinweis = AuswertZeilenAnzahl();
        });
        PostMessage(rahmenSeite(MODUS_AUS), WM_COMMAND, 2510, 0);
        pumpen();
        plNachrichtBoxBeobachter(nullptr);
        for (const auto& f : plNachrichtBoxFragen())
            EXPECT_EQ(f.text.find("nicht finden"), std::string::npos) << f.text;
        EXPECT_GT(zeilenBeiHinweis, 0) << "the page while the information is up";
        std::vector<std::vector<Text>> blaetter;
        for (int n = 1; fs::exists(projekt / ("Schild." + std::to_string(n))); ++n) {
            bearbeiten("Schild." + std::to_string(n));
            if (std::string(AppZeiName()).find("Schild." + std::to_string(n)) == std::string::npos) break;
            blaetter.push_back(texteDerZeichnung());
        }
        return blaetter;
    }

    // Every drawing of the project marked (Ctrl+A) and exported as PDF
    // (Ctrl+E, "Starten"): the pages of the file written.
    int pdfExport()
    {
        ModusUmschalten(MODUS_PVW);
        pumpen();
        HWND liste = GetDlgItem(rahmenSeite(MODUS_PVW), 3000);
        SetFocus(liste);
        mit(VK_CONTROL, 'A');
        mit(VK_CONTROL, 'E');
        HWND d = wiDlgSuchen("Export");
        EXPECT_NE(d, 0u);
        if (d == 0) return -1;
        const std::string name = feld(d, 3020);
        EXPECT_EQ(name, stamm + ".pdf");
        EXPECT_EQ(fs::path(feld(d, 3010)) / "", projekt / "") << "into the project folder";
        plNachrichtBoxFragenLeeren();
        klick(d, 2500);
        EXPECT_EQ(wiDlgSuchen("Export"), 0u) << rahmenLetzteMeldung();
        return pdfSeiten(projekt / name);
    }

    // Each label sheet shows the identifiers of the devices, each once,
    // each with the device's texts (as its list row gives them) below it,
    // and no placeholder text.
    void schilderPruefen(const std::vector<std::vector<Text>>& blaetter)
    {
        std::multiset<std::string> kennungen;
        std::string platzhalter;
        for (const auto& b : blaetter)
            for (const Text& t : b) {
                if (t.gezeigt.find("Schild ") != std::string::npos) platzhalter += " " + t.gezeigt;
                if (ids.count(t.gezeigt) == 0) continue;
                kennungen.insert(t.gezeigt);
                std::vector<std::string> darunter;
                for (const Text& u : b)
                    if (std::abs(u.x - t.x) < 0.5 && u.y < t.y && u.y > t.y - 12 && !u.gezeigt.empty())
                        darunter.push_back(u.gezeigt);
                EXPECT_EQ(darunter, geraeteTexte[t.gezeigt]) << "the label of " << t.gezeigt;
            }
        EXPECT_EQ(platzhalter, "") << "placeholders printed on the labels";
        std::multiset<std::string> soll;
        for (const auto& [k, id] : ids) soll.insert(k);
        EXPECT_EQ(kennungen, soll);
    }

    // Everything the program wrote for the circuit against its table.
    void pruefen(const Schaltung& s)
    {
        geraeteListePruefen();
        klemmenListePruefen(s);
        klemmenListePruefen(s, 'W');
        kontaktVerweisePruefen(s);
        spiegelPruefen();
        const auto blaetter = schilder();
        schilderPruefen(blaetter);
        // a label page holds twenty strips of three
        EXPECT_EQ(blaetter.size(), (ids.size() + 59) / 60) << "label pages filled before the next";
        const int seiten = pdfExport();
        EXPECT_EQ(seiten, static_cast<int>(1 + s.seiten.size() + blaetter.size()))
            << "the cover, the sheets and the label sheets";
        // Each sheet's page shows the paths its mirrors show; no page a
        // placeholder.
        const fs::path pdf = projekt / (stamm + ".pdf");
        pdfBehalten(pdf);
        // The label sheets need no frame: their pages lie where the
        // project's list puts them, in the order of the drawings' names.
        std::vector<std::string> namen{stamm + ".01"};
        for (const char* seite : s.seiten) namen.push_back(stamm + "." + seite);
        for (size_t n = 1; n <= blaetter.size(); ++n) namen.push_back("Schild." + std::to_string(n));
        std::sort(namen.begin(), namen.end());
        std::set<int> schildSeiten;
        for (size_t n = 0; n < namen.size(); ++n)
            if (namen[n].rfind("Schild.", 0) == 0) schildSeiten.insert(static_cast<int>(n + 1));
        lesbarPruefen(pdf, schildSeiten);
        for (int n = 1; n <= seiten; ++n) {
            const std::string t = pdfText(pdf, n);
            EXPECT_EQ(t.find("Schild "), std::string::npos) << "page " << n;
            EXPECT_EQ(t.find('@'), std::string::npos) << "page " << n << ":\n" << t;
        }
        for (const Spiegel& sp : spiegel) {
            // the sheet's page: its title block names it
            std::string t;
            for (int n = 1; n <= seiten && t.empty(); ++n) {
                const std::string x = pdfText(pdf, n);
                if (x.find("Blatt " + sp.seite + "\n") != std::string::npos) t = x;
            }
            EXPECT_NE(t, "") << "the page of sheet " << sp.seite;
            for (const auto& [symbol, texte] : sp.eintraege)
                for (const std::string& x : texte)
                    EXPECT_NE(t.find(x), std::string::npos) << "the mirror of " << sp.kennung << " in the PDF: " << x;
        }
    }

    // The PDF kept where VELMO_ALLTAG_PDF names a folder, for a look at it.
    static void pdfBehalten(const fs::path& pdf)
    {
        const char* ziel = std::getenv("VELMO_ALLTAG_PDF");
        if (ziel == nullptr || *ziel == '\0') return;
        std::error_code f;
        fs::create_directories(ziel, f);
        fs::copy_file(pdf, fs::path(ziel) / pdf.filename(), fs::copy_options::overwrite_existing, f);
        EXPECT_FALSE(f) << "PDF not kept in " << ziel << ": " << f.message();
    }
    // No text of the PDF overprints another, leaves the page or runs
    // through the drawing frame; each page but those of `ohneRahmen` (the
    // label sheets) shows its frame.
    static void lesbarPruefen(const fs::path& pdf, const std::set<int>& ohneRahmen = {})
    {
        const lesbar::Befund b = lesbar::pruefen(pdf, ohneRahmen);
        std::printf("legibility of %s: %s\n%s", pdf.filename().c_str(), b.summe().c_str(), b.bericht.c_str());
        EXPECT_GT(b.woerter, 0) << "pdftotext read no words";
        EXPECT_EQ(b.ueberlappt, 0) << b.bericht;
        EXPECT_EQ(b.ausserhalb, 0) << b.bericht;
        EXPECT_EQ(b.rahmen, 0) << b.bericht;
        EXPECT_EQ(b.ohneRahmen, 0) << b.bericht;
    }

    // Every contact shows its device's identifier and the path of the
    // device's own placement beside it.
    void kontaktVerweisePruefen(const Schaltung& s)
    {
        std::map<std::string, std::vector<Text>> proSeite;
        for (const Gesetzt& g : gesetzt) {
            if (g.p.art != Art::Kontakt && g.p.art != Art::Teil) continue;
            SCOPED_TRACE(std::string(g.p.bauteil) + " of " + g.p.kennung + " on " + g.seite);
            if (proSeite.count(g.seite) == 0) {
                bearbeiten(stamm + "." + g.seite);
                proSeite[g.seite] = texteDerZeichnung();
            }
            std::multiset<std::string> dabei;
            for (const auto& [x, y] : g.texte)
                for (const Text& t : proSeite[g.seite])
                    if (t.x == x && t.y == y) dabei.insert(t.gezeigt);
            const Gesetzt& h = hauptVon(g.p.kennung);
            if (std::strncmp(g.p.bauteil, "SPS-", 4) == 0) {
                // A PLC channel shows its own address and text, not its
                // head's identifier and texts over again.
                EXPECT_EQ(dabei.count(g.p.kennung), 0u);
                std::set<std::string> adressen;
                for (const Ziel& z : s.klemmen)
                    if (std::strcmp(z.kennung, g.p.kennung) == 0) adressen.insert(z.ziel1);
                size_t eigene = 0;
                for (const std::string& t : dabei) eigene += adressen.count(t);
                EXPECT_EQ(eigene, 1u) << "its own address among its texts: " << [&] {
                    std::string d;
                    for (const std::string& t : dabei) d += " [" + t + "]";
                    return d;
                }();
                continue;
            }
            EXPECT_EQ(dabei.count(g.p.kennung), 1u);
            if (g.p.art == Art::Kontakt) {
                EXPECT_EQ(dabei.count(pfad(h.seite, h.p.x)), 1u) << "the device's path beside its contact";
            }
        }
    }
};

}  // namespace alltag
