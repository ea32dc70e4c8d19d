// The replacement-component and component-window files: their lines read
// and written back, and each editor saving its file unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lists/ersatzbtl.h"
#include "platform/fenster/backend.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/basis/winconst.h"
#include "tests/equipment/bmtest.h"
#include "tests/project/projpruef.h"
#include "winlib/dialog.h"

namespace {

using Ersatz = bmtest::BmTest;

TEST_F(Ersatz, ComponentWindowLines)
{
    const std::string lang(60, 'e');
    const struct {
        const char* zeile;
        const char* bauteil;
        const char* anzeige;
        std::string text;
        std::string zurueck;
    } faelle[] = {
        {"K1 (Sch\xFCtz) Hauptsch\xFCtz", "K1", "Sch\xFCtz", "Hauptsch\xFCtz", "K1         (Sch\xFCtz) Hauptsch\xFCtz"},
        {"K1 Hauptsch\xFCtz", "K1", "", "Hauptsch\xFCtz", "K1         Hauptsch\xFCtz"},
        {"LAMPE", "LAMPE", "", "", "LAMPE"},
    };
    for (const auto& f : faelle) {
        fenstersatz s{};
        ASSERT_EQ(BfeZeileLesen(&s, f.zeile), 1) << f.zeile;
        EXPECT_STREQ(s.bauteil, f.bauteil);
        EXPECT_STREQ(s.anzeige, f.anzeige);
        EXPECT_EQ(s.text, f.text);
        char z[ELSZEILESUP + 1];
        BfeZeileSchreiben(&s, z, sizeof z);
        EXPECT_EQ(z, f.zurueck);
    }
    // A long explanation is kept whole, as the editor's component window reads it.
    fenstersatz s{};
    ASSERT_EQ(BfeZeileLesen(&s, ("M3 " + lang).c_str()), 1);
    EXPECT_EQ(s.text, lang);
    // Section lines name the records after them; other ')' lines are none.
    std::strcpy(s.kopf.name, "alt");
    EXPECT_EQ(BfeZeileLesen(&s, ")S Seite  Eins "), 2);
    EXPECT_STREQ(s.kopf.name, "Seite  Eins");
    EXPECT_EQ(BfeZeileLesen(&s, ")X"), 0);
}

TEST_F(Ersatz, ReplacementLines)
{
    const struct {
        const char* zeile;
        const char* zurueck;
    } faelle[] = {
        {"A B C D E F G", "A B C D E F"},
        {"  K1   K2  ", "K1 K2"},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& f : faelle) {
        ersatzsatz s{};
        ASSERT_EQ(EbtZeileLesen(&s, f.zeile), 1);
        char z[ELSZEILESUP + 1];
        EbtZeileSchreiben(&s, z, sizeof z);
        EXPECT_STREQ(z, f.zurueck) << f.zeile;
    }
    ersatzsatz s{};
    std::strcpy(s.namen[0], "K1");
    std::strcpy(s.namen[2], "K3");
    char z[ELSZEILESUP + 1];
    EbtZeileSchreiben(&s, z, sizeof z);
    EXPECT_STREQ(z, "K1 K3") << "an empty first replacement leaves one blank";

    // A name beginning with ')' is written behind a blank: as the line's
    // first character it would end the file on the next load.
    ersatzsatz k{};
    std::strcpy(k.namen[0], ")K");
    EbtZeileSchreiben(&k, z, sizeof z);
    EXPECT_STREQ(z, " )K");
    ersatzsatz r{};
    ASSERT_EQ(EbtZeileLesen(&r, z), 1);
    EXPECT_STREQ(r.namen[0], ")K");
    fenstersatz f{};
    std::strcpy(f.bauteil, ")B");
    std::strcpy(f.text, "Text");
    BfeZeileSchreiben(&f, z, sizeof z);
    EXPECT_STREQ(z, " )B         Text");
    fenstersatz g{};
    ASSERT_EQ(BfeZeileLesen(&g, z), 1);
    EXPECT_STREQ(g.bauteil, ")B");
    EXPECT_STREQ(g.text, "Text");

    // Without a name, or with a text beginning with '(', the empty brackets
    // keep the text where it was.
    struct {
        const char *bauteil, *text, *zeile;
    } const fensterFaelle[] = {{"", "Hauptschuetz", "() Hauptschuetz"}, {"K1", "(alt) neu", "K1         () (alt) neu"}};
    for (const auto& f2 : fensterFaelle) {
        fenstersatz w{};
        std::strcpy(w.bauteil, f2.bauteil);
        std::strcpy(w.text, f2.text);
        BfeZeileSchreiben(&w, z, sizeof z);
        EXPECT_STREQ(z, f2.zeile);
        fenstersatz zurueck{};
        ASSERT_EQ(BfeZeileLesen(&zurueck, z), 1);
        EXPECT_STREQ(zurueck.bauteil, f2.bauteil);
        EXPECT_STREQ(zurueck.anzeige, "");
        EXPECT_STREQ(zurueck.text, f2.text);
    }
    // A display name cut at its 20 characters right after a blank ends
    // without it, so it reads back as saved.
    fenstersatz lang{};
    ASSERT_EQ(BfeZeileLesen(&lang, "X1 (neunzehn Zeichen ab xyz"), 1);
    EXPECT_STREQ(lang.anzeige, "neunzehn Zeichen ab");
    BfeZeileSchreiben(&lang, z, sizeof z);
    fenstersatz wieder{};
    ASSERT_EQ(BfeZeileLesen(&wieder, z), 1);
    EXPECT_STREQ(wieder.anzeige, lang.anzeige);
}

TEST_F(Ersatz, EditorsSaveTheirFilesUnchanged)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    const struct {
        void (*oeffnen)(const char*);
        const char* dialog;
        const char* datei;
        std::string inhalt;
    } faelle[] = {
        {ErsatzBtlOeffnen, "ErsatzBTL", "BAUTEILA", ")S Motoren\r\nM1 M2 M3\r\n)S Lampen\r\nL1 L2\r\n"},
        {BtlFensterOeffnen, "BTLFenster", "BAUTEILK",
         ")S Steuerung\r\nK1         (Sch\xFCtz) Hauptsch\xFCtz\r\nS1         Taster\r\n"},
    };
    for (const auto& f : faelle) {
        eqtest::schreiben(pfad(f.datei), f.inhalt);
        f.oeffnen(pfad(f.datei).c_str());
        projpruef::dlgPumpen();
        HWND d = wiDlgSuchen(f.dialog);
        ASSERT_NE(d, 0u) << f.dialog;
        if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(d, (std::string(z) + "/" + f.dialog + ".png").c_str());
        SendMessage(d, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        EXPECT_EQ(wiDlgSuchen(f.dialog), 0u);
        EXPECT_EQ(eqtest::lesen(pfad(f.datei)), f.inhalt) << f.dialog;
    }
    projpruef::dialogWirtEnde();
}

// Enter in a row's cell takes what was typed and adds a row below whose
// first cell is edited; Enter on that new row, nothing typed into it, adds
// no other. Before, Enter in a cell did nothing (the next typing went on
// behind the cell's text) and each Enter on the rows added another row.
using AntwortErsatz = Ersatz;
TEST_F(AntwortErsatz, EnterInACellAddsOneRowBelowAndEditsIt)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    eqtest::schreiben(pfad("BAUTEILA"), ")S Motoren\r\nM1 M2 M3\r\n)S Lampen\r\nL1 L2\r\n");
    ErsatzBtlOeffnen(pfad("BAUTEILA").c_str());
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("ErsatzBTL");
    ASSERT_NE(d, 0u);
    const HWND feld = GetDlgItem(d, 4702);
    const POINT p = plHeadlessPunkt(GetDlgItem(d, 4700), 12, 6);
    plHeadlessKlick(p.x, p.y);
    plHeadlessKlick(p.x, p.y);
    projpruef::dlgPumpen();
    ASSERT_EQ(GetFocus(), feld) << "the first cell is edited";
    plHeadlessText("M9");
    plHeadlessTaste(VK_RETURN);
    projpruef::dlgPumpen();
    EXPECT_EQ(GetFocus(), feld) << "the new row's first cell is edited";
    plHeadlessTaste(VK_RETURN);
    plHeadlessTaste(VK_RETURN);
    projpruef::dlgPumpen();
    EXPECT_EQ(GetFocus(), feld);
    plHeadlessText("N1");
    projpruef::dlgPumpen();
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(d, (std::string(z) + "/ErsatzBTL_enter.png").c_str());
    SendMessage(d, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("ErsatzBTL"), 0u);
    EXPECT_EQ(eqtest::lesen(pfad("BAUTEILA")), ")S Motoren\r\nM9 M2 M3\r\nN1\r\n)S Lampen\r\nL1 L2\r\n");
    projpruef::dialogWirtEnde();
}

