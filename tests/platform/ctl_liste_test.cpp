// Tests of the LISTBOX control on the headless backend: owner draw (measure,
// draw with item data and states, delete, compare), the three selection
// modes by mouse and keys, the LB_ messages, keyboard hooks for the owner,
// multi-column layout, no-redraw, scrolling and DlgDirList.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dateien/dateisys.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/platform/ctl_pruef.h"
#include "tests/tempmuster.h"

using namespace ctlpruef;
using V = std::vector<std::string>;

namespace {

class Liste : public Fixture {
protected:
    // Creates list box id 70 at (10,10), 200 wide and h high, always with a border, then pumps and
    // drops the notifications that creation produced, so each test's log starts empty.
    HWND liste(DWORD stil, int h = 200)
    {
        HWND l = kind("LISTBOX", stil | WS_BORDER, 10, 10, 200, h, 70);
        plHeadlessPumpen();
        nimm();
        return l;
    }
    // Appends n items named "Eintrag 0" to "Eintrag n-1"; the temporary string only has to live
    // through the synchronous SendMessage.
    static void fuellen(HWND l, int n)
    {
        for (int i = 0; i < n; ++i) {
            std::string t = "Eintrag " + std::to_string(i);
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        }
        plHeadlessPumpen();
    }
    // Returns the selected indexes as LB_GETSELITEMS writes them; a negative count such as LB_ERR
    // is clamped to zero and the buffer call is skipped, so the result is then empty.
    static std::vector<int> auswahl(HWND l)
    {
        int n = static_cast<int>(SendMessage(l, LB_GETSELCOUNT, 0, 0));
        std::vector<int> v(static_cast<size_t>(std::max(n, 0)));
        if (n > 0) SendMessage(l, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(v.data()));
        return v;
    }
    // Click in the middle of item i, with modifier keys held.
    static void itemKlick(HWND l, int i, std::initializer_list<UINT> tasten = {}, bool doppelt = false)
    {
        RECT r;
        // ASSERT in a void helper only returns from the helper, so a failed rectangle lookup ends
        // the click but not the test.
        ASSERT_NE(SendMessage(l, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)), LB_ERR);
        // The item rectangle is in client coordinates; plHeadlessPunkt turns its centre into the
        // point that plHeadlessKlick takes.
        POINT p = plHeadlessPunkt(l, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Modifiers go down before the click and come up after it, so the list box sees them held
        // during the press.
        for (UINT t : tasten) plHeadlessTasteRunter(t);
        plHeadlessKlick(p.x, p.y);
        // The second click follows at the same point with no pumping in between, forming the
        // double click.
        if (doppelt) plHeadlessKlick(p.x, p.y);
        for (UINT t : tasten) plHeadlessTasteHoch(t);
        plHeadlessPumpen();
    }
};

TEST_F(Liste, OwnerDrawFixedMeasuresOnceAndDrawsItemsWithTheirDataAndStates)
{
    // Set before creation: a fixed owner-draw box is measured once, when it is created, and that
    // height then holds for every item.
    messHoehe = 18;
    HWND l = liste(LBS_OWNERDRAWFIXED | LBS_NOTIFY);
    // The single measure is for item 0 of control 70.
    ASSERT_EQ(gemessen.size(), 1u);
    EXPECT_EQ(gemessen[0].art, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(gemessen[0].id, 70u);
    EXPECT_EQ(gemessen[0].item, 0u);
    const ULONG_PTR daten[] = {0xA1, 0xB2, 0xC3};
    // Without LBS_HASSTRINGS the lParam of LB_ADDSTRING is kept as item data rather than read as
    // text.
    for (ULONG_PTR d : daten) SendMessage(l, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    EXPECT_EQ(SendMessage(l, LB_GETITEMDATA, 1, 0), 0xB2);
    // Draws from creation are dropped so only the paint after adding the three items is counted.
    gezeichnet.clear();
    plHeadlessPumpen();
    ASSERT_EQ(gezeichnet.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        const Gezeichnet& g = gezeichnet[i];
        EXPECT_EQ(g.art, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(g.item, i);
        EXPECT_EQ(g.aktion, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(g.daten, daten[i]);
        EXPECT_EQ(g.zustand, 0u);
        // Items stack at the fixed height of 18, e.g. item 2 spans 36 to 54; the state is zero as
        // nothing is selected or focused yet.
        EXPECT_EQ(g.rc.top, static_cast<LONG>(i * 18));
        EXPECT_EQ(g.rc.bottom - g.rc.top, 18);
    }

    // Focus and a click: the item is drawn selected with the focus.
    SetFocus(l);
    // Pumped so the focus change is handled before the draw log is cleared for the click.
    plHeadlessPumpen();
    gezeichnet.clear();
    itemKlick(l, 2);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 2);
    // The click can cause more than one draw, so the ODA_SELECT draw of item 2 is searched for
    // rather than taken by position.
    auto it = std::find_if(gezeichnet.begin(), gezeichnet.end(),
                           [](const Gezeichnet& g) { return g.item == 2 && g.aktion == ODA_SELECT; });
    ASSERT_NE(it, gezeichnet.end());
    EXPECT_EQ(it->zustand, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(it->daten, 0xC3u);
    // Focus notification from SetFocus first, then the click's selection change; nimm also empties
    // the log.
    EXPECT_EQ(nimm(), (V{"70:LBN_SETFOCUS", "70:LBN_SELCHANGE"}));

    // Items of an owner-drawn box are reported when removed.
    SendMessage(l, LB_DELETESTRING, 0, 0);
    // The delete reports 0xA1 and the reset reports the remaining 0xB2 and 0xC3, giving all three
    // in item order.
    SendMessage(l, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(geloescht, (std::vector<ULONG_PTR>{0xA1, 0xB2, 0xC3}));
}

TEST_F(Liste, OwnerDrawVariableMeasuresEachItemAndLaysThemOut)
{
    // With strings the item data of WM_MEASUREITEM points to the text while
    // the message lasts.
    std::vector<std::string> texteGesehen;
    // Runs ahead of the recorder; returning -12345 lets elternProc still log the measure and
    // answer it with messHoehe.
    eingriff = [&texteGesehen](UINT msg, WPARAM, LPARAM lp) -> LRESULT {
        if (msg == WM_MEASUREITEM)
            texteGesehen.push_back(reinterpret_cast<const char*>(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemData));
        return -12345;
    };
    // A variable box is not measured at creation, only per item as each is added.
    HWND l = liste(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    EXPECT_TRUE(gemessen.empty());
    const char* texte[] = {"kurz", "hoch", "mittel"};
    UINT hoehen[] = {12, 40, 25};
    for (int i = 0; i < 3; ++i) {
        // messHoehe is read at every WM_MEASUREITEM, so each item gets its own height.
        messHoehe = hoehen[i];
        SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texte[i]));
    }
    ASSERT_EQ(gemessen.size(), 3u);
    for (UINT i = 0; i < 3; ++i) EXPECT_EQ(gemessen[i].item, i);
    EXPECT_EQ(texteGesehen, (V{"kurz", "hoch", "mittel"}));
    RECT r;
    SendMessage(l, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    // Item 2 starts below items 0 and 1 at 12 + 40 = 52 and ends at 52 + 25 = 77.
    EXPECT_EQ(r.top, 52);
    EXPECT_EQ(r.bottom, 77);
    // With an index, LB_GETITEMHEIGHT gives that item's own height in a variable box.
    EXPECT_EQ(SendMessage(l, LB_GETITEMHEIGHT, 1, 0), 40);
    char buf[16];
    // The result is the text length without the terminator: 4 for "hoch".
    EXPECT_EQ(SendMessage(l, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buf)), 4);
    EXPECT_STREQ(buf, "hoch");
}

TEST_F(Liste, SortedItemsWithoutStringsAreOrderedByTheOwner)
{
    // Orders items by their data as numbers; every other message is passed on with -12345.
    eingriff = [](UINT msg, WPARAM, LPARAM lp) -> LRESULT {
        if (msg != WM_COMPAREITEM) return -12345;
        auto* ci = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
        return ci->itemData1 < ci->itemData2 ? -1 : ci->itemData1 > ci->itemData2 ? 1 : 0;
    };
    HWND l = liste(LBS_OWNERDRAWFIXED | LBS_SORT);
    // Added as 30, 10, 20, 10; each insert asks the owner to compare, giving ascending order with
    // the duplicate kept.
    for (ULONG_PTR d : {30, 10, 20, 10}) SendMessage(l, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    std::vector<LRESULT> v;
    for (int i = 0; i < 4; ++i) v.push_back(SendMessage(l, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    EXPECT_EQ(v, (std::vector<LRESULT>{10, 10, 20, 30}));
    // With no strings the search value is item data; from the start, data 20 is first found at
    // index 2, after the two 10s.
    EXPECT_EQ(SendMessage(l, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 2);
}

TEST_F(Liste, ExtendedSelectionByShiftAndCtrlClicks)
{
    HWND l = liste(LBS_EXTENDEDSEL | LBS_NOTIFY);
    fuellen(l, 10);
    // Each case clicks an item with the given keys held and lists the whole selection expected
    // afterwards; e.g. Shift+Ctrl on 9 adds the range from anchor 3 to 9 to what is already
    // selected, while plain Shift on 6 replaced the selection with 3..6.
    struct Fall {
        int item;
        std::initializer_list<UINT> tasten;
        std::vector<int> erwartet;
    } faelle[] = {
        {2, {}, {2}},
        {5, {VK_SHIFT}, {2, 3, 4, 5}},
        {8, {VK_CONTROL}, {2, 3, 4, 5, 8}},
        {3, {VK_CONTROL}, {2, 4, 5, 8}},
        {6, {VK_SHIFT}, {3, 4, 5, 6}},  // anchor moved to 3 by the Ctrl+click
        {9, {VK_SHIFT, VK_CONTROL}, {3, 4, 5, 6, 7, 8, 9}},
        {1, {}, {1}},
    };
    for (auto& f : faelle) {
        itemKlick(l, f.item, f.tasten);
        EXPECT_EQ(auswahl(l), f.erwartet) << "click on " << f.item;
        // The caret follows every click, whatever keys are held.
        EXPECT_EQ(SendMessage(l, LB_GETCARETINDEX, 0, 0), f.item);
    }
    V m = nimm();
    // Each of the seven clicks changes the selection once; counting leaves out other entries such
    // as focus notifications.
    EXPECT_EQ(std::count(m.begin(), m.end(), "70:LBN_SELCHANGE"), 7);

    // Shift with the arrow keys extends from the anchor.
    mitTaste(VK_SHIFT, VK_DOWN);
    // After the plain click on 1 the anchor is 1, so two Shift+Down move the caret to 3 and select
    // 1 to 3.
    mitTaste(VK_SHIFT, VK_DOWN);
    EXPECT_EQ(auswahl(l), (std::vector<int>{1, 2, 3}));
    // A plain arrow moves the caret to 4 and selects only that item, dropping the range.
    taste(VK_DOWN);
    EXPECT_EQ(auswahl(l), (std::vector<int>{4}));
}

TEST_F(Liste, MultipleSelectionTogglesWithClicksAndSpace)
{
    HWND l = liste(LBS_MULTIPLESEL | LBS_NOTIFY);
    fuellen(l, 6);
    itemKlick(l, 1);
    itemKlick(l, 4);
    // Each click toggles its item: 1 on, 4 on, then 1 off again.
    itemKlick(l, 1);
    EXPECT_EQ(auswahl(l), (std::vector<int>{4}));
    taste(VK_DOWN);  // the caret moves, the selection stays
    EXPECT_EQ(auswahl(l), (std::vector<int>{4}));
    // Space toggles the caret item; the caret was on 1 from the last click and Down moved it to 2.
    taste(VK_SPACE);
    EXPECT_EQ(auswahl(l), (std::vector<int>{2, 4}));
    // A multiple-selection box refuses LB_SETCURSEL with LB_ERR.
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 1, 0), LB_ERR);
    // An lParam of -1 applies LB_SETSEL to every item, so all six are selected.
    SendMessage(l, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), 6);
    // With the first index above the last (4, then 1) the range 1 to 4 is deselected, leaving 0
    // and 5.
    SendMessage(l, LB_SELITEMRANGEEX, 4, 1);
    EXPECT_EQ(auswahl(l), (std::vector<int>{0, 5}));
}

TEST_F(Liste, SingleSelectionNotifiesOnlyTheUsersChanges)
{
    HWND l = liste(LBS_NOTIFY);
    fuellen(l, 30);
    // Selection set by message sends no notification, which the empty log below confirms.
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 3, 0), 3);
    // Index -1 clears the selection and returns LB_ERR.
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(nimm().empty());
    SetFocus(l);
    taste(VK_DOWN);
    taste(VK_END);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 29);
    // Selecting item 29 of 30 scrolls it into view, so the top index leaves 0.
    EXPECT_GT(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
    taste(VK_HOME);
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
    // Typing a letter moves to the next item after the current one whose text starts with it;
    // every item starts with "E", so from 0 it goes to 1.
    plHeadlessText("E");
    plHeadlessPumpen();
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 1);
    // The first click selects 4; the second gives LBN_DBLCLK without a further selection change,
    // since 4 stays selected.
    itemKlick(l, 4, {}, true);
    // Five user changes (Down, End, Home, the letter, the click) give five LBN_SELCHANGE, framed
    // by focus and the double click.
    EXPECT_EQ(nimm(), (V{"70:LBN_SETFOCUS", "70:LBN_SELCHANGE", "70:LBN_SELCHANGE", "70:LBN_SELCHANGE",
                         "70:LBN_SELCHANGE", "70:LBN_SELCHANGE", "70:LBN_DBLCLK"}));
}

TEST_F(Liste, MessagesOnStrings)
{
    // Sorting ignores case, so "apfel" comes first, ahead of "Banane" and "Birne".
    HWND l = liste(LBS_SORT);
    for (const char* t : {"Birne", "apfel", "Zwetschge", "Banane", "\xC4pfel"})
        SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    char buf[32];
    SendMessage(l, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "apfel");
    // LB_FINDSTRING matches a case-insensitive prefix, searching after the index in wParam (-1
    // means from the start) and wrapping past the end. LB_FINDSTRINGEXACT needs the whole text,
    // ignoring case. LB_SELECTSTRING searches like LB_FINDSTRING and selects what it finds.
    struct Fall {
        UINT msg;
        WPARAM wp;
        const char* text;
        LRESULT erwartet;
    } faelle[] = {
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "b", 1},
        {LB_FINDSTRING, 1, "b", 2},
        {LB_FINDSTRING, 2, "b", 1},  // wraps around
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "BIRNE", 2},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "Bir", LB_ERR},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "q", LB_ERR},
        {LB_SELECTSTRING, static_cast<WPARAM>(-1), "zw", 3},
    };
    for (auto& f : faelle)
        EXPECT_EQ(SendMessage(l, f.msg, f.wp, reinterpret_cast<LPARAM>(f.text)), f.erwartet) << f.text;
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 3);
    // LB_INSERTSTRING puts "hier" at index 1 without sorting; every later item moves down one.
    EXPECT_EQ(SendMessage(l, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("hier")), 1);
    // Index 9 is past the six items, so nothing is inserted.
    EXPECT_EQ(SendMessage(l, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("nicht")), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 4);  // the selection moved with its item
    // The selected item is now "Zwetschge" at 4, nine characters.
    EXPECT_EQ(SendMessage(l, LB_GETTEXTLEN, 4, 0), 9);
    // LB_DELETESTRING returns the count left, 5; removing the selected item leaves no selection.
    EXPECT_EQ(SendMessage(l, LB_DELETESTRING, 4, 0), 5);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
    // Index 7 is past the five remaining items, as is 9 for LB_GETTEXT.
    EXPECT_EQ(SendMessage(l, LB_DELETESTRING, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    // Item 0, "apfel", gets data 77.
    EXPECT_EQ(SendMessage(l, LB_SETITEMDATA, 0, 77), TRUE);
    EXPECT_EQ(SendMessage(l, LB_GETITEMDATA, 0, 0), 77);
    RECT r;
    // The rectangle of item 1 is used to hit-test a point just inside its top.
    EXPECT_EQ(SendMessage(l, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)), 1);
    // Low word is the index 1; high word 0 marks the point as inside the client area.
    EXPECT_EQ(SendMessage(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, r.top + 1)), MAKELRESULT(1, 0));
    // Items without data are not reported when removed.
    SendMessage(l, LB_DELETESTRING, 1, 0);
    // Deleting "hier", which had no data set, reports nothing.
    EXPECT_EQ(geloescht, (std::vector<ULONG_PTR>{}));
    SendMessage(l, LB_RESETCONTENT, 0, 0);
    // The reset reports only item 0, the one given data 77.
    EXPECT_EQ(geloescht, (std::vector<ULONG_PTR>{77}));
    EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(Liste, WantKeyboardInputAsksTheOwnerFirst)
{
    std::vector<std::string> gefragt;
    LRESULT antwort = -1;
    // Logs WM_VKEYTOITEM as V<key>@<caret> and answers with antwort; logs WM_CHARTOITEM as
    // C<char>@<caret> and always answers -2.
    eingriff = [&](UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg == WM_VKEYTOITEM) {
            gefragt.push_back("V" + std::to_string(LOWORD(wp)) + "@" + std::to_string(HIWORD(wp)));
            return antwort;
        }
        if (msg == WM_CHARTOITEM) {
            gefragt.push_back(std::string("C") + static_cast<char>(LOWORD(wp)) + "@" + std::to_string(HIWORD(wp)));
            return -2;
        }
        return -12345;
    };
    HWND l = liste(LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWFIXED);
    // Five items with data 1 to 5 and no strings.
    for (int i = 0; i < 5; ++i) SendMessage(l, LB_ADDSTRING, 0, i + 1);
    SendMessage(l, LB_SETCURSEL, 1, 0);
    SetFocus(l);
    taste(VK_DOWN);  // -1: the default action
    // From item 1 the default handling of Down selects 2.
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 2);
    antwort = -2;  // handled by the owner
    taste(VK_DOWN);
    // With -2 the box does nothing itself, so the caret stays on 2.
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 2);
    antwort = 4;  // act on item 4
    taste(VK_HOME);
    // Home is asked with the caret on 2; the answer 4 selects item 4 instead of item 0.
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 4);
    plHeadlessText("k");
    plHeadlessPumpen();
    // 40 and 36 are VK_DOWN and VK_HOME; the typed letter reaches the owner twice, first as its
    // key and then as its character.
    EXPECT_EQ(gefragt, (V{"V40@1", "V40@2", "V36@2", "V75@4", "Ck@4"}));  // every key goes to the owner
}

