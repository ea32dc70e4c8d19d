// Tests of the dialogs: creation order and units, the keyboard interface on
// the sample template, modal loops, item functions, classes registered late
// and the golden picture of the sample dialog. Headless backend.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ctl/ctl_button.h"
#include "platform/dienste/bildlader.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/fensterint.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/uhr.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/dateien/ressource.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"
#include "tests/platform/golden_pruef.h"
#include "tests/bildpruef.h"

namespace {

// Drives the headless window backend through dialog templates from the dlgprobe module, covering
// creation order, dialog units, the keyboard interface, modal loops, item helpers, classes
// registered late and a golden picture. The dialog procedures append what they see to shared
// globals, which SetUp clears and each test reads after pumping the queue. SetUp fixes the clock,
// calls plDialogKlassenSichern, registers the TastenFeld class and loads the module. TearDown ends
// the window system and empties the dialog and message-box scripts before freeing the module.
// Modeless tests run their own loop through IsDialogMessage, so the dialog manager sees keys
// before they are dispatched.
constexpr int IDC_NAME_T = 100, IDC_NAME = 101, IDC_ORT = 103, IDC_ROLLEN = 132, IDC_EIN = 111, IDC_ZWEI = 112, IDC_DREI = 113,
              IDC_GEPRUEFT = 120, IDC_TEILWEISE = 121, IDC_LISTE = 130, IDC_AUSWAHL = 131, IDC_TASTEN = 140, IDC_HILFE = 150;

std::vector<std::string> spur;          // messages the dialog procedure saw, in order
std::vector<int> befehle;               // ids of WM_COMMAND BN_CLICKED
std::vector<UINT> tastenFeldTasten;     // keys the DLGC_WANTALLKEYS control received
// Holds the lParam of the last WM_INITDIALOG; probeOffen and the creation test pass 4711 through
// CreateDialogParam to check it arrives unchanged.
LPARAM initParam = 0;
bool okBeendet = false;                 // OK and Cancel end the dialog (modal runs)
// True when OK could already be found during WM_INITDIALOG, which shows the controls exist before
// that message is sent.
bool initSahKnopf = false;

// Answering DLGC_WANTALLKEYS makes IsDialogMessage leave every key, Tab and Enter included, to
// this control, which records each WM_KEYDOWN instead of passing it on; a click gives it the focus
// explicitly.
LRESULT CALLBACK tastenFeldProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN: tastenFeldTasten.push_back(static_cast<UINT>(wp)); return 0;
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

// The result of RegisterClass is not checked, so calling this again after the class exists has no
// effect on the test; it runs in SetUp and again after plFensterSystemEnde.
void tastenFeldRegistrieren()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = tastenFeldProc;
    wc.lpszClassName = "TastenFeld";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&wc);
}

