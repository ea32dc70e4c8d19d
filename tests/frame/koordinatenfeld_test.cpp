// The cursor's coordinate fields on the running frame, headless, over a
// working copy of the demo, typed into as a user does: "197.5" is 197.5
// (the point is no thousands separator before a single digit), a point off
// the sheet is said in the status bar's message part, and the message goes
// once the point is back on the sheet.
#include <gtest/gtest.h>

#include <string>

#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "editor/statusfeld.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/editor_pruef.h"
#include "winlib/winbib.h"

namespace {

class KoordinatenLauf : public DemoLauf {
protected:
    // A click into field n, its text taken back, `text` typed.
    static void tippen(int n, const char* text)
    {
        RECT r;
        GetWindowRect(GetDlgItem(EdtFenster(), STATUSFELDID + n), &r);
        plHeadlessZeitVor(1000);  // no double click: that opens the popup
        plHeadlessKlick(r.right - 3, (r.top + r.bottom) / 2);
        plHeadlessTaste(VK_END);
        for (int i = 0; i < 12; ++i) plHeadlessTaste(VK_BACK);
        plHeadlessText(text);
        rahmenPumpen();
    }
    static std::string meldung()
    {
        char t[300] = "";
        wiStatusTextHolen(4, t, sizeof t);
        return t;
    }
};

TEST_F(KoordinatenLauf, APointTypedIsReadAsTheCommandLineReadsItAndOffTheSheetIsSaid)
{
    const double x0 = BefRasterWerte()->mkx, y0 = BefRasterWerte()->mky;
    struct Fall {
        int feld;
        const char* getippt;
        double wert;  // relative to the origin
        bool aussen;
    } faelle[] = {
        {4, "197.5", 197.5, false}, {3, "212.5", 212.5, false}, {4, "197,5", 197.5, false},
        {4, "1975", 1975, true},    {4, "120", 120, false},    {3, "1.234", 1234, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        tippen(f.feld, f.getippt);
        if (f.feld == 3) {
            EXPECT_DOUBLE_EQ(BefAktZustand()->x - x0, f.wert);
        } else {
            EXPECT_DOUBLE_EQ(BefAktZustand()->y - y0, f.wert);
        }
        if (f.aussen) {
            EXPECT_NE(meldung().find("au\xDF" "erhalb des Blatts (420 x 297)"), std::string::npos) << meldung();
        } else {
            EXPECT_EQ(meldung(), "");
        }
        plHeadlessTaste(VK_RETURN);
        rahmenPumpen();
    }
}

}  // namespace