TEST_F(Liste, MultiColumnFlowsDownThenAcross)
{
    // Without integral height the client keeps the full 100 pixels less the border; columns scroll
    // sideways.
    HWND l = liste(LBS_MULTICOLUMN | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 100);
    // Columns are 60 wide, so the second column starts at x = 60.
    SendMessage(l, LB_SETCOLUMNWIDTH, 60, 0);
    fuellen(l, 40);
    RECT c;
    GetClientRect(l, &c);
    RECT r0, r1;
    // Rows per column are the whole items that fit the client height, found by integer division.
    int zeilen = static_cast<int>(c.bottom / SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
    SendMessage(l, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    // Index zeilen is the first item of the second column: beside item 0 at the same top.
    SendMessage(l, LB_GETITEMRECT, static_cast<WPARAM>(zeilen), reinterpret_cast<LPARAM>(&r1));
    EXPECT_EQ(r1.left, 60);
    EXPECT_EQ(r1.top, r0.top);
    SetFocus(l);
    SendMessage(l, LB_SETCURSEL, 0, 0);
    taste(VK_RIGHT);
    // Right moves one column, from item 0 to item zeilen.
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), zeilen);
    taste(VK_END);
    // Scrolling to the end keeps the top index at the start of a column.
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0) % zeilen, 0);
    EXPECT_GT(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(Liste, HeightShowsWholeItemsUnlessAskedNotTo)
{
    // Fixed height 15, answered at creation.
    messHoehe = 15;
    for (DWORD extra : {0ul, static_cast<unsigned long>(LBS_NOINTEGRALHEIGHT)}) {
        // Run once with integral height and once without; the border takes one pixel on each side.
        HWND l = liste(LBS_OWNERDRAWFIXED | extra, 100);
        RECT c;
        GetClientRect(l, &c);
        if (extra)
            EXPECT_EQ(c.bottom, 98);  // 100 less the border
        else
            EXPECT_EQ(c.bottom, 90);  // six whole items of 15
        // At 140 high the client is 138 without integral height, or 135 (nine items of 15, the
        // largest multiple not above 138) with it.
        MoveWindow(l, 10, 10, 200, 140, TRUE);
        GetClientRect(l, &c);
        EXPECT_EQ(c.bottom, extra ? 138 : 135);
        // Destroyed so the next round's list box, again id 70, is the only one.
        DestroyWindow(l);
    }
}

TEST_F(Liste, NoRedrawHoldsPaintingUntilSwitchedOn)
{
    // With LBS_NOREDRAW, adding items draws nothing.
    HWND l = liste(LBS_OWNERDRAWFIXED | LBS_NOREDRAW);
    for (int i = 0; i < 3; ++i) SendMessage(l, LB_ADDSTRING, 0, i + 1);
    gezeichnet.clear();
    plHeadlessPumpen();
    EXPECT_TRUE(gezeichnet.empty());
    // Switching redraw on does not paint by itself; the invalidation brings the three draws.
    SendMessage(l, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(l, nullptr, TRUE);
    plHeadlessPumpen();
    EXPECT_EQ(gezeichnet.size(), 3u);
    // Off again: adding an item and selecting it are not drawn either.
    SendMessage(l, WM_SETREDRAW, FALSE, 0);
    gezeichnet.clear();
    SendMessage(l, LB_ADDSTRING, 0, 9);
    SendMessage(l, LB_SETCURSEL, 3, 0);
    plHeadlessPumpen();
    EXPECT_TRUE(gezeichnet.empty());
}

TEST_F(Liste, ScrollBarWheelAndTopIndex)
{
    // Vertical bar, 100 high, with no integral height.
    HWND l = liste(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 100);
    fuellen(l, 50);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(l, SB_VERT, &si));
    // One scroll unit per item: range 0 to 49 for 50 items.
    EXPECT_EQ(si.nMax, 49);
    int sichtbar = static_cast<int>(si.nPage);
    EXPECT_GT(sichtbar, 0);
    // 0 marks success; asking for top 45 is clamped to 50 - sichtbar so the last page is full.
    EXPECT_EQ(SendMessage(l, LB_SETTOPINDEX, 45, 0), 0);
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 50 - sichtbar);  // no empty space below the last item
    SendMessage(l, LB_SETTOPINDEX, 10, 0);
    SetFocus(l);
    POINT p = plHeadlessPunkt(l, 20, 20);
    // One wheel step of +1 at top 10 moves the top index back three items to 7.
    plHeadlessRad(p.x, p.y, 1);
    plHeadlessPumpen();
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 7);

    // The down arrow of the window scroll bar.
    RECT w;
    GetWindowRect(l, &w);
    RECT c;
    GetClientRect(l, &c);
    POINT o{0, 0};
    ClientToScreen(l, &o);
    // Five pixels right of the client area lies inside the bar; five above the client bottom is on
    // its lower arrow.
    int x = o.x + c.right + 5, y = o.y + c.bottom - 5;
    plHeadlessKlick(x, y);
    plHeadlessPumpen();
    // The arrow scrolls one line, from 7 to 8.
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 8);
    // Too few items: the bar goes away.
    SendMessage(l, LB_RESETCONTENT, 0, 0);
    // With no items the bar is not needed and WS_VSCROLL is cleared.
    EXPECT_FALSE(GetWindowLong(l, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Liste, DlgDirListFillsFromAFolderAndChangesToIt)
{
    std::string vorlage = tempMuster("velmo_dirlist_");
    // mkdtemp fills in the template in place, so vorlage then holds the created folder's path.
    ASSERT_NE(mkdtemp(vorlage.data()), nullptr);
    std::string ordner = vorlage;
    // Two names match *.txt in different case, one does not match, and one starts with a dot.
    for (const char* n : {"plan.txt", "Liste.TXT", "bild.png", ".versteckt.txt"}) {
        std::string p = ordner + "/" + n;
        FILE* f = std::fopen(p.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // A subfolder so DDL_DIRECTORY has an entry besides [..].
    ASSERT_EQ(mkdir((ordner + "/unter").c_str(), 0755), 0);
    HWND l = liste(LBS_SORT);
    // Read-only edit id 71, the control that receives the current path.
    HWND s = kind("EDIT", ES_READONLY, 10, 250, 300, 20, 71);
    char alt[4096];
    // The current directory is saved because DlgDirList changes into the folder; it is restored
    // before the folder is removed.
    ASSERT_NE(getcwd(alt, sizeof alt), nullptr);

    std::string pfad = ordner + "/*.txt";
    // DlgDirList writes back into the path, so it gets a writable, terminated copy.
    std::vector<char> buf(pfad.begin(), pfad.end());
    buf.push_back('\0');
    // Returns 1 and leaves only the pattern "*.txt" in the buffer.
    EXPECT_EQ(DlgDirList(eltern, buf.data(), 70, 71, DDL_DIRECTORY | DDL_READWRITE), 1);
    EXPECT_STREQ(buf.data(), "*.txt");
    std::vector<std::string> namen;
    for (int i = 0; i < SendMessage(l, LB_GETCOUNT, 0, 0); ++i) {
        char t[64];
        SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        namen.push_back(t);
    }
    // Both .txt names match whatever their case; the dot file and bild.png are not listed;
    // directories appear in brackets after the files.
    EXPECT_EQ(namen, (V{"Liste.TXT", "plan.txt", "[..]", "[unter]"}));
    // The edit shows the folder itself, without the pattern.
    EXPECT_EQ(text(s), ordner);

    SendMessage(l, LB_SETCURSEL, 3, 0);
    char wahl[64];
    // Item 3, "[unter]", is a directory: TRUE, with the name and a trailing slash.
    EXPECT_TRUE(DlgDirSelectEx(eltern, wahl, sizeof wahl, 70));
    EXPECT_STREQ(wahl, "unter/");
    SendMessage(l, LB_SETCURSEL, 1, 0);
    // Item 1 is a file: FALSE, with the plain name.
    EXPECT_FALSE(DlgDirSelectEx(eltern, wahl, sizeof wahl, 70));
    EXPECT_STREQ(wahl, "plan.txt");

    char fehlt[] = "/tmp/velmo_gibt_es_nicht_42/*.*";
    // A folder that does not exist gives 0; an id of 0 names no path control.
    EXPECT_EQ(DlgDirList(eltern, fehlt, 70, 0, 0), 0);
    ASSERT_EQ(chdir(alt), 0);
    std::string rm = "rm -rf '" + ordner + "'";
    ASSERT_EQ(std::system(rm.c_str()), 0);
}

}  // namespace
