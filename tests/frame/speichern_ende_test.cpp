// A save is one only when every file of it was written: the equipment file
// that cannot be written keeps the program at its end, the edit in memory
// and marked changed, and the message names the file; once the cause is
// gone, the next save writes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/ges.h"
#include "frame/modus.h"
#include "platform/basis/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/anwdaten.h"

namespace fs = std::filesystem;

namespace {

class SpeichernEnde : public DemoSeite {};

TEST_F(SpeichernEnde, AnEquipmentFileNotWrittenKeepsTheProgramAndTheEdit)
{
    EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
    rahmenPumpen();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    const fs::path bm = fs::path(demo.projekt()) / "BMittel.zvk";
    const std::string vorher = seitepruef::lesen(bm);
    // An edit of the equipment data, as the equipment page makes one.
    appgeraet g;
    ASSERT_EQ(GesHolen(4, &g), 0);
    ASSERT_STREQ(g.kg, "Lasttrennschalter 63 A");
    std::snprintf(g.kg, sizeof g.kg, "%s", "Pumpe Nordbecken 4711");
    ASSERT_EQ(GesAendern(4, &g), 0);
    AppGeaendert(4, 1);
    ASSERT_TRUE(ZeiIstGeaendert());
    auto warnungen = [] {
        int n = 0;
        for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen())
            if (std::string(f.text).find("BMittel.zvk") != std::string::npos && (f.typ & MB_TYPEMASK) == MB_OK) ++n;
        return n;
    };
    {
        // The drawing's own file is replaced first; every replacement after
        // it fails, the equipment file's among them.
        PlFehlerScope fehler;
        plFehlerSetzen(PlFehlerArt::Umbenennen, 2, true);

        // Strg+S: said, and the sheet stays marked changed.
        plNachrichtBoxFragenLeeren();
        EdtBefehlPosten(1004);
        rahmenPumpen();
        EXPECT_GE(plFehlerAusgeloest(PlFehlerArt::Umbenennen), 1);
        EXPECT_EQ(warnungen(), 1) << rahmenLetzteMeldung();
        EXPECT_TRUE(ZeiIstGeaendert()) << "marked saved though the equipment file was not written";

        // Beenden, Ja: said again, and the program stays with the edit.
        plFehlerSetzen(PlFehlerArt::Umbenennen, 2, true);
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(IDYES);
        PostMessage(anwHauptfenster(), WM_CLOSE, 0, 0);
        rahmenPumpen();
        ASSERT_EQ(anwLaufZustand(), 2) << "the program ended and dropped the edit";
        ASSERT_FALSE(plNachrichtBoxFragen().empty());
        EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(warnungen(), 1);
        EXPECT_TRUE(ZeiIstGeaendert());
        EXPECT_EQ(seitepruef::lesen(bm), vorher);
    }
    // The cause gone: the next save writes the edit, and the end asks nothing.
    plNachrichtBoxFragenLeeren();
    EdtBefehlPosten(1004);
    rahmenPumpen();
    EXPECT_NE(seitepruef::lesen(bm).find("Pumpe Nordbecken 4711"), std::string::npos);
    EXPECT_FALSE(ZeiIstGeaendert());
    EXPECT_TRUE(plNachrichtBoxFragen().empty()) << plNachrichtBoxFragen()[0].text;
}

}  // namespace
