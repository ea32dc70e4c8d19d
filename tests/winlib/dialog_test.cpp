// Dialog manager: the lifecycle of slots (init, the one command 1997 after
// the first paint, open or raise, the full table, closing owned dialogs
// deepest first, modal owners), the current-dialog stack around nested
// sends and boxes, the dispatch result rule, and the modeless keyboard
// filter over three dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "dlgpruef.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/pruefnaht.h"
#include "winlib/meldung.h"
#include "winlib/pruefnaht.h"

using namespace dlgpruef;

namespace {

using DialogTest = Fixture;

// Counts the exact matches of one log entry, for "runs once" checks.
int zaehle(const std::vector<std::string>& v, const std::string& s)
{
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Gives the position of the first match, or -1, so the order of two entries can be compared.
int stelle(const std::vector<std::string>& v, const std::string& s)
{
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

HWND initFenster = 0;
int initTiefe = -1;
// Init callback that records the current window, the stack depth and an "init:" entry while the
// dialog is still being made.
int initMerken(int, const char* const*)
{
    initFenster = wiDlgFenster();
    initTiefe = wiDlgStapelTiefe();
    dlgpruef::log.push_back("init:" + name());
    return 0;
}

TEST_F(DialogTest, NothingCurrentIsTheMainWindow)
{
    char n[DLGNAMESUP + 1];
    // With no dialog entered, the current window falls back to the main window, named "Main", at
    // index -1 and depth 0.
    EXPECT_EQ(wiDlgFenster(), haupt);
    EXPECT_STREQ(wiDlgName(n), "Main");
    EXPECT_EQ(wiDlgIndex(), -1);
    EXPECT_EQ(wiDlgStapelTiefe(), 0);
    EXPECT_EQ(wiDlgBereit(), 0);
}

TEST_F(DialogTest, InitRunsFirstAndCommand1997FollowsTheFirstPaintOnce)
{
    HWND h = wiDlgErzeugen("probe", initMerken, exit, befehl, 0, 0, nullptr, 0, 0, 0, 0, nullptr);
    ASSERT_NE(h, 0u);
    // The slot is known while the window is still being made.
    EXPECT_EQ(initFenster, h);
    // Depth 1 shows the new dialog is on the current stack while init runs; its slot is in state 2
    // until the first paint.
    EXPECT_EQ(initTiefe, 1);
    EXPECT_EQ(wiDlgBox(0)->zustand, 2);
    pumpe();
    // A forced second paint must not bring a second command 1997.
    InvalidateRect(h, nullptr, TRUE);
    pumpe();
    auto v = nimm();
    EXPECT_EQ(stelle(v, "init:probe"), 0);
    EXPECT_EQ(zaehle(v, "cmd1997:probe"), 1);
    EXPECT_GE(zaehle(v, "paint:probe"), 2);
    EXPECT_LT(stelle(v, "paint:probe"), stelle(v, "cmd1997:probe"));
    EXPECT_EQ(wiDlgBox(0)->zustand, 3);
    // After the messages are pumped, the stack has dropped back to zero.
    EXPECT_EQ(wiDlgStapelTiefe(), 0);
    // WM_CLOSE never reaches the command callback; exit runs once.
    PostMessage(h, WM_CLOSE, 0, 0);
    pumpe();
    // The slot is closed after WM_CLOSE already closed it, yet exit is logged once and no "close"
    // command appears.
    wiDlgSlotSchliessen(0);
    v = nimm();
    EXPECT_EQ(zaehle(v, "close:probe"), 0);
    EXPECT_EQ(v, std::vector<std::string>{"exit:probe"});
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(wiDlgSlot(h), -1);
}

TEST_F(DialogTest, OpeningOutsideRunState2GivesNothing)
{
    // Outside run state 2 the open is refused without a message box.
    anwLaufZustandSetzen(4);
    EXPECT_EQ(neu("probe"), 0u);
    EXPECT_TRUE(plNachrichtBoxFragen().empty());
}

TEST_F(DialogTest, OpenOrRaiseAndADisabledInstanceBeeps)
{
    HWND a = wiDlgOeffnen("probe", init, exit, befehl);
    HWND b = neu("probe_b");
    pumpe();
    EXPECT_EQ(GetActiveWindow(), b);
    nimm();
    // The same name with the same command callback raises the open instance and runs no second
    // init.
    EXPECT_EQ(wiDlgOeffnen("probe", init, exit, befehl), a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(zaehle(nimm(), "init:probe"), 0);  // no second dialog
    EnableWindow(a, FALSE);
    int pieps = plNachrichtBoxPieps();
    // A disabled instance is still returned, but with one beep.
    EXPECT_EQ(wiDlgOeffnen("probe", init, exit, befehl), a);
    EXPECT_EQ(plNachrichtBoxPieps(), pieps + 1);
    EXPECT_EQ(wiDlgFinden("probe", befehl), a);
    // The search matches on name and callback together, so a null callback finds nothing.
    EXPECT_EQ(wiDlgFinden("probe", nullptr), 0u);
}

TEST_F(DialogTest, The201stDialogWarnsAndLeavesTheOthersAlone)
{
    std::vector<HWND> offen;
    for (int i = 0; i < DLGSUP; ++i) {
        HWND h = neu("probe");
        ASSERT_NE(h, 0u) << i;
        offen.push_back(h);
    }
    int pieps = plNachrichtBoxPieps();
    plNachrichtBoxFragenLeeren();
    // One dialog past DLGSUP returns 0 with one beep and one box carrying the warning and the
    // application title.
    EXPECT_EQ(neu("probe_a"), 0u);
    EXPECT_EQ(plNachrichtBoxPieps(), pieps + 1);
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "Sie haben bereits 200 Dialogboxen ge\xf6" "ffnet.");
    EXPECT_EQ(plNachrichtBoxFragen()[0].titel, "Velmo Test");
    // The full table is left unchanged: each earlier dialog stays open, enabled and in slot i.
    for (int i = 0; i < DLGSUP; ++i) {
        EXPECT_TRUE(IsWindow(offen[i]));
        EXPECT_TRUE(IsWindowEnabled(offen[i]));
        EXPECT_EQ(wiDlgSlot(offen[i]), i);
    }
    EXPECT_EQ(wiDlgSuchen("probe_a"), 0u);
    EXPECT_EQ(wiDlgStapelTiefe(), 0);
}

TEST_F(DialogTest, ClosingRunsOwnedDialogsFirstSevenLevelsDeep)
{
    // Each dialog is owned by the one before. Names repeat, so the close has to follow ownership
    // rather than names.
    const char* namen[] = {"probe", "probe_a", "probe_b", "probe_c", "probe", "probe_a", "probe_b", "probe_c"};
    std::vector<HWND> kette;
    HWND besitzer = 0;
    for (const char* n : namen) {
        besitzer = neu(n, besitzer);
        ASSERT_NE(besitzer, 0u);
        kette.push_back(besitzer);
    }
    HWND fremd = neu("probe_c");  // not in the chain
    pumpe();
    nimm();
    PostMessage(kette[0], WM_CLOSE, 0, 0);
    pumpe();
    std::vector<std::string> v;
    for (auto& e : nimm())
        if (e.rfind("exit:", 0) == 0) v.push_back(e);
    std::vector<std::string> erwartet;
    // Exits are expected from the deepest (index 7) back to the root (index 0).
    for (int i = 7; i >= 0; --i) erwartet.push_back(std::string("exit:") + namen[i]);
    EXPECT_EQ(v, erwartet);
    for (HWND h : kette) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(wiDlgSlot(h), -1);
    }
    // The first eight slots are all emptied; the unrelated dialog stays open.
    for (int s = 0; s < 8; ++s) EXPECT_EQ(wiDlgBox(s)->fenster, 0u) << s;
    EXPECT_TRUE(IsWindow(fremd));
    // Closing again runs nothing.
    wiDlgAlleSchliessen();
    // Only the unrelated dialog is left to close, so its exit is the only one.
    EXPECT_EQ(zaehle(nimm(), "exit:probe_c"), 1);
}

TEST_F(DialogTest, AnOwnedDialogWithItsOwnParentGoesWithItsSlot)
{
    HWND a = neu("probe_a");
    // Its parent is the main window but its owner is a. Closing a's slot still takes g first, then
    // a, and leaves the main window open.
    HWND g = wiDlgErzeugen("probe_b", init, exit, befehl, haupt, a, nullptr, 0, 0, 0, 0, nullptr);
    ASSERT_NE(g, 0u);
    EXPECT_EQ(wiDlgGast(g), haupt);
    nimm();
    wiDlgSlotSchliessen(wiDlgSlot(a));
    EXPECT_EQ(nimm(), (std::vector<std::string>{"exit:probe_b", "exit:probe_a"}));
    EXPECT_FALSE(IsWindow(g));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_TRUE(IsWindow(haupt));
}

TEST_F(DialogTest, AModalOwnerIsEnabledAgainAndGetsTheFocus)
{
    HWND o = neu("probe");
    pumpe();
    ASSERT_TRUE(wiDlgBetreten(o));
    // Made with mode 1 while o is current, so o becomes its owner and is disabled until m closes.
    HWND m = neu("probe_a", 0, 1);
    wiDlgVerlassen();
    ASSERT_NE(m, 0u);
    EXPECT_FALSE(IsWindowEnabled(o));
    EXPECT_EQ(wiDlgBox(wiDlgSlot(m))->besitzer, o);
    pumpe();
    PostMessage(m, WM_CLOSE, 0, 0);
    pumpe();
    EXPECT_TRUE(IsWindowEnabled(o));
    EXPECT_EQ(GetActiveWindow(), o);
    HWND f = GetFocus();
    // Focus may land on o itself or on one of its controls.
    EXPECT_TRUE(f == o || IsChild(o, f));
}

TEST_F(DialogTest, ApplicationModalDisablesEverythingUntilItCloses)
{
    HWND a = neu("probe");
    // Mode 2 disables the main window and every other dialog until this one closes.
    HWND m = neu("probe_a", 0, 2);
    EXPECT_FALSE(IsWindowEnabled(haupt));
    EXPECT_FALSE(IsWindowEnabled(a));
    pumpe();
    wiDlgSlotSchliessen(wiDlgSlot(m));
    EXPECT_TRUE(IsWindowEnabled(haupt));
    EXPECT_TRUE(IsWindowEnabled(a));
}

HWND partner = 0;
int tiefeImSenden = -1;
int tiefeImPartner = -1;
// Sends to the partner and opens a box from inside a's callback; the depth must be the same
// afterwards.
int sender(UINT m, WPARAM, LPARAM)
{
    if (m == WM_USER + 1) {
        tiefeImSenden = wiDlgStapelTiefe();
        SendMessage(partner, WM_USER + 2, 0, 0);
        wiHinweis("Hinweis %d", 1);
        EXPECT_EQ(wiDlgStapelTiefe(), tiefeImSenden);
        return 1;
    }
    return 0;
}
int empfaenger(UINT m, WPARAM, LPARAM)
{
    if (m == WM_USER + 2) tiefeImPartner = wiDlgStapelTiefe();
    return 0;
}

TEST_F(DialogTest, TheStackIsBackAtZeroAfterNestedSendsAndBoxes)
{
    HWND a = neu("probe", 0, 0, sender);
    partner = neu("probe_b", 0, 0, empfaenger);
    pumpe();
    SendMessage(a, WM_USER + 1, 0, 0);
    EXPECT_EQ(tiefeImSenden, 1);
    // The nested send adds one level (1 then 2), and every level is undone by the end.
    EXPECT_EQ(tiefeImPartner, 2);
    EXPECT_EQ(wiDlgStapelTiefe(), 0);
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u);
    // Explicit enter and leave pair up too.
    EXPECT_EQ(wiDlgBetreten(a), 1);
    EXPECT_EQ(wiDlgFenster(), a);
    // Entering the main window returns 0 and pushes nothing, so one leave brings the depth back to
    // 0.
    EXPECT_EQ(wiDlgBetreten(haupt), 0);
    wiDlgVerlassen();
    EXPECT_EQ(wiDlgStapelTiefe(), 0);
}

int rueckErgebnis = 0;
int hakenErgebnis = 0;
int rueckruf(UINT m, WPARAM, LPARAM) { return m == WM_CHARTOITEM ? rueckErgebnis : 0; }
int haken(UINT m, WPARAM, LPARAM) { return m == WM_CHARTOITEM ? hakenErgebnis : 0; }

TEST_F(DialogTest, TheHookCountsOnlyWhenTheCallbackAnswered0)
{
    HWND h = neu("probe", 0, 0, rueckruf);
    wiDlgHaken(nullptr, nullptr, nullptr, nullptr, haken);
    struct Fall { int rueck, haken, erwartet; };
    // The callback's nonzero answer wins. The hook's answer is used only when the callback gave 0:
    // (0,7)→7, (5,7)→5.
    for (Fall f : {Fall{0, 0, 0}, Fall{0, 7, 7}, Fall{5, 7, 5}, Fall{5, 0, 5}}) {
        rueckErgebnis = f.rueck;
        hakenErgebnis = f.haken;
        EXPECT_EQ(SendMessage(h, WM_CHARTOITEM, 0, 0), f.erwartet) << f.rueck << " " << f.haken;
    }
}

int argAnzahl = -1;
std::string argErster;
int argInit(int n, const char* const* t)
{
    argAnzahl = n;
    argErster = n > 0 && t[0] ? t[0] : "";
    return 0;
}

TEST_F(DialogTest, ArgumentsReachInitAndTheCopy)
{
    const char* texte[] = {"eins", nullptr, "drei"};
    HWND h = wiDlgOeffnenArg("probe", argInit, exit, befehl, 3, texte);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(argAnzahl, 3);
    EXPECT_EQ(argErster, "eins");
    const char* k = wiDlgBox(0)->argKopie;
    // The copy packs each text with a NUL after it; the null entry becomes an empty text, and a
    // final NUL closes the copy (5+1+5+1 = 12 bytes).
    EXPECT_EQ(std::string(k, 12), std::string("eins\0\0drei\0\0", 12));
}

// ---- The modeless filter over three dialogs ----------------------------------------------------

TEST_F(DialogTest, KeysActOnlyInTheDialogThatHoldsTheFocus)
{
    HWND d[3] = {neu("probe_a"), neu("probe_b"), neu("probe_c")};
    pumpe();
    SetActiveWindow(d[1]);
    SetFocus(GetDlgItem(d[1], 101));
    pumpe();
    nimm();
    // Tab moves the focus within b only, from control 101 to 102.
    plHeadlessTaste(VK_TAB);
    pumpe();
    EXPECT_EQ(GetFocus(), GetDlgItem(d[1], 102));
    struct Fall { UINT taste; const char* erwartet; };
    // Escape gives command 2 and Return command 1, only to b, the dialog holding the focus.
    for (Fall f : {Fall{VK_ESCAPE, "cmd2:probe_b"}, Fall{VK_RETURN, "cmd1:probe_b"}}) {
        nimm();
        plHeadlessTaste(f.taste);
        pumpe();
        auto v = nimm();
        EXPECT_EQ(zaehle(v, f.erwartet), 1) << f.erwartet;
        EXPECT_EQ(zaehle(v, "cmd2:probe_a") + zaehle(v, "cmd1:probe_a"), 0);
        EXPECT_EQ(zaehle(v, "cmd2:probe_c") + zaehle(v, "cmd1:probe_c"), 0);
    }
    for (HWND h : d) EXPECT_TRUE(IsWindow(h));
}

int filterZahl = 0;
// Takes and counts F5 key presses; every other message is passed on.
int filter(HWND, MSG* m)
{
    if (m->message == WM_KEYDOWN && m->wParam == VK_F5) {
        ++filterZahl;
        return 1;
    }
    return 0;
}

TEST_F(DialogTest, TheFilterHookTakesMessagesBeforeTheDialogs)
{
    HWND a = neu("probe_a");
    pumpe();
    SetFocus(GetDlgItem(a, 101));
    wiDlgFilterHaken(filter);
    MSG m{GetDlgItem(a, 101), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    EXPECT_EQ(wiDlgNachricht(&m), 1);
    EXPECT_EQ(filterZahl, 1);
    MSG fremd{haupt, WM_USER, 0, 0, 0, {0, 0}};
    // A message for the main window is not a dialog's, so it is not handled.
    EXPECT_EQ(wiDlgNachricht(&fremd), 0);
}

// ---- Module data --------------------------------------------------------------------------------

struct Daten { int wert; };
// Global pointer that wiDlgDaten points at the current dialog's own block.
Daten* anker = nullptr;

TEST_F(DialogTest, ModuleDataFollowsTheCurrentDialog)
{
    HWND a = neu("probe_a");
    HWND b = neu("probe_b");
    wiDlgBetreten(a);
    Daten* da = wiDlgDaten(&anker, sizeof(Daten));
    da->wert = 1;
    wiDlgVerlassen();
    wiDlgBetreten(b);
    Daten* db = wiDlgDaten(&anker, sizeof(Daten));
    db->wert = 2;
    // Entering a again from inside b moves the pointer to a's block; leaving puts b's block back.
    wiDlgBetreten(a);
    EXPECT_EQ(anker->wert, 1);
    wiDlgVerlassen();
    EXPECT_EQ(anker->wert, 2);
    wiDlgVerlassen();
    wiDlgSlotSchliessen(wiDlgSlot(b));
    // Closing b frees its block.
    EXPECT_NE(anker, db);  // freed with its dialog
    wiDlgSlotSchliessen(wiDlgSlot(a));
    // Once the last dialog is closed, the pointer is null.
    EXPECT_EQ(anker, nullptr);
}

}  // namespace

namespace {

// ---- Hooks of the frame ---------------------------------------------------------------------------

std::vector<std::string> ereignisse;
// Logs each event as "slot:event".
void aktivHaken(int slot, HWND, int ereignis)
{
    ereignisse.push_back(std::to_string(slot) + ":" + std::to_string(ereignis));
}

TEST_F(DialogTest, TheEventHookSeesInitActivationAndClose)
{
    wiDlgAktivHaken(aktivHaken);
    ereignisse.clear();
    HWND a = neu("probe_a");
    HWND b = neu("probe_b");
    pumpe();
    ereignisse.clear();
    SetActiveWindow(a);
    PostMessage(a, WM_CLOSE, 0, 0);
    pumpe();
    // b is deactivated, a activated, then a closes and b is activated again.
    std::vector<std::string> erwartet{"1:2", "0:3", "0:0", "0:2", "1:3"};
    EXPECT_EQ(ereignisse, erwartet);
    char n[DLGNAMESUP + 1];
    // After a closes, b is the active dialog again.
    EXPECT_STREQ(wiDlgAktivName(n), "probe_b");
    EXPECT_EQ(wiDlgAktiv(), b);
}

TEST_F(DialogTest, EnableAllModes)
{
    HWND o = neu("probe");
    wiDlgBetreten(o);
    HWND m = neu("probe_a", 0, 1);
    wiDlgVerlassen();
    struct Fall { int modus; bool haupt, o, m; };
    // Mode 0 disables all, mode 1 enables all, and mode 2 enables all but o, the owner of the
    // modal m.
    for (Fall f : {Fall{0, false, false, false}, Fall{1, true, true, true}, Fall{2, true, false, true}}) {
        wiDlgAlleFrei(f.modus);
        EXPECT_EQ(IsWindowEnabled(haupt) != 0, f.haupt) << f.modus;
        EXPECT_EQ(IsWindowEnabled(o) != 0, f.o) << f.modus;
        EXPECT_EQ(IsWindowEnabled(m) != 0, f.m) << f.modus;
    }
}

// ---- Drag and drop between dialogs ----------------------------------------------------------------

int ziehAntwort = 0;
std::vector<int> gemeldet;
// Records every reported value and answers ziehAntwort only for value 9.
int melden(int z)
{
    gemeldet.push_back(z);
    return z == 9 ? ziehAntwort : 0;
}
// Gives 100 plus the phase, so the logged lParam shows which phase sent it.
LPARAM wert(int phase) { return 100 + phase; }
std::vector<std::string> ziehLog;
int ziehBefehl(UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND && (wp == 2060 || wp == 2061 || wp == 2066))
        ziehLog.push_back(std::to_string(wp) + ":" + name() + ":" + std::to_string(lp));
    return 0;
}

TEST_F(DialogTest, DragFromOneDialogToAnother)
{
    HWND a = neu("probe_a", 0, 0, ziehBefehl);
    HWND b = neu("probe_b", 0, 0, ziehBefehl);
    pumpe();
    // A point in each dialog's client area clear of its controls.
    POINT pa = plHeadlessPunkt(a, 150, 130);
    POINT pb = plHeadlessPunkt(b, 160, 140);
    ASSERT_EQ(WindowFromPoint(pa), a);
    ASSERT_EQ(WindowFromPoint(pb), b);
    struct Fall { int antwort; std::vector<std::string> log; };
    // With answer 0 only the source gets 2060. With answer 1 the target also gets 2061, with
    // lParam 101.
    for (const Fall& f : {Fall{0, {"2060:probe_a:100"}}, Fall{1, {"2060:probe_a:100", "2061:probe_b:101"}}}) {
        ziehAntwort = f.antwort;
        ziehLog.clear();
        gemeldet.clear();
        wiZiehHaken(melden, wert);
        // The clock is moved on so the press is not taken as a second click.
        plHeadlessZeitVor(2000);  // no double click
        plHeadlessZiehen(pa.x, pa.y, pb.x, pb.y);
        pumpe();
        EXPECT_EQ(ziehLog, f.log) << f.antwort;
        ASSERT_FALSE(gemeldet.empty());
        // The last reported value is 0 and the mouse capture is released after each drag.
        EXPECT_EQ(gemeldet.back(), 0);
        EXPECT_EQ(GetCapture(), 0u);
    }
    EXPECT_EQ(wiZiehQuelle(), a);
    EXPECT_EQ(wiZiehZiel(), b);
    // The drop point is stored in b's client coordinates, the 160,140 passed to plHeadlessPunkt.
    EXPECT_EQ(wiZiehX(), 160);
    EXPECT_EQ(wiZiehY(), 140);
    // A move of fewer than 5 pixels does not start a drag.
    ziehLog.clear();
    plHeadlessZeitVor(2000);
    // A 4-pixel move stays under the 5-pixel threshold.
    plHeadlessZiehen(pa.x, pa.y, pa.x + 4, pa.y - 4);
    pumpe();
    EXPECT_TRUE(ziehLog.empty());
}

}  // namespace