// Returning TRUE from WM_INITDIALOG lets the dialog manager place the default focus, and returning
// FALSE elsewhere leaves the message to default dialog handling. Only BN_CLICKED commands are
// recorded, and OK or Cancel end the dialog only while okBeendet is set, so modeless dialogs stay
// open after those commands.
INT_PTR CALLBACK probeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETFONT: spur.push_back("SETFONT"); return FALSE;
    case WM_INITDIALOG:
        spur.push_back("INITDIALOG");
        initParam = lp;
        initSahKnopf = GetDlgItem(h, IDOK) != 0;
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED) befehle.push_back(LOWORD(wp));
        if (okBeendet && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) EndDialog(h, LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

class DialogTest : public ::testing::Test {
protected:
    // Module handle of dlgprobe, the source of the "probe", "mitte" and "fehlklasse" templates; it
    // is freed in TearDown.
    HMODULE modul = 0;

    void SetUp() override
    {
        // The procedures only ever append, so without these resets the records of one test would
        // leak into the next.
        spur.clear();
        befehle.clear();
        okBeendet = false;
        tastenFeldTasten.clear();
        // A fixed clock: timers, double clicks and delays are exact.
        plUhrFestsetzen(1767254400000);
        plDialogKlassenSichern();
        tastenFeldRegistrieren();
        // A failed ASSERT here ends SetUp, and gtest then skips the test body.
        modul = LoadLibrary("dlgprobe");
        ASSERT_NE(modul, 0u);
    }
    void TearDown() override
    {
        // The scripts are emptied so ids queued but not consumed by one test cannot answer a
        // dialog in the next.
        plFensterSystemEnde();
        plUhrFreigeben();
        plDialogSkriptLeeren();
        plNachrichtBoxSkriptLeeren();
        plNachrichtBoxFragenLeeren();
        FreeLibrary(modul);
    }

    // Pumping after showing processes the activation and focus messages before a test sets its own
    // focus or presses keys. The handle is returned even if creation failed, so callers check it
    // again.
    HWND probeOffen()
    {
        HWND d = CreateDialogParam(modul, "probe", 0, probeProc, 4711);
        EXPECT_NE(d, 0u);
        ShowWindow(d, SW_SHOW);
        pumpen(d);
        return d;
    }

    // The loop of a program with one modeless dialog.
    static void pumpen(HWND d)
    {
        MSG m;
        // PeekMessage returns false once the queue is empty, so the loop never blocks. Messages
        // IsDialogMessage does not take are translated, which turns key downs into WM_CHAR, and
        // then dispatched.
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
            if (!IsDialogMessage(d, &m)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
    }
};

TEST_F(DialogTest, CreationRunsInWindowsOrderWithOneUnitFactor)
{
    // Creation is tested without probeOffen, so nothing is pumped and the record holds only what
    // creation itself sent.
    HWND d = CreateDialogParam(modul, "probe", 0, probeProc, 4711);
    ASSERT_NE(d, 0u);
    // The font reaches the dialog before WM_INITDIALOG, which sees the controls
    // and the creation parameter.
    ASSERT_GE(spur.size(), 2u);
    EXPECT_EQ(spur[0], "SETFONT");
    EXPECT_EQ(spur.back(), "INITDIALOG");
    EXPECT_TRUE(initSahKnopf);
    EXPECT_EQ(initParam, 4711);
    EXPECT_FALSE(IsWindowVisible(d));  // no WS_VISIBLE in the template
    // One factor for both axes: HIWORD(GetDialogBaseUnits()) / 8.
    double f = HIWORD(GetDialogBaseUnits()) / 8.0;
    // MapDialogRect uses the same factor on both axes. For example, with a base-unit height of 16,
    // f is 2.0, so 100 becomes int(100 * 2 + 0.5) = 200 for both right and bottom.
    RECT r{10, 10, 100, 100};
    ASSERT_TRUE(MapDialogRect(d, &r));
    EXPECT_EQ(r.left, r.top);
    EXPECT_EQ(r.right, r.bottom);
    EXPECT_EQ(r.right, static_cast<int>(100 * f + 0.5));
    // Controls stand where their units say, in client coordinates.
    RECT c;
    // GetWindowRect gives screen coordinates, so only the top-left corner is converted to client
    // coordinates before it is compared with the template's 50,8.
    GetWindowRect(GetDlgItem(d, IDC_NAME), &c);
    POINT o{c.left, c.top};
    ScreenToClient(d, &o);
    EXPECT_EQ(o.x, plDialogPixel(50));
    EXPECT_EQ(o.y, plDialogPixel(8));
    EXPECT_EQ(c.right - c.left, plDialogPixel(110));
    RECT k;
    GetClientRect(d, &k);
    // A client rectangle starts at 0,0, so right and bottom are the client width and height of the
    // template's 240 by 168 units.
    EXPECT_EQ(k.right, plDialogPixel(240));
    EXPECT_EQ(k.bottom, plDialogPixel(168));
    // The default push button of the template is the default id.
    EXPECT_EQ(LOWORD(SendMessage(d, DM_GETDEFID, 0, 0)), IDOK);
    // DM_GETDEFID packs the id into the low word and DC_HASDEFID into the high word.
    EXPECT_EQ(HIWORD(SendMessage(d, DM_GETDEFID, 0, 0)), DC_HASDEFID);
}

// One step of the keyboard interface: where the focus starts, what is
// pressed, where the focus ends and which commands arrive.
struct TastenFall {
    // Label shown through SCOPED_TRACE when a case fails.
    const char* was;
    // Id of the control that gets the focus before the key is pressed.
    int start;
    std::vector<UINT> halten;  // modifiers held
    UINT taste;                // virtual key, or 0 with `zeichen`
    char zeichen;
    int fokus;                 // expected focus id
    std::vector<int> befehle;  // expected command ids
};

TEST_F(DialogTest, KeyboardInterfaceOfTheSampleDialog)
{
    const std::vector<TastenFall> faelle = {
        {"Tab skips a disabled and a hidden control", IDC_NAME, {}, VK_TAB, 0, IDC_EIN, {}},
        {"Shift+Tab goes back", IDC_EIN, {VK_SHIFT}, VK_TAB, 0, IDC_NAME, {}},
        {"Tab from the last wraps to the first", IDC_HILFE, {}, VK_TAB, 0, IDC_NAME, {}},
        {"Tab from the list box goes to the combo box", IDC_LISTE, {}, VK_TAB, 0, IDC_AUSWAHL, {}},
        {"Shift+Tab from OK goes to the control keeping all keys", IDOK, {VK_SHIFT}, VK_TAB, 0, IDC_TASTEN, {}},
        {"Down in a radio group checks the next", IDC_EIN, {}, VK_DOWN, 0, IDC_ZWEI, {IDC_ZWEI}},
        {"Down at the group's end wraps inside it", IDC_DREI, {}, VK_DOWN, 0, IDC_EIN, {IDC_EIN}},
        {"Up goes back in the group", IDC_EIN, {}, VK_UP, 0, IDC_DREI, {IDC_DREI}},
        {"Enter in an edit field gives the default button", IDC_NAME, {}, VK_RETURN, 0, IDC_NAME, {IDOK}},
        {"Enter on a focused push button gives that button", IDC_HILFE, {}, VK_RETURN, 0, IDC_HILFE, {IDC_HILFE}},
        {"Escape gives Cancel", IDC_NAME, {}, VK_ESCAPE, 0, IDC_NAME, {IDCANCEL}},
        {"Alt+mnemonic of a radio button", IDC_NAME, {VK_MENU}, 'Z', 0, IDC_ZWEI, {IDC_ZWEI}},
        {"Alt+mnemonic of a label focuses its field", IDC_EIN, {VK_MENU}, 'N', 0, IDC_NAME, {}},
        {"Alt+mnemonic of a push button clicks it", IDC_NAME, {VK_MENU}, 'H', 0, IDC_NAME, {IDC_HILFE}},
        {"a plain letter is a mnemonic where the control takes no characters", IDC_EIN, {}, 'G', 0, IDC_GEPRUEFT,
         {IDC_GEPRUEFT}},
        {"a letter in an edit field is typed, not a mnemonic", IDC_NAME, {}, 'G', 0, IDC_NAME, {}},
        {"Space clicks a check box", IDC_GEPRUEFT, {}, VK_SPACE, 0, IDC_GEPRUEFT, {IDC_GEPRUEFT}},
        {"a DLGC_WANTALLKEYS control keeps Tab", IDC_TASTEN, {}, VK_TAB, 0, IDC_TASTEN, {}},
        {"a DLGC_WANTALLKEYS control keeps Enter", IDC_TASTEN, {}, VK_RETURN, 0, IDC_TASTEN, {}},
    };
    // Each case opens a fresh dialog and destroys it afterwards, so checked radios, the default
    // button and the remembered focus never carry over from one case to the next.
    for (const TastenFall& f : faelle) {
        SCOPED_TRACE(f.was);
        HWND d = probeOffen();
        ASSERT_NE(d, 0u);
        SetFocus(GetDlgItem(d, f.start));
        pumpen(d);
        // Cleared after the first pump so that commands caused by setting the start focus are not
        // counted against the case.
        befehle.clear();
        tastenFeldTasten.clear();
        // Modifiers go down before the key and up after it, so the key is seen with them held, as
        // for Shift+Tab or Alt+mnemonic.
        for (UINT m : f.halten) plHeadlessTasteRunter(m);
        plHeadlessTaste(f.taste);
        for (UINT m : f.halten) plHeadlessTasteHoch(m);
        pumpen(d);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), f.fokus);
        EXPECT_EQ(befehle, f.befehle);
        // Only the key-hungry control checks that it got exactly the pressed key once. This shows
        // that IsDialogMessage passed the key through instead of acting on it.
        if (f.start == IDC_TASTEN) {
            EXPECT_EQ(tastenFeldTasten, std::vector<UINT>{f.taste});
        }
        DestroyWindow(d);
    }
}

