// A new user's own project on the frame: started with a fresh home, a
// project from "Neues Projekt" with the shipped sample, sheets made with
// Ctrl+N, symbols typed into the editor's input line and given their
// devices in the windows that ask for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "equipment/apphaken.h"
#include "equipment/ges.h"
#include "frame/modus.h"
#include "platform/dienste/dateidialog.h"
#include "platform/dienste/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/neunutzer_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/dialog.h"

namespace projektpruef {

using namespace seitepruef;

class ProjektRahmen : public NeuNutzerRahmen {
protected:
    std::filesystem::path projekt;
    std::map<std::string, uint32_t> ids;  // identifier -> device

    // The frame started on the test folder `name`, HOME with "Zavik" in it.
    void starten(const char* name)
    {
        einrichten(name, {"home/Zavik", "arbeit"});
        rahmenStarten(args, argv, {"-W=1"});
        ASSERT_FALSE(HasFatalFailure());
        pumpen();
    }
    // "Projekt › Neues Projekt anlegen..." with the offered sample.
    void ausVorlage(const char* name)
    {
        ASSERT_TRUE(menueWaehlen(1503));
        pumpen();
        HWND dlg = wiDlgSuchen("PVWVERZANLEGEN");
        ASSERT_NE(dlg, 0u);
        ASSERT_EQ(std::filesystem::path(feld(dlg, 3100)).filename(), "Muster");
        const std::filesystem::path basis = wurzel / "home" / "Zavik";
        plDateiDialogAntwort(basis.c_str());
        klick(dlg, 2510);
        tippen(dlg, 3010, name);
        klick(dlg, 2500);
        ASSERT_EQ(wiDlgSuchen("PVWVERZANLEGEN"), 0u) << rahmenLetzteMeldung();
        projekt = basis / name;
        ASSERT_TRUE(std::filesystem::exists(projekt / (std::string(name) + ".01")));
    }
    // Ctrl+N on the drawing list: the name, page and first title line
    // typed, "Anlegen".
    void blattAnlegen(const char* name, const char* seite, const char* titel)
    {
        ModusUmschalten(MODUS_PVW);
        pumpen();
        SetFocus(GetDlgItem(rahmenSeite(MODUS_PVW), 3000));
        mit(VK_CONTROL, 'N');
        HWND d = wiDlgSuchen("ZeiAnlegen");
        ASSERT_NE(d, 0u);
        tippen(d, 3000, name);
        tippen(d, 3011, "");
        tippen(d, 3010, seite);
        for (int id = 3020; id <= 3024; ++id) tippen(d, id, "");
        tippen(d, 3020, titel);
        klick(d, 2500);
        ASSERT_EQ(wiDlgSuchen("ZeiAnlegen"), 0u) << rahmenLetzteMeldung();
        pumpen();
        ASSERT_TRUE(std::filesystem::exists(projekt / (std::string(name) + "." + seite)));
    }
    // The drawing chosen in the list and opened with Ctrl+B (if it is not
    // the one open already).
    void bearbeiten(const std::string& datei)
    {
        if (Modus() == MODUS_EDIT && std::string(AppZeiName()).find(datei) != std::string::npos) return;
        ModusUmschalten(MODUS_PVW);
        pumpen();
        zeileWaehlen(datei.c_str());
        if (cursorEintrag() != datei) return;  // said by zeileWaehlen
        mit(VK_CONTROL, 'B');
        ASSERT_EQ(Modus(), MODUS_EDIT) << rahmenLetzteMeldung();
        ASSERT_NE(std::string(AppZeiName()).find(datei), std::string::npos) << AppZeiName();
        plNachrichtBoxFragenLeeren();
    }
    // The cursor moved to (x, y) by the input line, from where it stands.
    static void nach(double x, double y)
    {
        const STT* s = BefAktZustand();
        char z[80];
        std::snprintf(z, sizeof z, "BW %g %g", (x - s->x) / s->mass, (y - s->y) / s->mass);
        eingabeZeile(z);
    }
    static void speichern()
    {
        SetFocus(GetDlgItem(EdtFenster(), 5000));
        mit(VK_CONTROL, 'S');
        EXPECT_FALSE(ZeiIstGeaendert()) << rahmenLetzteMeldung();
    }
    static std::set<uint32_t> alleIds()
    {
        std::set<uint32_t> s;
        GesDurchlaufen([](const appgeraet* g, void* b) { static_cast<std::set<uint32_t>*>(b)->insert(g->id); }, &s);
        return s;
    }
    static std::string kennungVon(uint32_t id)
    {
        appgeraet g;
        return GesHolen(id, &g) == 0 ? g.kg : "";
    }
    // "Unterbauteile zuweisen": the row of the device `id` clicked, OK.
    static void unterZuweisen(uint32_t id)
    {
        HWND d = wiDlgSuchen("DB1352");
        ASSERT_NE(d, 0u) << "the contact waits for its device";
        if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
        rahmenPumpen();
        HWND liste = GetDlgItem(d, 3100);
        std::string zeilen;
        bool gefunden = false;
        for (int i = 0; i < SendMessage(liste, LB_GETCOUNT, 0, 0) && !gefunden; ++i) {
            char t[400] = "";
            SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            zeilen += std::string(t) + "\n";
            // identifier and text, 20 columns each, then the item's number
            if (std::strlen(t) <= 40 || static_cast<uint32_t>(std::atol(t + 40)) != id) continue;
            rahmenZeileKlicken(liste, i);
            gefunden = true;
        }
        ASSERT_TRUE(gefunden) << zeilen;
        ASSERT_TRUE(IsWindowEnabled(GetDlgItem(d, 2500))) << zeilen;
        klick(d, 2500);
        ASSERT_EQ(wiDlgSuchen("DB1352"), 0u) << "the device has a free part of this kind";
    }
    // A further part of the device `id` placed at the cursor from
    // "Betriebsmittel › Unterbauteile...": the parts named `bauteil` looked
    // for, the device's row and its parts' row of this kind chosen,
    // "Setzen". `einziges`: the device is the only one with such parts
    // unplaced, and it comes chosen.
    static void ausListeSetzen(const char* bauteil, uint32_t id, bool einziges = false)
    {
        ASSERT_TRUE(menueWaehlen(1359));
        pumpen();
        HWND d = wiDlgSuchen("DB1359");
        ASSERT_NE(d, 0u);
        tippen(d, 3130, bauteil);
        taste(VK_RETURN);
        HWND geraete = GetDlgItem(d, 3100);
        if (einziges) {
            ASSERT_EQ(SendMessage(geraete, LB_GETCOUNT, 0, 0), 1) << "one device has unplaced parts " << bauteil;
        }
        std::string zeilen;
        int zeile = -1;
        for (int i = 0; i < SendMessage(geraete, LB_GETCOUNT, 0, 0); ++i) {
            char t[400] = "";
            SendMessage(geraete, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            zeilen += std::string(t) + "\n";
            const char* hinten = std::strchr(t, 0x03);  // the hidden fields: the id first
            if (hinten != nullptr && static_cast<uint32_t>(std::atol(hinten + 1)) == id) zeile = i;
        }
        ASSERT_GE(zeile, 0) << "the device has unplaced parts " << bauteil << ":\n" << zeilen;
        if (einziges) {
            ASSERT_EQ(SendMessage(geraete, LB_GETCURSEL, 0, 0), zeile) << zeilen;
        }
        if (SendMessage(geraete, LB_GETCURSEL, 0, 0) != zeile) rahmenZeileKlicken(geraete, zeile);
        // the device's parts on the right: the row of this kind ("Ub KLEMME Reihenklemme (98)")
        HWND teile = GetDlgItem(d, 3200);
        std::string teilZeilen;
        int teil = -1;
        for (int i = 0; i < SendMessage(teile, LB_GETCOUNT, 0, 0) && teil < 0; ++i) {
            char t[400] = "";
            SendMessage(teile, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            teilZeilen += std::string(t) + "\n";
            std::istringstream w(t);
            std::string code, name;
            w >> code >> name;
            if (name == bauteil) teil = i;
        }
        ASSERT_GE(teil, 0) << teilZeilen;
        if (SendMessage(teile, LB_GETCURSEL, 0, 0) != teil) rahmenZeileKlicken(teile, teil);
        ASSERT_EQ(feld(d, 3000), bauteil);
        ASSERT_TRUE(IsWindowEnabled(GetDlgItem(d, 2500)));
        klick(d, 2500);
        pumpen();
        if (HWND offen = wiDlgSuchen("DB1359")) SendMessage(offen, WM_CLOSE, 0, 0);
        pumpen();
    }
};

}  // namespace projektpruef

using projektpruef::ProjektRahmen;