namespace {

// ---- Popup menus and the short command mode ------------------------------------------------------------

TEST_F(DialogTest, PopupMenuOfTheCurrentDialogGoesWithIt)
{
    HWND a = neu("probe_a");
    wiDlgBetreten(a);
    // A missing menu gives -1 and leaves no menu in place.
    EXPECT_EQ(wiDlgMenuLaden("fehlt_rm"), -1);
    ASSERT_EQ(wiDlgMenuLaden("probe_rm"), 0);
    HMENU m = wiDlgMenu();
    ASSERT_NE(m, 0u);
    EXPECT_EQ(GetMenuItemCount(m), 2);
    EXPECT_EQ(GetMenuItemID(m, 0), 301u);
    // A zero id with no text adds a separator, and 303 adds an item, giving four.
    wiDlgMenuAnhaengen(0, nullptr);
    wiDlgMenuAnhaengen(303, "Extra");
    EXPECT_EQ(GetMenuItemCount(m), 4);
    wiDlgMenuFrei(303, 0);
    EXPECT_NE(GetMenuState(m, 303, MF_BYCOMMAND) & MF_GRAYED, 0u);
    wiDlgVerlassen();
    EXPECT_EQ(wiDlgMenu(), 0u);  // nothing current
    wiDlgSlotSchliessen(wiDlgSlot(a));
    // The menu is destroyed together with its dialog.
    EXPECT_FALSE(IsMenu(m));
}

WPARAM kurzWp = 0;
int kurzBefehl(UINT m, WPARAM wp, LPARAM)
{
    if (m == WM_USER + 7) kurzWp = wp;
    return 0;
}

TEST_F(DialogTest, ShortCommandModePassesTheLowWordOnly)
{
    HWND a = wiDlgOeffnen16("probe_a", init, exit, kurzBefehl);
    ASSERT_NE(a, 0u);
    SendMessage(a, WM_USER + 7, MAKEWPARAM(12, 34), 56);
    // In the short mode the callback sees only the low word 12; the full wParam and the lParam
    // stay readable through wiDlgWParam and wiDlgLParam.
    EXPECT_EQ(kurzWp, 12u);
    EXPECT_EQ(wiDlgWParam(), MAKEWPARAM(12, 34));
    EXPECT_EQ(wiDlgLParam(), 56);
}

}  // namespace