// Commands per dialog, for several modeless dialogs at once.
std::vector<std::pair<HWND, int>> dialogBefehle;

// Tags each click with its dialog so the test can tell which of the three acted, then defers to
// probeProc for recording and everything else.
INT_PTR CALLBACK mehrfachProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) dialogBefehle.emplace_back(h, LOWORD(wp));
    return probeProc(h, msg, wp, lp);
}

TEST_F(DialogTest, KeysActOnlyInTheDialogHoldingTheFocus)
{
    HWND d[3];
    for (HWND& x : d) {
        x = CreateDialogParam(modul, "probe", 0, mehrfachProc, 0);
        ASSERT_NE(x, 0u);
        ShowWindow(x, SW_SHOW);
    }
    // Only d[1] is active and holds the focus in its edit field, so the keys are meant for it
    // alone.
    SetActiveWindow(d[1]);
    SetFocus(GetDlgItem(d[1], IDC_NAME));
    dialogBefehle.clear();
    plHeadlessTaste(VK_ESCAPE);
    plHeadlessTaste(VK_RETURN);
    plHeadlessTaste(VK_TAB);
    // The program's loop offers each message to every dialog in turn.
    MSG m;
    // A message goes to the first dialog whose IsDialogMessage takes it. For d[1] to act, d[0]
    // must refuse keys aimed at d[1]'s controls.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        bool genommen = false;
        for (HWND x : d)
            if (!genommen && IsDialogMessage(x, &m)) genommen = true;
        if (!genommen) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    // Escape gives Cancel and Enter in the edit field gives the default OK, while Tab gives no
    // command and only moves the focus from IDC_NAME to IDC_EIN, as in the keyboard table.
    EXPECT_EQ(dialogBefehle, (std::vector<std::pair<HWND, int>>{{d[1], IDCANCEL}, {d[1], IDOK}}));
    EXPECT_EQ(GetFocus(), GetDlgItem(d[1], IDC_EIN));
}

