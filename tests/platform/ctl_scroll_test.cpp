// Tests of scroll bars on the headless backend: the value rules, window bars
// that hide or disable when not needed, the control's arrows, page areas,
// repeat, thumb tracking with 32-bit positions, keys and disabled arrows,
// and a window bar driven through its non-client press.
#include <string>

#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/systemwerte.h"
#include "tests/platform/ctl_pruef.h"

using namespace ctlpruef;
using V = std::vector<std::string>;

namespace {

class Scroll : public Fixture {
protected:
    // Bar id 90 at (300,20), vertical 17×200 by default, set to range 0 to 100, page 10 and
    // position 50; the log is cleared so setup does not count.
    HWND leiste(DWORD stil = SBS_VERT, int b = 17, int h = 200)
    {
        HWND s = kind("SCROLLBAR", stil, 300, 20, b, h, 90);
        // SCROLLINFO fields in order: cbSize, fMask, nMin, nMax, nPage, nPos, nTrackPos.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
        SetScrollInfo(s, SB_CTL, &si, TRUE);
        plHeadlessPumpen();
        rollen.clear();
        return s;
    }
    static V nimmRollen()
    {
        V v;
        v.swap(rollen);
        return v;
    }
};

TEST_F(Scroll, ValuesAreKeptInRange)
{
    HWND s = kind("SCROLLBAR", SBS_HORZ, 10, 10, 200, 17, 91);
    EXPECT_EQ(GetScrollPos(s, SB_CTL), 0);
    int mn = -1, mx = -1;
    GetScrollRange(s, SB_CTL, &mn, &mx);
    EXPECT_EQ(mx, 0);  // a scroll bar control starts with an empty range
    // Each case sets all values at once and expects the position and page that are kept. The
    // highest position is max - page + 1, so 95 becomes 91 with page 10. A page larger than the
    // range (11 units for 0..10) shrinks to 11, leaving position 0. Positions below min rise to
    // min, and values beyond 16 bits such as 70000 are kept.
    struct Fall {
        int min, max;
        UINT page;
        int pos;
        int erwartetPos;
        UINT erwartetPage;
    } faelle[] = {
        {0, 100, 10, 95, 91, 10},   {0, 100, 0, 150, 100, 0},       {10, 20, 0, 5, 10, 0},
        {0, 10, 50, 5, 0, 11},      {0, 200000, 0, 70000, 70000, 0}, {-50, 50, 1, -60, -50, 1},
    };
    for (auto& f : faelle) {
        SCROLLINFO si{sizeof si, SIF_ALL, f.min, f.max, f.page, f.pos, 0};
        // SetScrollInfo returns the position that was kept.
        EXPECT_EQ(SetScrollInfo(s, SB_CTL, &si, FALSE), f.erwartetPos) << f.min << ".." << f.max;
        SCROLLINFO aus{sizeof aus, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(s, SB_CTL, &aus));
        EXPECT_EQ(aus.nPos, f.erwartetPos);
        EXPECT_EQ(aus.nPage, f.erwartetPage);
        // No drag is running, so the track position equals the position.
        EXPECT_EQ(aus.nTrackPos, f.erwartetPos);
    }
    // SetScrollPos returns the previous position, -50 from the last case, and 7 lies inside
    // -50..50.
    EXPECT_EQ(SetScrollPos(s, SB_CTL, 7, FALSE), -50);
    EXPECT_EQ(SendMessage(s, SBM_GETPOS, 0, 0), 7);
}

TEST_F(Scroll, WindowBarHidesOrDisablesWhenNotNeeded)
{
    // A second window of the parent class, child id 92, with its own vertical bar.
    HWND w = kind("CtlEltern", WS_VSCROLL | WS_BORDER, 10, 10, 200, 150, 92);
    RECT c0;
    GetClientRect(w, &c0);
    // Range 0 to 10 is 11 units, within a page of 20, so the bar is hidden and the client widens
    // by exactly the bar's width.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 10, 20, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    RECT c1;
    GetClientRect(w, &c1);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(c1.right - c0.right, GetSystemMetrics(SM_CXVSCROLL));

    si.nPage = 5;  // needed again: shown
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);

