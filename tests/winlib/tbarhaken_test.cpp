// Tests of the toolbar hook table: the answers with no image module, and
// registered hooks taking over member by member.
#include "tests/winlib/bibpruef.h"
#include "platform/fenster/menue.h"
#include "platform/gdi/systemwerte.h"
#include "winlib/pruefnaht.h"
#include "winlib/tbarhaken.h"

using bibpruef::Fixture;

namespace {

class Haken : public Fixture {};

TEST_F(Haken, WithoutAnImageModuleSizesStayAsBeforeSetUpAndNoFaceArrives)
{
    // A size is changed by hand to show that the next set-up overwrites it.
    TbarGroesse().knopfB = 30;  // a build's "X*"
    TbarGroesseSetzen();        // the next build starts again from the sizes before set-up
    const TbarGroessen& g = TbarGroesse();
    EXPECT_EQ(g.leisteX, 12);
    EXPECT_EQ(g.leisteY, 12);
    EXPECT_EQ(g.knopfB, 10);
    EXPECT_EQ(g.knopfH, 10);
    // With no hook, the button height is 12.
    EXPECT_EQ(TbarKnopfHoehe(), 12);
    EXPECT_EQ(TbarBildModul(), 0u);
    EXPECT_EQ(wiTbarMarkAnzahl(), 0);
    HWND dlg = oeffnen("bibprobe");
    ASSERT_NE(dlg, 0u);
    HWND knopf = GetDlgItem(dlg, 1001);
    // Without an image module, neither name sends a face, with or without the leading dot.
    TbarBildSetzen(knopf, ".gemischt");
    TbarBildSetzen(knopf, "gemischt");
    EXPECT_TRUE(bibpruef::bilder[knopf].empty());
    TbarBildModulSetzen(anwInstanz());
    EXPECT_EQ(TbarBildModul(), anwInstanz());
}

TEST_F(Haken, RegisteredHooksTakeOverAndResetRestoresNoModule)
{
    // These are static so that the captureless lambdas below can read and change them.
    static int markiert = 0;
    static int gesetzt = 0;
    WiTbarHaken h{};
    h.markAnzahl = [] { return markiert; };
    h.knopfHoehe = [] { return 26; };
    h.groesseSetzen = [] { ++gesetzt; };
    wiTbarHakenSetzen(h);
    markiert = 3;
    EXPECT_EQ(wiTbarMarkAnzahl(), 3);
    EXPECT_EQ(TbarKnopfHoehe(), 26);
    EXPECT_EQ(wiTbarVersatz(), 12);
    TbarGroesseSetzen();
    EXPECT_EQ(gesetzt, 1);
    WiTbarHaken nur{};
    nur.bildModul = [] { return static_cast<HMODULE>(7); };
    wiTbarHakenSetzen(nur);  // members left NULL go back to no module
    EXPECT_EQ(TbarBildModul(), 7u);
    // The second hook set has no height member, so the height falls back to 12.
    EXPECT_EQ(TbarKnopfHoehe(), 12);
    wiTbarHakenZuruecksetzen();
    EXPECT_EQ(wiTbarMarkAnzahl(), 0);
    EXPECT_EQ(TbarBildModul(), 0u);
}

TEST_F(Haken, DialogMenuBarIsSetChangedAndRemoved)
{
    HWND dlg = oeffnen("bibprobe");
    ASSERT_NE(dlg, 0u);
    bibpruef::Aktuell a(dlg);
    EXPECT_EQ(wiDlgMenuSetzen("gibtesnicht"), 0);
    EXPECT_EQ(GetMenu(dlg), 0u);
    ASSERT_EQ(wiDlgMenuSetzen("bib_menu"), 1);
    HMENU m = GetMenu(dlg);
    ASSERT_NE(m, 0u);
    // The answers rise by one for each appended entry: 2 for the separator, then 3 for the print
    // item.
    EXPECT_EQ(wiDlgLeisteEintrag(0, 0, nullptr), 2);  // a separator
    EXPECT_EQ(wiDlgLeisteEintrag(0, 104, "&Drucken"), 3);
    wiDlgLeisteFrei(104, 0);
    EXPECT_TRUE(GetMenuState(m, 104, MF_BYCOMMAND) & MF_GRAYED);
    wiDlgLeisteHaken(101, 1);
    EXPECT_TRUE(GetMenuState(m, 101, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(wiDlgLeisteLoeschen(104), 0);
    wiMenuPunktWeg(1, 101);
    // GetMenuState answers 0xFFFFFFFF for a command that is no longer in the menu.
    EXPECT_EQ(GetMenuState(m, 101, MF_BYCOMMAND), 0xFFFFFFFFu);
    wiDlgMenuWeg();
    EXPECT_EQ(GetMenu(dlg), 0u);
    // Removing the menu bar also destroys the menu, so the old handle is no longer a menu.
    EXPECT_FALSE(IsMenu(m));
}

}  // namespace