TEST_F(DialogTest, ArrowsCheckAutoRadioButtonsAndUncheckTheRest)
{
    HWND d = probeOffen();
    // The group starts with IDC_EIN checked; the two Down presses walk EIN to ZWEI to DREI, and
    // each auto radio button unchecks the others as it is checked.
    CheckRadioButton(d, IDC_EIN, IDC_DREI, IDC_EIN);
    SetFocus(GetDlgItem(d, IDC_EIN));
    plHeadlessTaste(VK_DOWN);
    plHeadlessTaste(VK_DOWN);
    pumpen(d);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_EIN), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_ZWEI), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_DREI), BST_CHECKED);
    // Tab reaches the group at its checked button: the check moved the tab stop.
    SetFocus(GetDlgItem(d, IDC_NAME));
    plHeadlessTaste(VK_TAB);
    pumpen(d);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_DREI);
    // Shift+Tab leaves the group backwards and Tab comes back, landing on IDC_DREI again.
    plHeadlessTasteRunter(VK_SHIFT);
    plHeadlessTaste(VK_TAB);
    plHeadlessTasteHoch(VK_SHIFT);
    plHeadlessTaste(VK_TAB);
    pumpen(d);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_DREI);
}

TEST_F(DialogTest, DefaultButtonFollowsFocusAndDmSetDefId)
{
    HWND d = probeOffen();
    HWND ok = GetDlgItem(d, IDOK), hilfe = GetDlgItem(d, IDC_HILFE);
    // Masks the style down to the button type so that default and plain push buttons can be told
    // apart.
    auto art = [](HWND k) { return GetWindowLong(k, GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(art(ok), BS_DEFPUSHBUTTON);
    SetFocus(GetDlgItem(d, IDC_GEPRUEFT));
    plHeadlessTaste(VK_TAB);  // Teilweise
    plHeadlessTaste(VK_TAB);  // scroll bar
    pumpen(d);
    // With lParam TRUE, wParam is the handle of the control to focus; focusing a push button makes
    // it look like the default and takes that look from OK.
    SendMessage(d, WM_NEXTDLGCTL, static_cast<WPARAM>(hilfe), TRUE);
    EXPECT_EQ(GetFocus(), hilfe);
    EXPECT_EQ(art(hilfe), BS_DEFPUSHBUTTON);
    EXPECT_EQ(art(ok), BS_PUSHBUTTON);
    // A click into the edit field gives the default look back to OK.
    POINT p = plHeadlessPunkt(GetDlgItem(d, IDC_NAME), 5, 5);
    plHeadlessKlick(p.x, p.y);
    pumpen(d);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_NAME));
    EXPECT_EQ(art(ok), BS_DEFPUSHBUTTON);
    EXPECT_EQ(art(hilfe), BS_PUSHBUTTON);
    // DM_SETDEFID moves the default: Enter in the edit field now gives Help.
    SendMessage(d, DM_SETDEFID, IDC_HILFE, 0);
    EXPECT_EQ(art(hilfe), BS_DEFPUSHBUTTON);
    EXPECT_EQ(art(ok), BS_PUSHBUTTON);
    befehle.clear();
    plHeadlessTaste(VK_RETURN);
    pumpen(d);
    ASSERT_FALSE(befehle.empty());
    EXPECT_EQ(befehle.back(), IDC_HILFE);
    // A disabled default button beeps instead of answering.
    EnableWindow(hilfe, FALSE);
    // The beep count is read first, so the check below needs exactly one more beep, whatever
    // earlier steps did.
    int pieps = plNachrichtBoxPieps();
    befehle.clear();
    plHeadlessTaste(VK_RETURN);
    pumpen(d);
    EXPECT_EQ(plNachrichtBoxPieps(), pieps + 1);
    // Other commands may arrive; the only requirement is that the disabled Help button gives none.
    for (int b : befehle) EXPECT_NE(b, IDC_HILFE);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndAnswersFromTheScript)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ProbeHaupt";
    RegisterClass(&wc);
    HWND haupt = CreateWindow("ProbeHaupt", "Haupt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 600, 400, 0, 0, 0, 0);
    ASSERT_NE(haupt, 0u);
    // Without this, probeProc never calls EndDialog and the modal loop would only end through the
    // script.
    okBeendet = true;
    struct Fall {
        const char* was;
        std::vector<int> skript;
        INT_PTR ergebnis;
    };
    // Ids queued with plDialogSkript are sent to the modal dialog in order. With an empty script,
    // the dialog ends through its default button.
    const std::vector<Fall> faelle = {
        {"nothing queued: the default button", {}, IDOK},
        {"a queued Cancel", {IDCANCEL}, IDCANCEL},
        {"a queued check box click, then the default button", {IDC_GEPRUEFT}, IDOK},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        for (int id : f.skript) plDialogSkript(id);
        befehle.clear();
        EXPECT_EQ(DialogBoxParam(modul, "probe", haupt, probeProc, 0), f.ergebnis);
        EXPECT_TRUE(IsWindowEnabled(haupt));
        EXPECT_EQ(GetActiveWindow(), haupt);
        // Expected commands are the scripted ids, plus IDOK when the default button ended the
        // dialog. For example, {IDC_GEPRUEFT} expects {IDC_GEPRUEFT, IDOK}, while {IDCANCEL}
        // expects only {IDCANCEL}.
        std::vector<int> erwartet = f.skript;
        if (f.ergebnis == IDOK) erwartet.push_back(IDOK);
        EXPECT_EQ(befehle, erwartet);
    }
    // While the dialog is up its owner is disabled.
    static HWND beobachtet;
    static BOOL frei;
    beobachtet = haupt;
    auto proc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> INT_PTR {
        if (msg == WM_INITDIALOG) frei = IsWindowEnabled(beobachtet);
        return probeProc(h, msg, wp, lp);
    };
    // Preset to TRUE, so the check fails unless WM_INITDIALOG ran and saw the owner disabled.
    frei = TRUE;
    DialogBoxParam(modul, "probe", haupt, proc, 0);
    EXPECT_FALSE(frei);
    // A missing template: -1 and the owner stays enabled.
    EXPECT_EQ(DialogBoxParam(modul, "gibtsnicht", haupt, probeProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(haupt));
}

// For most messages the procedure's return only says the message was handled, and the caller gets
// DWLP_MSGRESULT instead, so WM_APP answers 77. WM_CTLCOLORDLG is one of the messages whose brush
// return value is passed straight through.
INT_PTR CALLBACK ergebnisProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_APP:
        SetWindowLongPtr(h, DWLP_MSGRESULT, 77);
        return TRUE;
    case WM_APP + 1: return 55;  // TRUE, but the answer is DWLP_MSGRESULT (0)
    case WM_CTLCOLORDLG: return static_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    default: return probeProc(h, msg, wp, lp);
    }
}