    // With SIF_DISABLENOSCROLL a range that fits the page disables the bar but leaves it shown.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    si.nPage = 20;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    // EnableScrollBar returns FALSE when the state does not change.
    EXPECT_FALSE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));  // already disabled
    si.nPage = 5;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    // The smaller page enabled the bar, so disabling it now changes something.
    EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));  // was enabled again

    // SB_BOTH hides the vertical and horizontal bars together.
    EXPECT_TRUE(ShowScrollBar(w, SB_BOTH, FALSE));
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    ShowScrollBar(w, SB_HORZ, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_HSCROLL);
    // Window bars start with the range 0..100.
    SCROLLINFO h{sizeof h, SIF_RANGE, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(w, SB_HORZ, &h));
    EXPECT_EQ(h.nMax, 100);
}

TEST_F(Scroll, ArrowsAndPageAreasSendTheirCodesToTheParent)
{
    HWND s = leiste();
    LPARAM gesehen = 0;
    // lParam of the control's WM_VSCROLL is recorded to check it is the bar's own handle.
    eingriff = [&gesehen](UINT msg, WPARAM, LPARAM lp) -> LRESULT {
        if (msg == WM_VSCROLL) gesehen = lp;
        return -12345;
    };
    klick(s, 8, 5);
    klick(s, 8, 195);
    klick(s, 8, 25);   // above the thumb
    klick(s, 8, 170);  // below it
    // Up arrow, down arrow, page up and page down are codes 0 to 3; each click ends with
    // SB_ENDSCROLL, 8.
    EXPECT_EQ(nimmRollen(), (V{"V:0:0", "V:8:0", "V:1:0", "V:8:0", "V:2:0", "V:8:0", "V:3:0", "V:8:0"}));
    EXPECT_EQ(gesehen, static_cast<LPARAM>(s));
    EXPECT_EQ(GetScrollPos(s, SB_CTL), 50);  // the bar never moves itself
    // Capture is released once each click is over.
    EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(Scroll, HeldArrowRepeats)
{
    HWND s = leiste();
    int zaehler = 0;
    eingriff = [&zaehler](UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        // Releasing the mouse from inside the fourth SB_LINEDOWN stops the repeat, so exactly four
        // come before SB_ENDSCROLL.
        if (msg == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN && ++zaehler == 4) plHeadlessMausLoslassen(0);
        return -12345;
    };
    POINT p = plHeadlessPunkt(s, 8, 195);
    plHeadlessMausBewegen(p.x, p.y);
    plHeadlessMausDruecken(0);
    // One pump runs the press and all its repeats until the release.
    plHeadlessPumpen();
    EXPECT_EQ(nimmRollen(), (V{"V:1:0", "V:1:0", "V:1:0", "V:1:0", "V:8:0"}));
}

TEST_F(Scroll, ThumbTrackingReportsTheThirtyTwoBitTrackPosition)
{
    HWND s = leiste();
    // Range 0 to 200000 with no page and the thumb at 100000, the middle of the shaft.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200000, 0, 100000, 0};
    SetScrollInfo(s, SB_CTL, &si, TRUE);
    std::vector<int> spur;
    bool stimmt = true;
    // On each tracking message, the 16-bit position in wParam must equal the low word of the
    // 32-bit track position, while nPos stays 100000 throughout the drag.
    eingriff = [&](UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg != WM_VSCROLL || (LOWORD(wp) != SB_THUMBTRACK && LOWORD(wp) != SB_THUMBPOSITION)) return -12345;
        SCROLLINFO t{sizeof t, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(s, SB_CTL, &t);
        spur.push_back(t.nTrackPos);
        stimmt = stimmt && HIWORD(wp) == static_cast<WORD>(t.nTrackPos) && t.nPos == 100000;
        return -12345;
    };
    // The thumb sits in the middle of the shaft.
    int y = 100;
    POINT a = plHeadlessPunkt(s, 8, y), b = plHeadlessPunkt(s, 8, y + 40);
    // Drags 40 pixels down in four steps with button 0.
    plHeadlessZiehen(a.x, a.y, b.x, b.y, 0, 4);
    plHeadlessPumpen();
    ASSERT_GE(spur.size(), 2u);
    EXPECT_TRUE(stimmt);
    for (size_t i = 1; i < spur.size(); ++i) EXPECT_GE(spur[i], spur[i - 1]);
    // The final track position passes 65535 + 50000 = 115535, more than the 16-bit field can hold,
    // so only SIF_TRACKPOS carries it.
    EXPECT_GT(spur.back(), 65535 + 100000 / 2);
    V r = nimmRollen();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[r.size() - 2].substr(0, 4), "V:4:");  // SB_THUMBPOSITION
    EXPECT_EQ(r.back(), "V:8:0");
    // The control does not move itself; the position stays at 100000.
    EXPECT_EQ(GetScrollPos(s, SB_CTL), 100000);
    SCROLLINFO t{sizeof t, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(s, SB_CTL, &t);
    EXPECT_EQ(t.nTrackPos, 100000);  // outside a drag the track position is the position
}

TEST_F(Scroll, KeysAndDisabledArrows)
{
    HWND s = leiste(SBS_VERT | WS_TABSTOP);
    SetFocus(s);
    taste(VK_DOWN);
    taste(VK_NEXT);
    taste(VK_HOME);
    taste(VK_LEFT);  // not a key of a vertical bar
    // Down sends 1, Page Down 3 and Home 6, each followed by 8; Left sends nothing.
    EXPECT_EQ(nimmRollen(), (V{"V:1:0", "V:8:0", "V:3:0", "V:8:0", "V:6:0", "V:8:0"}));

    // With only the up arrow disabled, its click is ignored while the down arrow still scrolls.
    EXPECT_TRUE(EnableScrollBar(s, SB_CTL, ESB_DISABLE_LTUP));
    klick(s, 8, 5);
    klick(s, 8, 195);
    EXPECT_EQ(nimmRollen(), (V{"V:1:0", "V:8:0"}));
    // With both arrows disabled, neither clicks nor keys send anything.
    EXPECT_TRUE(EnableScrollBar(s, SB_CTL, ESB_DISABLE_BOTH));
    klick(s, 8, 195);
    taste(VK_DOWN);
    EXPECT_TRUE(nimmRollen().empty());
    // With SIF_DISABLENOSCROLL a range that is not needed disables the bar.
    EnableScrollBar(s, SB_CTL, ESB_ENABLE_BOTH);
    // Range 0 to 0 needs no scrolling, so with SIF_DISABLENOSCROLL the bar is disabled and the
    // click sends nothing.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    SetScrollInfo(s, SB_CTL, &si, TRUE);
    klick(s, 8, 195);
    EXPECT_TRUE(nimmRollen().empty());
}

TEST_F(Scroll, WindowBarPressRunsTheTrackingLoop)
{
    HWND e = eltern;
    eingriff = [e](UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        // When plScrollNcKlick takes the press, 0 is returned and the default procedure never sees
        // it.
        if (msg == WM_NCLBUTTONDOWN && plScrollNcKlick(e, msg, wp, lp)) return 0;
        return -12345;
    };
    // Range 0 to 50, page 10, position 20: the bar is needed and shown on the parent.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 20, 0};
    SetScrollInfo(e, SB_VERT, &si, TRUE);
    ASSERT_TRUE(GetWindowLong(e, GWL_STYLE) & WS_VSCROLL);
    RECT c;
    GetClientRect(e, &c);
    // Eight pixels right of the client area lies on the bar; five above the client bottom is on
    // the lower arrow, and five below the top is on the upper one.
    POINT p = plHeadlessPunkt(e, c.right + 8, c.bottom - 5);
    plHeadlessKlick(p.x, p.y);
    plHeadlessPumpen();
    EXPECT_EQ(nimmRollen(), (V{"V:1:0", "V:8:0"}));
    p = plHeadlessPunkt(e, c.right + 8, 5);
    plHeadlessKlick(p.x, p.y);
    plHeadlessPumpen();
    EXPECT_EQ(nimmRollen(), (V{"V:0:0", "V:8:0"}));
    // The system command of the press does the same.
    eingriff = [e](UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        // The press is turned into WM_SYSCOMMAND SC_VSCROLL with the same point, and
        // plScrollNcKlick then handles the system command.
        if (msg == WM_NCLBUTTONDOWN && wp == HTVSCROLL) return SendMessage(e, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lp);
        if (msg == WM_SYSCOMMAND && plScrollNcKlick(e, msg, wp, lp)) return 0;
        return -12345;
    };
    p = plHeadlessPunkt(e, c.right + 8, c.bottom - 5);
    plHeadlessKlick(p.x, p.y);
    plHeadlessPumpen();
    EXPECT_EQ(nimmRollen(), (V{"V:1:0", "V:8:0"}));
    // A window that leaves both to the default procedure scrolls as well.
    eingriff = [](UINT, WPARAM, LPARAM) -> LRESULT { return -12345; };
    p = plHeadlessPunkt(e, c.right + 8, 5);
    plHeadlessKlick(p.x, p.y);
    plHeadlessPumpen();
    // Default handling gives the same code and SB_ENDSCROLL as the explicit calls above.
    EXPECT_EQ(nimmRollen(), (V{"V:0:0", "V:8:0"}));
}

}  // namespace
