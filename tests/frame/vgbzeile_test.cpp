// Tests of the defaults-set chooser rows: the description is cut or padded
// to 80 columns, so a long one cannot spoil the path read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "config/vorgaben.h"
#include "frame/modstart.h"
#include "frame/pruefnaht.h"
#include "platform/dateien/pruefnaht.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/dateien/profil.h"
#include "platform/dateien/ressource.h"
#include "platform/basis/winconst.h"
#include "support/pfade.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "tests/tempmuster.h"

namespace {

int vzInit(int, const char* const*) { return 0; }
int vzExit() { return 0; }
int vzBefehl(UINT, WPARAM, LPARAM) { return 0; }

TEST(VgbZeile, RowsKeepThePathWhateverTheDescription)
{
    // mkdtemp fills the template in place, so muster then names a fresh directory; pointing
    // XDG_CONFIG_HOME at it keeps the test's config files away from the user's.
    std::string muster = tempMuster("velmo-vgbzeile-");
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    setenv("XDG_CONFIG_HOME", muster.c_str(), 1);
    plFensterSystemEnde();
    anwZuruecksetzen();
    anwDaten()->instanz = LoadLibrary("vgbzeilen");
    ASSERT_NE(anwDaten()->instanz, 0u);
    anwLaufZustandSetzen(2);
    ASSERT_EQ(wiDlgInit(), 0);
    HWND dlg = wiDlgOeffnen("vgbzeilen", vzInit, vzExit, vzBefehl);
    ASSERT_NE(dlg, 0u);
    ASSERT_EQ(wiDlgBetreten(dlg), 1);

    // With no row selected the chooser answers -1.
    EXPECT_EQ(VgbZeileWaehlen(), -1);  // nothing selected
    const std::string pfadA = "/daten/Saetze/Standard.vgb";
    const std::string pfadB = "/daten/Mit Blank/Sonder Satz.vgb";
    VgbZeile(pfadA.c_str(), "Standard");
    // A 120-column description is cut to 80, so row 1 reads back as 80 'L' followed directly by
    // pfadB.
    VgbZeile(pfadB.c_str(), std::string(120, 'L').c_str());
    char zeile[400] = "";
    SendDlgItemMessage(dlg, 3000, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(zeile));
    EXPECT_EQ(std::string(zeile), std::string(80, 'L') + pfadB);
    SendDlgItemMessage(dlg, 3000, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(zeile));
    // "Standard" has 8 columns and is padded with 72 spaces to reach 80 before pfadA.
    EXPECT_EQ(std::string(zeile), "Standard" + std::string(72, ' ') + pfadA);

    SendDlgItemMessage(dlg, 3000, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(VgbZeileWaehlen(), 0);
    // The name comes from the path's file name without ".vgb", not from the description, and the
    // path's blanks survive the read back.
    EXPECT_EQ(std::string(VgbSetNameZeiger()), "Sonder Satz");
    EXPECT_EQ(std::string(VgbSetPfadZeiger()), pfadB);
    VgbZeileZeigen();
    char text[100] = "";
    GetDlgItemText(dlg, 3002, text, sizeof text);
    // The path field 3002 shows the path shortened by pfadkurzn to 40 columns.
    EXPECT_EQ(std::string(text), pfadkurzn(pfadB.c_str(), 40));

    // Teardown runs the setup in reverse, then removes the temporary directory.
    wiDlgVerlassen();
    wiDlgAlleSchliessen();
    wiDlgFrei();
    plFensterSystemEnde();
    FreeLibrary(anwDaten()->instanz);
    anwZuruecksetzen();
    std::string weg = std::string("rm -rf '") + muster + "'";
    EXPECT_EQ(std::system(weg.c_str()), 0);
}

}  // namespace