TEST_F(DialogTest, ResultsOfTheDialogProcedure)
{
    HWND d = CreateDialogParam(modul, "probe", 0, ergebnisProc, 0);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(SendMessage(d, WM_APP, 0, 0), 77);
    EXPECT_EQ(SendMessage(d, WM_APP + 1, 0, 0), 0);
    EXPECT_EQ(SendMessage(d, WM_CTLCOLORDLG, 0, static_cast<LPARAM>(d)),
              static_cast<LRESULT>(GetStockObject(WHITE_BRUSH)));
    // The background comes from WM_CTLCOLORDLG.
    ShowWindow(d, SW_SHOW);
    pumpen(d);
    EXPECT_EQ(plFensterPixel(d, 2, plDialogPixel(120)), RGB(255, 255, 255));
    // WM_CLOSE becomes Cancel.
    befehle.clear();
    // WM_CLOSE must arrive as WM_COMMAND IDCANCEL with notification code 0, which equals
    // BN_CLICKED, or probeProc would not record it.
    SendMessage(d, WM_CLOSE, 0, 0);
    pumpen(d);
    EXPECT_EQ(befehle, std::vector<int>{IDCANCEL});
}

TEST_F(DialogTest, FocusComesBackWhenTheDialogIsActivatedAgain)
{
    HWND a = probeOffen(), b = probeOffen();
    SetActiveWindow(a);
    // Puts a's focus on the three-state box; activating b moves the focus into b's controls.
    SendMessage(a, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(a, IDC_TEILWEISE)), TRUE);
    EXPECT_EQ(GetFocus(), GetDlgItem(a, IDC_TEILWEISE));
    SetActiveWindow(b);
    EXPECT_TRUE(IsChild(b, GetFocus()));
    // Reactivating a must restore the control it last focused, not its first tab stop.
    SetActiveWindow(a);
    EXPECT_EQ(GetFocus(), GetDlgItem(a, IDC_TEILWEISE));
}