// Esc on the rows and the window's close button with a changed table ask
// "Änderungen speichern?" with Abbrechen, which keeps the window and what
// was typed; Nein closes it and leaves the file, Ja saves it. Esc in a cell
// put its value back, and a second Esc then asks nothing. Before, the
// question had no Abbrechen and its Esc or close button dropped the edits.
TEST_F(AntwortErsatz, EscAndTheCloseButtonAskWithAbbrechen)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    const std::string inhalt = ")S Motoren\r\nM1 M2 M3\r\n";
    enum Weg { Esc, Knopf, ZelleEsc };
    const struct {
        Weg weg;
        int antwort;
        bool offen;
        std::string datei;
    } faelle[] = {
        {Esc, IDCANCEL, true, inhalt},
        {Esc, IDNO, false, inhalt},
        {Esc, IDYES, false, ")S Motoren\r\nM1 M2 M3\r\n?\r\n"},
        {Knopf, IDCANCEL, true, inhalt},
        {Knopf, IDNO, false, inhalt},
        {Knopf, IDYES, false, ")S Motoren\r\nM1 M2 M3\r\n?\r\n"},
        {ZelleEsc, IDYES, false, inhalt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.weg << " " << f.antwort);
        eqtest::schreiben(pfad("BAUTEILA"), inhalt);
        ErsatzBtlOeffnen(pfad("BAUTEILA").c_str());
        projpruef::dlgPumpen();
        HWND d = wiDlgSuchen("ErsatzBTL");
        ASSERT_NE(d, 0u);
        if (f.weg == ZelleEsc) {
            const POINT p = plHeadlessPunkt(GetDlgItem(d, 4700), 12, 6);
            plHeadlessKlick(p.x, p.y);
            plHeadlessKlick(p.x, p.y);
            projpruef::dlgPumpen();
            ASSERT_EQ(GetFocus(), GetDlgItem(d, 4702));
            plHeadlessText("X9");
            projpruef::dlgPumpen();
            UpdateWindow(GetDlgItem(d, 4702));  // the row takes the typing
            plHeadlessTaste(VK_ESCAPE);
            projpruef::dlgPumpen();
        } else {
            SendMessage(d, WM_COMMAND, 2555, 0);  // a new row below
        }
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(f.antwort);
        if (f.weg == Knopf) plBackendSchliessen(d);
        else SendMessage(d, WM_COMMAND, IDCANCEL, 0);
        projpruef::dlgPumpen();
        plNachrichtBoxSkriptLeeren();
        if (f.weg == ZelleEsc) {
            EXPECT_TRUE(plNachrichtBoxFragen().empty()) << "nothing left changed";
        } else {
            ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
            EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
            EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        }
        EXPECT_EQ(wiDlgSuchen("ErsatzBTL") != 0, f.offen);
        EXPECT_EQ(eqtest::lesen(pfad("BAUTEILA")), f.datei);
        if (f.offen) {
            plNachrichtBoxAntwort(IDNO);
            wiDlgSlotSchliessen(wiDlgSlot(d));
            projpruef::dlgPumpen();
            plNachrichtBoxSkriptLeeren();
        }
    }
    projpruef::dialogWirtEnde();
}

}  // namespace
