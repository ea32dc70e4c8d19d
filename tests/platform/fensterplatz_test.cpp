// Geometry: moving and sizing with their messages and repaints, z-order of
// top-level and owned windows, hit testing, placement round trips.
#include "platform/fenster/pruefnaht.h"
#include "tests/platform/fenster_pruef.h"

using namespace pruef;
using V = std::vector<std::string>;

namespace {

class Platz : public Fixture {};

TEST_F(Platz, MoveAndSizeSendOnlyWhatChangedAndRepaintByClassStyle)
{
    HWND a = fenster("A", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    HWND h = fenster("H", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, a, 1, "Rec");         // CS_DBLCLKS only
    plHeadlessPumpen();
    // Only these messages are logged from here on; nimm drops what creation and the first pump
    // logged.
    beachtet = {WM_SIZE, WM_MOVE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_PAINT};
    nimm();
    // Only x changes (10 to 20), so MOVE follows WINDOWPOSCHANGED with no SIZE; PAINT is not
    // logged because painting waits for the pump.
    MoveWindow(h, 20, 10, 100, 50, TRUE);
    EXPECT_EQ(nimm(), (V{"H:WINDOWPOSCHANGING", "H:WINDOWPOSCHANGED", "H:MOVE"}));
    // Same position, larger size: SIZE and no MOVE.
    MoveWindow(h, 20, 10, 120, 60, TRUE);
    EXPECT_EQ(nimm(), (V{"H:WINDOWPOSCHANGING", "H:WINDOWPOSCHANGED", "H:SIZE"}));
    // The pending repaint from both moves is run and its entries dropped, so ps afterwards
    // reflects only A's later resizes.
    plHeadlessPumpen();
    nimm();
    // Growing a class without CS_HREDRAW/CS_VREDRAW repaints only the new
    // strips; with them, everything.
    PAINTSTRUCT ps{};
    // Records A's paint rect in ps; every other message or window returns false and goes on to the
    // default handling.
    eingriff = [&ps, a](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != WM_PAINT || w != a) return false;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        return true;
    };
    // "Rec" carries only CS_DBLCLKS, so growing the width from 300 to 340 leaves just the new
    // strip x 300..340 to paint.
    SetWindowPos(a, 0, 0, 0, 340, 200, SWP_NOMOVE | SWP_NOZORDER);
    plHeadlessPumpen();
    EXPECT_EQ(ps.rcPaint.left, 300);
    EXPECT_EQ(ps.rcPaint.right, 340);
    // Changes the style of the "Rec" class, which H also uses; growing to 360 then repaints the
    // whole width, 0..360.
    SetClassLongPtr(a, GCL_STYLE, CS_HREDRAW | CS_VREDRAW);
    SetWindowPos(a, 0, 0, 0, 360, 200, SWP_NOMOVE | SWP_NOZORDER);
    plHeadlessPumpen();
    EXPECT_EQ(ps.rcPaint.left, 0);
    EXPECT_EQ(ps.rcPaint.right, 360);
    // A WINDOWPOSCHANGING handler may change the request.
    eingriff = [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        // The handler rewrites the requested width and returns false, so the default handling
        // carries on with 77 in place of 500; H has no border, so its client width is 77.
        if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->cx = 77;
        return false;
    };
    MoveWindow(h, 0, 0, 500, 30, FALSE);
    RECT r;
    GetClientRect(h, &r);
    EXPECT_EQ(r.right, 77);
}

TEST_F(Platz, ZOrderKeepsOwnedWindowsAboveTheirOwnerAndDecidesHitTests)
{
    HWND a = fenster("A", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400);
    HWND o = fenster("O", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, a);
    // B is created last, so it is on top and active; the point 60,60 lies inside A, O and B, and B
    // gets it.
    HWND b = fenster("B", WS_POPUP | WS_VISIBLE, 20, 20, 400, 400);
    plHeadlessPumpen();
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), b);
    EXPECT_EQ(GetActiveWindow(), b);
    // O is owned by A, because fenster passes A as the parent of a popup.
    SetActiveWindow(a);  // the owner comes up with its owned window above it
    EXPECT_EQ(GetTopWindow(0), o);
    EXPECT_EQ(GetWindow(o, GW_HWNDNEXT), a);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), o);
    // 10,10 lies outside both B (starting at 20) and O (starting at 50), so it falls to A.
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), a);
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
    // Once O is topmost, BringWindowToTop(b) does not put B above it.
    SetWindowPos(o, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    BringWindowToTop(b);
    EXPECT_EQ(GetTopWindow(0), o);  // topmost stays above
    ShowWindow(o, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), b);
    // Children: hit test and ChildWindowFromPoint.
    HWND k = fenster("K", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, b, 3);
    // V is not visible: ChildWindowFromPoint still returns it, CWP_SKIPINVISIBLE falls back to B
    // itself, and a point left of B's client area gives 0.
    HWND v = fenster("V", WS_CHILD, 50, 10, 30, 30, b, 4);
    POINT pk = plHeadlessPunkt(k, 1, 1);
    EXPECT_EQ(WindowFromPoint(pk), k);
    EXPECT_EQ(ChildWindowFromPoint(b, POINT{55, 15}), v);
    EXPECT_EQ(ChildWindowFromPointEx(b, POINT{55, 15}, CWP_SKIPINVISIBLE), b);
    EXPECT_EQ(ChildWindowFromPoint(b, POINT{-1, 15}), 0u);
    POINT pts[2] = {{0, 0}, {5, 5}};
    // K sits at 10,10 in B, so (0,0) maps to (10,10) and (5,5) maps to (15,15).
    MapWindowPoints(k, b, pts, 2);
    EXPECT_EQ(pts[0].x, 10);
    EXPECT_EQ(pts[1].y, 15);
}