LRESULT CALLBACK spaeteKlasseProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefWindowProc(h, msg, wp, lp);
}

// Controls whether the offered registration callback actually registers the class; the test resets
// it to false when it ends.
bool angebotAn = false;

void angebotRegistrieren()
{
    // When angebotAn is off the class stays unregistered, so the dialog needing it cannot be
    // created.
    if (!angebotAn) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = spaeteKlasseProc;
    wc.lpszClassName = "GibtEsNicht";
    RegisterClass(&wc);
}

TEST_F(DialogTest, ClassRegisteredLaterIsFound)
{
    angebotAn = false;
    // Creation fails and returns 0 while GibtEsNicht is unregistered; registering it afterwards
    // lets the same template create control 10.
    EXPECT_EQ(CreateDialogParam(modul, "fehlklasse", 0, probeProc, 0), 0u);
    WNDCLASS wc{};
    wc.lpfnWndProc = spaeteKlasseProc;
    wc.lpszClassName = "GibtEsNicht";
    RegisterClass(&wc);
    HWND d = CreateDialogParam(modul, "fehlklasse", 0, probeProc, 0);
    ASSERT_NE(d, 0u);
    EXPECT_NE(GetDlgItem(d, 10), 0u);
    // Standard classes come back after the window manager ended.
    plFensterSystemEnde();
    tastenFeldRegistrieren();
    EXPECT_NE(CreateDialogParam(modul, "probe", 0, probeProc, 0), 0u);
    // An offered class is registered again when a dialog needs it.
    plDialogKlasseAnbieten("GibtEsNicht", angebotRegistrieren);
    angebotAn = true;
    EXPECT_NE(CreateDialogParam(modul, "fehlklasse", 0, probeProc, 0), 0u);
    angebotAn = false;
}

// Pictures come from the module's packed files, as the program's start-up
// wires the loader to the resource bundles.
int bildAusModul(HINSTANCE modul, LPCSTR name, int art, std::vector<uint8_t>& bytes)
{
    // Icons and cursors map to their resource types and everything else to RT_BITMAP. The function
    // returns -1 when the picture is missing and 0 once its bytes are copied.
    const RcBild* b = rcBild(modul, name, art == IMAGE_ICON ? RT_ICON : art == IMAGE_CURSOR ? RT_CURSOR : RT_BITMAP);
    if (!b) return -1;
    bytes.assign(b->bytes.begin(), b->bytes.end());
    return 0;
}

