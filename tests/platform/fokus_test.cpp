// Focus, activation, enabling and capture: a table of cases, each on a fresh
// pair of windows, with the messages that result.
#include "platform/fenster/pruefnaht.h"
#include "tests/platform/fenster_pruef.h"

using namespace pruef;
using V = std::vector<std::string>;

namespace {

// A: main window with children A1, A2 (A1 has the focus, A is active).
// B: a window owned by A with a child B1, inactive.
struct Welt {
    HWND a, a1, a2, b, b1;
};

// One table row. vorher prepares state. tun is the action whose logged messages must equal
// erwartet, in order, as "Window:MESSAGE". danach checks the state afterwards. A null vorher or
// danach is skipped.
struct FokusFall {
    const char* satz;
    std::function<void(const Welt&)> vorher;  // not logged
    std::function<void(const Welt&)> tun;
    V erwartet;
    std::function<void(const Welt&)> danach;  // further checks
};

// Returns the centre in screen coordinates of the rectangle from GetWindowRect, with integer
// division rounding each half toward zero: left 10 and right 111 give x = 60.
POINT mitte(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Clicks the window's centre and pumps at once, so the resulting messages are logged before the
// caller reads the log.
void klickAuf(HWND h)
{
    POINT p = mitte(h);
    plHeadlessKlick(p.x, p.y);
    plHeadlessPumpen();
}

class Fokus : public Fixture {
protected:
    // Window B is created hidden and then shown with SW_SHOWNOACTIVATE, so A stays active. The
    // pump at the end delivers the setup's own messages before a case starts.
    Welt bauen()
    {
        Welt w{};
        w.a = fenster("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
        w.a1 = fenster("A1", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, w.a, 1);
        w.a2 = fenster("A2", WS_CHILD | WS_VISIBLE, 10, 50, 100, 30, w.a, 2);
        w.b = fenster("B", WS_OVERLAPPEDWINDOW, 600, 100, 300, 200, w.a);
        w.b1 = fenster("B1", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, w.b, 1);
        ShowWindow(w.b, SW_SHOWNOACTIVATE);
        SetFocus(w.a1);
        plHeadlessPumpen();
        return w;
    }
};

TEST_F(Fokus, TableOfFocusActivationEnablingAndCaptureCases)
{
    // Only these messages are logged. A case that needs another one, such as WM_SETCURSOR, inserts
    // it into beachtet from its vorher.
    const std::set<UINT> standard = {WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS,
                                     WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED,
                                     WM_ENABLE, WM_CANCELMODE};
    const FokusFall faelle[] = {
        {"a click on a child of an inactive window activates it; the child gets the click, its window the focus",
         nullptr, [](const Welt& w) { klickAuf(w.b1); },
         V{"B1:MOUSEACTIVATE", "B:MOUSEACTIVATE", "A:NCACTIVATE", "A:ACTIVATE", "B:NCACTIVATE", "B:ACTIVATE",
           "A1:KILLFOCUS", "B:SETFOCUS", "B1:LBUTTONDOWN", "B1:LBUTTONUP"},
         [](const Welt& w) {
             EXPECT_EQ(GetActiveWindow(), w.b);
             EXPECT_EQ(GetFocus(), w.b);
         }},
        {"a click on a disabled child goes to its parent", [](const Welt& w) { EnableWindow(w.a2, FALSE); },
         [](const Welt& w) { klickAuf(w.a2); }, V{"A:LBUTTONDOWN", "A:LBUTTONUP"}, nullptr},
        {"a click on a window whose top-level window is disabled only asks for the cursor with HTERROR",
         [](const Welt& w) {
             // B is activated before A is disabled, so the click on A1 must leave B active. Only
             // the cursor queries reach A1 and A.
             SetActiveWindow(w.b);
             EnableWindow(w.a, FALSE);
             beachtet.insert(WM_SETCURSOR);
         },
         [](const Welt& w) { klickAuf(w.a1); }, V{"A1:SETCURSOR", "A:SETCURSOR"},
         [](const Welt& w) { EXPECT_EQ(GetActiveWindow(), w.b); }},
        {"a disabled window cannot take the focus", [](const Welt& w) { EnableWindow(w.a2, FALSE); },
         [](const Welt& w) { EXPECT_EQ(SetFocus(w.a2), 0u); }, V{},
         [](const Welt& w) { EXPECT_EQ(GetFocus(), w.a1); }},
        {"disabling the focus window cancels its mode and takes its focus away", nullptr,
         [](const Welt& w) { EXPECT_FALSE(EnableWindow(w.a1, FALSE)); },
         V{"A1:CANCELMODE", "A1:KILLFOCUS", "A1:ENABLE"},
         [](const Welt& w) {
             EXPECT_EQ(GetFocus(), 0u);
             EXPECT_FALSE(IsWindowEnabled(w.a1));
             EXPECT_TRUE(EnableWindow(w.a1, TRUE));  // it was disabled
         }},
        {"with capture a click on another window goes to the capturing window", nullptr,
         [](const Welt& w) {
             SetCapture(w.a1);
             klickAuf(w.b1);
         },
         V{"A1:LBUTTONDOWN", "A1:LBUTTONUP"}, [](const Welt& w) { EXPECT_EQ(GetActiveWindow(), w.a); }},
        {"capture moving between windows and released tells each loser", nullptr,
         [](const Welt& w) {
             SetCapture(w.a1);
             // Taking the capture for B1 notifies A1, and ReleaseCapture then notifies B1. The log
             // holds one WM_CAPTURECHANGED per window that lost the capture.
             SetCapture(w.b1);
             ReleaseCapture();
         },
         V{"A1:CAPTURECHANGED", "B1:CAPTURECHANGED"}, [](const Welt&) { EXPECT_EQ(GetCapture(), 0u); }},
        {"destroying a window holding the capture releases it", nullptr,
         [](const Welt& w) {
             SetCapture(w.a2);
             DestroyWindow(w.a2);
         },
         V{"A2:CAPTURECHANGED"}, [](const Welt&) { EXPECT_EQ(GetCapture(), 0u); }},
        {"destroying the active owned window activates its owner", [](const Welt& w) { SetActiveWindow(w.b); },
         [](const Welt& w) { DestroyWindow(w.b); },
         V{"B:NCACTIVATE", "B:ACTIVATE", "A:NCACTIVATE", "A:ACTIVATE", "B:KILLFOCUS", "A:SETFOCUS"},
         [](const Welt& w) { EXPECT_EQ(GetActiveWindow(), w.a); }},
        {"destroying the last window deactivates the program", [](const Welt& w) { DestroyWindow(w.b); },
         [](const Welt& w) { DestroyWindow(w.a); },
         V{"A:NCACTIVATE", "A:ACTIVATE", "A:ACTIVATEAPP", "A1:KILLFOCUS"},
         [](const Welt&) {
             EXPECT_EQ(GetActiveWindow(), 0u);
             EXPECT_EQ(GetFocus(), 0u);
         }},
        {"a disabled window cannot be activated", [](const Welt& w) { EnableWindow(w.b, FALSE); },
         [](const Welt& w) { EXPECT_EQ(SetActiveWindow(w.b), 0u); }, V{},
         [](const Welt& w) { EXPECT_EQ(GetActiveWindow(), w.a); }},
        {"hiding the focused child gives the focus to its parent", nullptr,
         [](const Welt& w) { ShowWindow(w.a1, SW_HIDE); }, V{"A1:KILLFOCUS", "A:SETFOCUS"}, nullptr},
        {"focus into another window's child activates that window first", nullptr,
         [](const Welt& w) { SetFocus(w.b1); },
         V{"A:NCACTIVATE", "A:ACTIVATE", "B:NCACTIVATE", "B:ACTIVATE", "A1:KILLFOCUS", "B:SETFOCUS", "B:KILLFOCUS",
           "B1:SETFOCUS"},
         nullptr},
    };
    // Each case tears the window system down and reruns SetUp, so no case sees another's windows,
    // focus, capture or enabled state. The handles in w are valid only within this pass.
    for (const FokusFall& f : faelle) {
        SCOPED_TRACE(f.satz);
        plFensterSystemEnde();
        SetUp();
        Welt w = bauen();
        if (f.vorher) f.vorher(w);
        // The pump and nimm() discard every message caused by bauen and vorher. The standard set
        // is added only afterwards, so it joins any message vorher added rather than replacing it.
        plHeadlessPumpen();
        nimm();
        beachtet.insert(standard.begin(), standard.end());
        f.tun(w);
        // nimm() returns the messages logged since the last call, and the case compares them with
        // erwartet.
        EXPECT_EQ(nimm(), f.erwartet);
        if (f.danach) f.danach(w);
    }
}

// Under capture, a click outside the capturing window still reaches it. Its coordinates are
// relative to A1's client area and may be negative.
TEST_F(Fokus, CapturedMouseGetsClientCoordinatesOfTheCapturingWindow)
{
    Welt w = bauen();
    SetCapture(w.a1);
    // This point lies 5 pixels left of A1's client origin and 200 pixels below it, well outside
    // A1's 100 by 30 size.
    POINT p = plHeadlessPunkt(w.a1, -5, 200);
    std::vector<LPARAM> lps;
    // Records the lParam of each WM_LBUTTONDOWN so the test can check that exactly one arrived.
    eingriff = [&lps](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        if (m == WM_LBUTTONDOWN) lps.push_back(lp);
        return false;
    };
    plHeadlessKlick(p.x, p.y);
    plHeadlessPumpen();
    ASSERT_EQ(lps.size(), 1u);
    // GET_X_LPARAM sign-extends the low word, so -5 survives being packed into lParam.
    EXPECT_EQ(GET_X_LPARAM(lps[0]), -5);
    EXPECT_EQ(GET_Y_LPARAM(lps[0]), 200);
}

}  // namespace