TEST_F(Platz, PlacementRoundTripOfAMaximisedWindow)
{
    HWND a = fenster("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500, 400);
    ShowWindow(a, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(a));
    RECT r;
    GetClientRect(a, &r);
    EXPECT_EQ(r.right, 1920);
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(GetWindowPlacement(a, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // The normal rect keeps the pre-maximise place: left 100 and bottom 80 + 400 = 480.
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 480);
    DestroyWindow(a);
    HWND b = fenster("B", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    // Applied to the hidden B, the maximised placement both maximises and shows it.
    ASSERT_TRUE(SetWindowPlacement(b, &wp));
    EXPECT_TRUE(IsZoomed(b));
    EXPECT_TRUE(IsWindowVisible(b));
    ShowWindow(b, SW_RESTORE);
    GetWindowRect(b, &r);
    // Restoring gives the stored normal rect, 100..600, not B's own 200 by 100.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 600);
    ShowWindow(b, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(b));
    // Minimising changes showCmd but leaves the stored normal rect at left 100.
    GetWindowPlacement(b, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
}

}  // namespace

// A placement stored on a larger screen, or left of or below this one,
// comes back whole on the work area.
TEST_F(Platz, AStoredPlacementComesBackOnTheWorkArea)
{
    RECT a;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &a, 0);
    // Cases: a rect that fits stays as it is; one right of the work area is shifted left so that
    // it ends at a.right with its width of 500; one left and above lands at 0,0 with its size of
    // 800 by 400; one larger than the work area becomes the work area's extent.
    struct Fall {
        RECT gespeichert, erwartet;
    } faelle[] = {
        {{100, 80, 600, 480}, {100, 80, 600, 480}},
        {{a.right + 200, 50, a.right + 700, 450}, {a.right - 500, 50, a.right, 450}},
        {{-900, -300, -100, 100}, {0, 0, 800, 400}},
        {{-10, 20, a.right + 50, a.bottom + 90}, {0, 0, a.right, a.bottom}},
    };
    for (const Fall& f : faelle) {
        HWND w = fenster("P", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        wp.showCmd = SW_SHOWNORMAL;
        wp.rcNormalPosition = f.gespeichert;
        // SW_SHOWNORMAL applies the stored rect directly, so GetWindowRect shows the adjusted
        // placement.
        ASSERT_TRUE(SetWindowPlacement(w, &wp));
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, f.erwartet.left);
        EXPECT_EQ(r.top, f.erwartet.top);
        EXPECT_EQ(r.right, f.erwartet.right);
        EXPECT_EQ(r.bottom, f.erwartet.bottom);
        DestroyWindow(w);
    }
}

TEST_F(Platz, AHiddenOrMovedChildLeavesItsOldPlaceToBeRepaintedInAFramedParent)
{
    // Caption and frame must not shift the strip the child uncovers.
    HWND a = fenster("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND k = fenster("K", WS_CHILD | WS_VISIBLE, 40, 30, 50, 20, a, 1);
    plHeadlessPumpen();
    RECT u;
    // The pump left nothing pending, so any update rect after this comes from the hide alone.
    ASSERT_FALSE(GetUpdateRect(a, &u, FALSE));
    ShowWindow(k, SW_HIDE);
    ASSERT_TRUE(GetUpdateRect(a, &u, FALSE));
    // The uncovered strip is the child's rect in A's client coordinates, 40,30 to 90,50, with no
    // shift for caption or frame.
    EXPECT_EQ(u.left, 40);
    EXPECT_EQ(u.top, 30);
    EXPECT_EQ(u.right, 90);
    EXPECT_EQ(u.bottom, 50);
    plHeadlessPumpen();
    ShowWindow(k, SW_SHOW);
    plHeadlessPumpen();
    // Only the old place is checked to lie inside the update rect; the rect may also take in the
    // new place at x 100.
    SetWindowPos(k, HWND{}, 100, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(GetUpdateRect(a, &u, FALSE));
    EXPECT_LE(u.left, 40);
    EXPECT_LE(u.top, 30);
    EXPECT_GE(u.bottom, 50);
}