TEST_F(DialogTest, CentredDialogWithPicturesNamedInItsStatics)
{
    // The loader is installed only for this test and cleared with nullptr at its end.
    plBildLaderSetzen(bildAusModul);
    HWND d = CreateDialogParam(modul, "mitte", 0, probeProc, 0);
    ASSERT_NE(d, 0u);
    RECT r, arbeit;
    GetWindowRect(d, &r);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &arbeit, 0);
    // Centres are compared with one pixel of slack for integer halving. For example, left 0 and
    // right 301 give a centre of 150, while a work area 0 to 300 gives 150 too.
    EXPECT_LE(std::abs((r.left + r.right) / 2 - (arbeit.left + arbeit.right) / 2), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - (arbeit.top + arbeit.bottom) / 2), 1);
    // No FONT line, the same single factor as the template with one.
    RECT k;
    GetClientRect(d, &k);
    EXPECT_EQ(k.right, plDialogPixel(120));
    EXPECT_EQ(k.bottom, plDialogPixel(60));
    // Static 50 carries an icon and 51 a bitmap, both named in the template and loaded through
    // bildAusModul.
    EXPECT_NE(SendDlgItemMessage(d, 50, STM_GETICON, 0, 0), 0);
    EXPECT_NE(SendDlgItemMessage(d, 51, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    ShowWindow(d, SW_SHOW);
    pumpen(d);
    // Green frame, yellow middle: the pictures are drawn.
    for (int id : {50, 51}) {
        SCOPED_TRACE(id);
        HWND s = GetDlgItem(d, id);
        // 2,2 falls in the pictures' green frame and 16,16 in their yellow middle.
        EXPECT_EQ(plFensterPixel(s, 2, 2), RGB(0, 128, 0));
        EXPECT_EQ(plFensterPixel(s, 16, 16), RGB(255, 255, 0));
    }
    plBildLaderSetzen(nullptr);
}

TEST_F(DialogTest, ItemFunctions)
{
    HWND d = CreateDialogParam(modul, "probe", 0, probeProc, 0);
    ASSERT_NE(d, 0u);
    struct Zahl {
        const char* text;
        BOOL vorzeichen;
        BOOL ok;
        UINT wert;
    };
    // Leading and trailing spaces are accepted and any other character fails. Unsigned mode
    // refuses a minus sign, 4294967296 overflows 32 bits, and signed mode accepts -2147483648 as
    // 0x80000000 but refuses 2147483648.
    const std::vector<Zahl> zahlen = {
        {"  42 ", FALSE, TRUE, 42},
        {"-12", TRUE, TRUE, static_cast<UINT>(-12)},
        {"-12", FALSE, FALSE, 0},
        {"+7", TRUE, TRUE, 7},
        {"12a", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
        {"2147483648", TRUE, FALSE, 0},
    };
    for (const Zahl& z : zahlen) {
        SCOPED_TRACE(z.text);
        SetDlgItemText(d, IDC_NAME, z.text);
        // Starts at 2, neither TRUE nor FALSE, so the check proves GetDlgItemInt wrote the flag in
        // every case.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(d, IDC_NAME, &ok, z.vorzeichen), z.wert);
        EXPECT_EQ(ok, z.ok);
    }
    // Signed mode writes the value back as "-5", two characters.
    SetDlgItemInt(d, IDC_NAME, static_cast<UINT>(-5), TRUE);
    char t[16];
    EXPECT_EQ(GetDlgItemText(d, IDC_NAME, t, sizeof t), 2u);
    EXPECT_STREQ(t, "-5");
    // Id 999 names no control, so GetDlgItemText returns 0 and still leaves an empty string in the
    // buffer.
    EXPECT_EQ(GetDlgItemText(d, 999, t, sizeof t), 0u);
    EXPECT_STREQ(t, "");

    CheckRadioButton(d, IDC_EIN, IDC_DREI, IDC_ZWEI);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_EIN), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_ZWEI), BST_CHECKED);
    CheckDlgButton(d, IDC_TEILWEISE, BST_INDETERMINATE);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_TEILWEISE), BST_INDETERMINATE);
    CheckDlgButton(d, IDC_GEPRUEFT, BST_INDETERMINATE);  // two-state box: checked
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_GEPRUEFT), BST_CHECKED);
    // 8 is the length of the text IDC_ORT gets from the template.
    EXPECT_EQ(SendDlgItemMessage(d, IDC_ORT, WM_GETTEXTLENGTH, 0, 0), 8);
    // Next in the group after its last button wraps back to IDC_EIN.
    EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, IDC_DREI), FALSE), GetDlgItem(d, IDC_EIN));
    // A null start gives the first tab stop going forwards and the last going backwards; starting
    // from the label IDC_NAME_T gives the field after it.
    EXPECT_EQ(GetNextDlgTabItem(d, 0, FALSE), GetDlgItem(d, IDC_NAME));
    EXPECT_EQ(GetNextDlgTabItem(d, 0, TRUE), GetDlgItem(d, IDC_HILFE));
    EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, IDC_NAME_T), FALSE), GetDlgItem(d, IDC_NAME));
    // An automatic three-state box cycles through its states when clicked.
    CheckDlgButton(d, IDC_TEILWEISE, BST_UNCHECKED);
    std::vector<UINT> zustaende;
    for (int i = 0; i < 3; ++i) {
        SendDlgItemMessage(d, IDC_TEILWEISE, BM_CLICK, 0, 0);
        zustaende.push_back(IsDlgButtonChecked(d, IDC_TEILWEISE));
    }
    EXPECT_EQ(zustaende, (std::vector<UINT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
}

// Compares a PNG with its golden copy in tests/data/platform, except inside
// the rectangles `aus` (image coordinates); VELMO_GOLDEN_SCHREIBEN=1 rewrites
// the golden.
::testing::AssertionResult goldenGleich(const std::string& ist, const std::string& name,
                                        const std::vector<RECT>& aus)
{
    // The golden file lives under VELMO_TEST_DATA/platform, named after the picture.
    std::string soll = std::string(VELMO_TEST_DATA) + "/platform/" + name + ".png";
    cairo_surface_t* a = cairo_image_surface_create_from_png(ist.c_str());
    // In rewrite mode the golden is written before it is read, so the comparison runs against the
    // fresh copy and passes.
    if (golden::neuSchreiben()) cairo_surface_write_to_png(a, soll.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(soll.c_str());
    // Every return goes through ende, so both surfaces are destroyed on each path.
    auto ende = [&](::testing::AssertionResult r) {
        cairo_surface_destroy(a);
        cairo_surface_destroy(b);
        return r;
    };
    if (cairo_surface_status(b) != CAIRO_STATUS_SUCCESS)
        return ende(::testing::AssertionFailure() << "golden missing: " << soll);
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b))
        return ende(::testing::AssertionFailure() << "size differs from " << soll);
    // Surfaces are flushed before their pixel memory is read directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int abweichend = 0;
    for (int y = 0; y < h; ++y) {
        // Rows are addressed through each surface's stride, since a row may be longer than width
        // times four bytes.
        const uint32_t* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) +
                                                                y * cairo_image_surface_get_stride(a));
        const uint32_t* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                                y * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x) {
            bool ausgenommen = false;
            for (const RECT& r : aus)
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) ausgenommen = true;
            // Only the low 24 colour bits are compared, so alpha differences are ignored; excluded
            // rectangles are half-open, covering left to right-1 and top to bottom-1.
            if (!ausgenommen && (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) ++abweichend;
        }
    }
    if (abweichend) return ende(::testing::AssertionFailure() << abweichend << " pixels differ; see " << ist);
    return ende(::testing::AssertionSuccess());
}

