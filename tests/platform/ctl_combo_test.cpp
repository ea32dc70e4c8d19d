// Tests of the COMBOBOX control on the headless backend: the dropped list
// (opening, following keys, closing by key, click on an item or elsewhere)
// with the order of its notifications, owner draw of field and list, the
// edit field, the simple kind and the CB_ messages.
#include <algorithm>
#include <string>

#include "platform/fenster/dialog.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/platform/ctl_pruef.h"

using namespace ctlpruef;
using V = std::vector<std::string>;

namespace {

// The fixture builds a combo box with id 80 and five items, finds its dropped list, and clicks the
// drop button or a list item.
class Combo : public Fixture {
protected:
    HWND combo(DWORD stil, int h = 150)
    {
        // Every box also gets WS_VSCROLL and WS_TABSTOP. Here h is the dropped height: the closed
        // box is shorter, as the last test shows.
        HWND c = kind("COMBOBOX", stil | WS_VSCROLL | WS_TABSTOP, 20, 20, 160, h, 80);
        // Without CBS_SORT the items keep this order, so "Null" through "Vier" have indices 0 to
        // 4.
        for (const char* t : {"Null", "Eins", "Zwei", "Drei", "Vier"})
            SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        plHeadlessPumpen();
        // The notifications from creation and filling are dropped, so each test compares only what
        // its own actions cause.
        nimm();
        return c;
    }
    // Returns the first top-level window of class ComboLBox. The argument c is not consulted, and
    // each test creates only one combo box.
    static HWND liste(HWND c)
    {
        HWND l = 0;
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                char kl[32] = {};
                GetClassName(h, kl, sizeof kl);
                if (std::string(kl) == "ComboLBox") {
                    *reinterpret_cast<HWND*>(p) = h;
                    // Returning FALSE stops the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&l));
        (void)c;
        return l;
    }
    static void knopfKlick(HWND c)
    {
        RECT r;
        GetClientRect(c, &r);
        // The click lands 8 pixels in from the right edge at half height, where the drop button
        // sits.
        klick(c, r.right - 8, r.bottom / 2);
    }
    static void listenKlick(HWND l, int item)
    {
        RECT r;
        // LB_GETITEMRECT gives the item's rectangle in the list's client coordinates, and the
        // click goes to its centre.
        SendMessage(l, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
        klick(l, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

// A box as low as its field (a template's 12 units): its list still opens
// on every row it has, without a scroll bar over a single row.
TEST_F(Combo, TheListOfALowBoxShowsItsRows)
{
    // A height of 20 is no taller than the field itself, so it gives the list no room of its own.
    HWND c = combo(CBS_DROPDOWNLIST, 20);
    knopfKlick(c);
    HWND l = liste(c);
    ASSERT_NE(l, 0u);
    ASSERT_TRUE(IsWindowVisible(l));
    RECT r{}, letzte{};
    GetClientRect(l, &r);
    SendMessage(l, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&letzte));
    // The client area reaching at least the bottom of item 4 means all five rows are visible at
    // once.
    EXPECT_GE(r.bottom, letzte.bottom) << "all five rows";
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
    taste(VK_ESCAPE);
}

TEST_F(Combo, DropDownListOpensFollowsKeysAndClosesInWindowsOrder)
{
    HWND c = combo(CBS_DROPDOWNLIST);
    SendMessage(c, CB_SETCURSEL, 1, 0);
    // The same call is used to empty the recorder after each step.
    EXPECT_TRUE(nimm().empty());  // CB_ messages never notify
    knopfKlick(c);
    HWND l = liste(c);
    ASSERT_NE(l, 0u);
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(l));
    EXPECT_EQ(GetFocus(), c);
    RECT rc, rl;
    GetWindowRect(c, &rc);
    GetWindowRect(l, &rl);
    // The dropped list starts exactly at the bottom edge of the combo box.
    EXPECT_EQ(rl.top, rc.bottom);
    // Opening the list by a click first focuses the box, so CBN_SETFOCUS comes before
    // CBN_DROPDOWN.
    EXPECT_EQ(nimm(), (V{"80:CBN_SETFOCUS", "80:CBN_DROPDOWN"}));

    taste(VK_DOWN);
    taste(VK_DOWN);
    // Starting from item 1, two Down keys reach item 3, "Drei". Each key sends its own
    // CBN_SELCHANGE.
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(text(c), "Drei");
    EXPECT_EQ(nimm(), (V{"80:CBN_SELCHANGE", "80:CBN_SELCHANGE"}));
    taste(VK_RETURN);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(l));
    // Enter confirms before it closes. There is no further CBN_SELCHANGE, because the keys already
    // sent theirs.
    EXPECT_EQ(nimm(), (V{"80:CBN_SELENDOK", "80:CBN_CLOSEUP"}));
    EXPECT_EQ(GetCapture(), 0u);

    // F4 opens, Escape closes without a choice; closed, the keys still move.
    taste(VK_F4);
    taste(VK_ESCAPE);
    EXPECT_EQ(nimm(), (V{"80:CBN_DROPDOWN", "80:CBN_SELENDCANCEL", "80:CBN_CLOSEUP"}));
    // With the list closed, Up still moves from item 3 to item 2 and sends CBN_SELCHANGE.
    taste(VK_UP);
    EXPECT_EQ(text(c), "Zwei");
    EXPECT_EQ(nimm(), (V{"80:CBN_SELCHANGE"}));
    // Alt+Down is the other opening key, and it sends only CBN_DROPDOWN.
    plHeadlessTasteRunter(VK_MENU);
    plHeadlessTaste(VK_DOWN);
    plHeadlessTasteHoch(VK_MENU);
    plHeadlessPumpen();
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(nimm(), (V{"80:CBN_DROPDOWN"}));
}

TEST_F(Combo, ClickOnAnItemChoosesItAndAClickElsewhereCancels)
{
    HWND c = combo(CBS_DROPDOWNLIST);
    SendMessage(c, CB_SETCURSEL, 0, 0);
    knopfKlick(c);
    HWND l = liste(c);
    nimm();
    listenKlick(l, 3);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 3);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    // Choosing with the mouse sends CBN_SELCHANGE after CBN_CLOSEUP, unlike the keys, which send
    // it at once.
    EXPECT_EQ(nimm(), (V{"80:CBN_SELENDOK", "80:CBN_CLOSEUP", "80:CBN_SELCHANGE"}));

    // Moving over the list highlights; a press outside it takes nothing.
    knopfKlick(c);
    nimm();
    RECT r;
    SendMessage(l, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    // The point sits 10 pixels into the list, at half the height of item 1.
    POINT p = plHeadlessPunkt(l, 10, (r.top + r.bottom) / 2);
    plHeadlessMausBewegen(p.x, p.y);
    plHeadlessPumpen();
    // Hovering moves only the list's highlight. The combo box's selection stays 3, as the check
    // after the outside click shows.
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 1);
    // The point (500, 400) in the parent's client coordinates lies beyond the 500x300 parent
    // window, so it is outside both the box and its list.
    POINT draussen = plHeadlessPunkt(eltern, 500, 400);
    plHeadlessKlick(draussen.x, draussen.y);
    plHeadlessPumpen();
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(nimm(), (V{"80:CBN_SELENDCANCEL", "80:CBN_CLOSEUP"}));

    // CB_SHOWDROPDOWN opens and closes with DROPDOWN and CLOSEUP only.
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(c, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(nimm(), (V{"80:CBN_DROPDOWN", "80:CBN_CLOSEUP"}));
}

TEST_F(Combo, OwnerDrawFixedMeasuresFieldAndItemsAndDrawsBoth)
{
    // This is the height the fixture answers when the box asks to measure its field and its items.
    messHoehe = 22;
    HWND c = kind("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL, 20, 20, 160, 150, 81);
    // The field is measured with item -1 first, then the list items with item 0.
    ASSERT_GE(gemessen.size(), 2u);
    EXPECT_EQ(gemessen[0].art, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(gemessen[0].item, static_cast<UINT>(-1));  // the selection field
    EXPECT_EQ(gemessen[1].item, 0u);                      // the list items
    EXPECT_EQ(gemessen[1].id, 81u);
    RECT w;
    GetWindowRect(c, &w);
    // The closed box is its 22-pixel field plus 6, which makes 28, not the 150 asked at creation.
    EXPECT_EQ(w.bottom - w.top, 22 + 6);  // the field, not the asked height
    EXPECT_EQ(SendMessage(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 22);
    // Without strings, each lParam is kept as item data, so items 0, 1 and 2 carry 0x10, 0x20 and
    // 0x30.
    for (ULONG_PTR d : {0x10, 0x20, 0x30}) SendMessage(c, CB_ADDSTRING, 0, static_cast<LPARAM>(d));
    SendMessage(c, CB_SETCURSEL, 2, 0);
    SetFocus(c);
    gezeichnet.clear();
    plHeadlessPumpen();
    // The field's drawing is the one marked ODS_COMBOBOXEDIT, which no list item carries.
    auto feld = std::find_if(gezeichnet.begin(), gezeichnet.end(),
                             [](const Gezeichnet& g) { return (g.zustand & ODS_COMBOBOXEDIT) != 0; });
    ASSERT_NE(feld, gezeichnet.end());
    EXPECT_EQ(feld->art, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(feld->item, 2u);
    EXPECT_EQ(feld->daten, 0x30u);
    // The field has focus and shows the chosen item, so it is drawn with exactly these three
    // flags.
    EXPECT_EQ(feld->zustand, static_cast<UINT>(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS));

    gezeichnet.clear();
    taste(VK_F4);
    std::vector<UINT> items;
    for (const Gezeichnet& g : gezeichnet)
        if (!(g.zustand & ODS_COMBOBOXEDIT) && g.aktion == ODA_DRAWENTIRE) {
            items.push_back(g.item);
            EXPECT_EQ(g.art, static_cast<UINT>(ODT_COMBOBOX));
            EXPECT_EQ(g.id, 81u);
            // Item data follows the formula from the additions: item 1 gives 0x10 * 2, which is
            // 0x20.
            EXPECT_EQ(g.daten, 0x10u * (g.item + 1));
            EXPECT_EQ(g.rc.bottom - g.rc.top, 22);
            // Only item 2, the current selection, is drawn selected.
            EXPECT_EQ((g.zustand & ODS_SELECTED) != 0, g.item == 2);
        }
    EXPECT_EQ(items, (std::vector<UINT>{0, 1, 2}));
    gezeichnet.clear();
    // Up moves from item 2 to item 1, which is redrawn with ODA_SELECT and its data 0x20.
    taste(VK_UP);
    auto sel = std::find_if(gezeichnet.begin(), gezeichnet.end(), [](const Gezeichnet& g) {
        return g.item == 1 && g.aktion == ODA_SELECT && !(g.zustand & ODS_COMBOBOXEDIT);
    });
    ASSERT_NE(sel, gezeichnet.end());
    EXPECT_TRUE(sel->zustand & ODS_SELECTED);
    EXPECT_EQ(sel->daten, 0x20u);
}

TEST_F(Combo, DropDownEditFieldTypesAndShowsTheChoice)
{
    HWND c = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    // The edit field is the combo box's child window.
    HWND e = GetWindow(c, GW_CHILD);
    ASSERT_NE(e, 0u);
    EXPECT_EQ(GetDlgCtrlID(e), PL_COMBO_EDIT_ID);
    SetFocus(c);
    plHeadlessPumpen();
    // Focus given to the box passes on to its edit field, yet the notification still comes from id
    // 80.
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(nimm(), (V{"80:CBN_SETFOCUS"}));
    plHeadlessText("Fu");
    plHeadlessPumpen();
    EXPECT_EQ(text(c), "Fu");
    // Each typed character sends CBN_EDITUPDATE and then CBN_EDITCHANGE, so two characters make
    // four notifications.
    EXPECT_EQ(nimm(), (V{"80:CBN_EDITUPDATE", "80:CBN_EDITCHANGE", "80:CBN_EDITUPDATE", "80:CBN_EDITCHANGE"}));
    // "Fu" is no item, so typing leaves no selection.
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);

    // A choice fills the edit field; the combo box's own update is no edit.
    SendMessage(c, CB_SETCURSEL, 4, 0);
    EXPECT_EQ(text(c), "Vier");
    EXPECT_TRUE(nimm().empty());
    taste(VK_UP);
    EXPECT_EQ(text(c), "Drei");
    V m = nimm();
    EXPECT_EQ(m, (V{"80:CBN_SELCHANGE"}));
    // Typing with the list open highlights the first item that begins so;
    // closing with Enter chooses it.
    SetWindowText(c, "");
    taste(VK_F4);
    nimm();
    plHeadlessText("Zw");
    plHeadlessPumpen();
    // "Zw" is the start of item 2, "Zwei". The field keeps the typed text until Enter takes the
    // whole item.
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(text(c), "Zw");
    taste(VK_RETURN);
    EXPECT_EQ(text(c), "Zwei");
    m = nimm();
    // Only the last three are compared, because the typing sent edit notifications before them.
    EXPECT_EQ(std::vector<std::string>(m.end() - 3, m.end()), (V{"80:CBN_SELENDOK", "80:CBN_CLOSEUP", "80:CBN_SELCHANGE"}));
    // With a limit of 3, only "abc" of the six characters is taken.
    SendMessage(c, CB_LIMITTEXT, 3, 0);
    SetWindowText(c, "");
    plHeadlessText("abcdef");
    plHeadlessPumpen();
    EXPECT_EQ(text(c), "abc");
    // MAKELPARAM packs a start of 1 and an end of 2.
    SendMessage(c, CB_SETEDITSEL, 0, MAKELPARAM(1, 2));
    DWORD a = 0, b = 0;
    SendMessage(c, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
}

TEST_F(Combo, SimpleComboShowsItsListAndReportsClicks)
{
    HWND c = combo(CBS_SIMPLE, 120);
    // A simple box keeps its list as a child with a fixed id, and the list always shows.
    HWND l = GetDlgItem(c, PL_COMBO_LISTE_ID);
    ASSERT_NE(l, 0u);
    EXPECT_TRUE(IsWindowVisible(l));
    RECT w;
    GetWindowRect(c, &w);
    EXPECT_EQ(w.bottom - w.top, 120);  // a simple box keeps its height
    listenKlick(l, 2);
    EXPECT_EQ(text(c), "Zwei");
    // The click focuses the box and chooses directly, so there is no CBN_DROPDOWN or CBN_CLOSEUP.
    EXPECT_EQ(nimm(), (V{"80:CBN_SETFOCUS", "80:CBN_SELENDOK", "80:CBN_SELCHANGE"}));
}

TEST_F(Combo, MessagesOnItemsAndTexts)
{
    // CBS_SORT orders the items as Drei, Eins, Null, Vier, Zwei, which is why index 0 reads
    // "Drei".
    HWND c = combo(CBS_DROPDOWNLIST | CBS_SORT);
    char buf[32];
    SendMessage(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "Drei");
    struct Fall {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        // The rows run in order and build on each other. "z" finds Zwei (4) and "null" finds Null
        // (2). Index 9 is out of range. "vi" selects Vier (3). "Anfang" is inserted at 0 despite
        // sorting, which pushes the selection to 4. The delete returns the 5 items left.
        LRESULT erwartet;
    } faelle[] = {
        {CB_GETCOUNT, 0, 0, 5},
        {CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("z"), 4},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("null"), 2},
        {CB_GETLBTEXTLEN, 1, 0, 4},
        {CB_GETLBTEXTLEN, 9, 0, CB_ERR},
        {CB_SETCURSEL, 9, 0, CB_ERR},
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("vi"), 3},
        {CB_GETCURSEL, 0, 0, 3},
        {CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Anfang"), 0},
        {CB_GETCURSEL, 0, 0, 4},
        {CB_DELETESTRING, 0, 0, 5},
        {CB_SETITEMDATA, 1, 99, TRUE},
        {CB_GETITEMDATA, 1, 0, 99},
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("x"), CB_ERR},
    };
    for (auto& f : faelle) EXPECT_EQ(SendMessage(c, f.msg, f.wp, f.lp), f.erwartet) << "message " << f.msg;
    // After the delete the selection still follows Vier.
    EXPECT_EQ(text(c), "Vier");
    // Setting the text of a drop-down list box selects the matching item, Eins at index 1.
    EXPECT_EQ(SetWindowText(c, "Eins"), TRUE);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    // A selection of -1 clears the choice and leaves the field empty.
    SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(text(c), "");
    SendMessage(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
    // None of these messages sent a notification.
    EXPECT_TRUE(nimm().empty());
    // The height given at creation (and later) is the dropped height.
    MoveWindow(c, 20, 20, 160, 300, TRUE);
    RECT w;
    GetWindowRect(c, &w);
    // Moving the box to 300 pixels tall leaves the closed box under 40. The 300 becomes the
    // dropped rectangle's height.
    EXPECT_LT(w.bottom - w.top, 40);
    SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&w));
    EXPECT_EQ(w.bottom - w.top, 300);
}

}  // namespace