TEST_F(DialogTest, GoldenPictureOfTheSampleDialog)
{
    HWND d = CreateDialogParam(modul, "probe", 0, probeProc, 0);
    ASSERT_NE(d, 0u);
    CheckRadioButton(d, IDC_EIN, IDC_DREI, IDC_ZWEI);
    CheckDlgButton(d, IDC_GEPRUEFT, BST_CHECKED);
    CheckDlgButton(d, IDC_TEILWEISE, BST_INDETERMINATE);
    // List and combo get the same four entries, then selections 1 and 2, so their content is fixed
    // before the picture is taken.
    for (const char* t : {"Steckdose", "Schalter", "Leuchte", "Verteiler"}) {
        SendDlgItemMessage(d, IDC_LISTE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendDlgItemMessage(d, IDC_AUSWAHL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    SendDlgItemMessage(d, IDC_LISTE, LB_SETCURSEL, 1, 0);
    SendDlgItemMessage(d, IDC_AUSWAHL, CB_SETCURSEL, 2, 0);
    ShowWindow(d, SW_SHOW);
    SetFocus(GetDlgItem(d, IDC_GEPRUEFT));
    pumpen(d);
    // The picture is written to gtest's temporary directory, and a failure message names this
    // path.
    std::string ist = std::string(::testing::TempDir()) + "dialog_probe_ist.png";
    ASSERT_TRUE(tsFensterBild(d, ist));
    // The edit, list, combo and scroll-bar controls have pictures of their
    // own module; this one holds the dialog, its frame, buttons and texts.
    // Their area is the larger of the template's rectangle and the window's
    // (a list box may round its height; a combo box's template height
    // includes its drop-down list, which is not shown).
    struct Feld {
        int id, x, y, cx, cy;
    };
    // Rectangles are in dialog units; the combo box's height of 0 leaves only its window
    // rectangle, because the union below is skipped.
    const Feld felder[] = {{IDC_NAME, 50, 8, 110, 12},     {IDC_ORT, 50, 24, 110, 12},
                           {IDC_LISTE, 8, 106, 110, 40},   {IDC_AUSWAHL, 126, 106, 100, 0},
                           {IDC_ROLLEN, 126, 74, 100, 10}};
    std::vector<RECT> aus;
    RECT dr;
    GetWindowRect(d, &dr);
    // The client origin in screen coordinates anchors the template rectangles t, so they can be
    // joined with the controls' screen rectangles.
    POINT c{0, 0};
    ClientToScreen(d, &c);
    for (const Feld& f : felder) {
        RECT r, t{c.x + plDialogPixel(f.x), c.y + plDialogPixel(f.y), c.x + plDialogPixel(f.x + f.cx),
                  c.y + plDialogPixel(f.y + f.cy)};
        GetWindowRect(GetDlgItem(d, f.id), &r);
        if (f.cy) UnionRect(&r, &r, &t);
        // Subtracting the window's top-left corner turns screen coordinates into coordinates
        // relative to the dialog window, the form goldenGleich expects for its excluded
        // rectangles.
        aus.push_back(RECT{r.left - dr.left, r.top - dr.top, r.right - dr.left, r.bottom - dr.top});
    }
    EXPECT_TRUE(goldenGleich(ist, "dialog_probe", aus));
}

}  // namespace
