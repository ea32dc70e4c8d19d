// Global memory blocks, the clipboard (text in code page 1252, registered
// formats, GDI handles and their ownership) and dropped files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dienste/ablegen.h"
#include "platform/basis/pruefnaht.h"
#include "platform/dienste/pruefnaht.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/fensterint.h"
#include "platform/gdi/gdi.h"
#include "platform/basis/globalmem.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/metafile/metafile.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/uhr.h"
#include "platform/dienste/zwischenablage.h"

namespace {

// Copies all GlobalSize bytes rather than stopping at the first NUL, so trailing and embedded zero
// bytes are compared too; a dead handle locks to null and gives an empty string.
std::string blockText(HGLOBAL h)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s(p ? p : "", p ? GlobalSize(h) : 0);
    GlobalUnlock(h);
    return s;
}

// Two windows, a and b, take turns as the clipboard's opener, which shows what crosses from one
// window to the other.
class ClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ends the window system and the clipboard first, so no window, format or block from an
        // earlier test carries over.
        plFensterSystemEnde();
        plClipEnde();
        plUhrFestsetzen(1767254400000);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ClipTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        a = CreateWindow("ClipTest", "a", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
        b = CreateWindow("ClipTest", "b", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
        // Taken after both windows exist, so any blocks they hold count as the baseline for the
        // leak check in TearDown.
        bloecke = plGlobalAnzahl();
    }
    void TearDown() override
    {
        // The clipboard is ended before counting, so blocks it still owns are freed. Failure
        // injection is switched off so the count itself is not affected.
        plClipEnde();
        plFehlerAllesAus();
        EXPECT_EQ(plGlobalAnzahl(), bloecke);  // nothing leaked
        plFensterSystemEnde();
        plUhrFreigeben();
    }
    HWND a = 0, b = 0;
    size_t bloecke = 0;
};

// ---- Global memory ----------------------------------------------------------------------

TEST_F(ClipTest, GlobalBlocksCountLocksAndNeverMoveWhileLocked)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(GlobalSize(h), 8u);
    char* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 8), std::string(8, '\0'));  // zero-filled even without GMEM_ZEROINIT
    std::memcpy(p, "abcdefgh", 8);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
    // The same block is first locked once, then shrunk to 4 bytes and grown back to 16, to show
    // how locking limits resizing.
    EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE), 0u);  // growing a locked block is refused
    EXPECT_EQ(GlobalReAlloc(h, 4, GMEM_MOVEABLE), h);    // shrinking is not
    EXPECT_FALSE(GlobalUnlock(h));
    // Traced: the shrink kept "abcd", and growing to 16 with GMEM_ZEROINIT adds 12 zero bytes
    // behind it.
    EXPECT_EQ(GlobalReAlloc(h, 16, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(blockText(h), std::string("abcd") + std::string(12, '\0'));
    // GlobalFree returns 0 on success and gives the handle back when it fails.
    EXPECT_EQ(GlobalFree(h), 0u);
    EXPECT_EQ(GlobalFree(h), h);  // dead
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
    // PL_GLOBAL_GROESSESUP is the largest size allowed, so one byte more is refused with a null
    // handle.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, PL_GLOBAL_GROESSESUP + 1), 0u);
}

TEST_F(ClipTest, FailedAllocationLeavesTheClipboardAsItWas)
{
    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, plGlobalAus("alt", 4));
    // Injects a memory failure, so the allocation just below returns 0 while the stored "alt"
    // block is left untouched.
    plFehlerSetzen(PlFehlerArt::Speicher, 1);
    HGLOBAL h = plGlobalAus("neu", 4);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), 0u);  // a failed block is no data
    EXPECT_EQ(blockText(GetClipboardData(CF_TEXT)), std::string("alt", 4));
    CloseClipboard();
}

// ---- Clipboard ---------------------------------------------------------------------------------

TEST_F(ClipTest, TextRoundTripsByteForByte)
{
    // Bytes of code page 1252 above 0x7F, the empty string, and a long text ending in such a byte.
    // Each is stored with its NUL (size + 1), so the block read back is t plus '\0'.
    const std::vector<std::string> texte = {"\xE4 \xDF \x80", "", std::string(5000, 'x') + "\xFC"};
    for (const std::string& t : texte) {
        ASSERT_TRUE(OpenClipboard(a));
        ASSERT_TRUE(EmptyClipboard());
        HGLOBAL h = plGlobalAus(t.c_str(), t.size() + 1);
        // On success the handle comes back and the clipboard owns the block; the test never frees
        // it.
        EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
        ASSERT_TRUE(CloseClipboard());
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        ASSERT_TRUE(OpenClipboard(b));
        HGLOBAL g = GetClipboardData(CF_TEXT);
        EXPECT_EQ(blockText(g), t + '\0');
        CloseClipboard();
    }
    // Window a emptied the clipboard in every round, so it stays the owner even though b opened it
    // to read.
    EXPECT_EQ(GetClipboardOwner(), a);
}

TEST_F(ClipTest, RegisteredFormatCarriesBinaryBlocks)
{
    UINT f = RegisterClipboardFormat("ZavikZeichnung");
    // Registered formats are numbered from 0xC000 up, so they stay clear of predefined ones such
    // as CF_TEXT.
    EXPECT_GE(f, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("zavikzeichnung"), f);  // names ignore case
    UINT s = RegisterClipboardFormat("ZavikStatus");
    EXPECT_NE(s, f);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    char name[8];
    EXPECT_EQ(GetClipboardFormatName(f, name, sizeof name), 7);  // cut, with its NUL
    EXPECT_STREQ(name, "ZavikZe");
    // Predefined formats have no name, so nothing is copied and 0 is returned.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);

    // The length 9 is given explicitly, so the embedded NUL and the bytes 0xFF and 0x80 stay in
    // the block.
    std::string block("\x05\x00\x00\x00" "a\0b\xFF\x80", 9);
    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    // GHND makes a moveable, zero-filled block; only its size of 224 is checked later.
    SetClipboardData(s, GlobalAlloc(GHND, 224));
    SetClipboardData(CF_TEXT, plGlobalAus("t", 2));
    SetClipboardData(f, plGlobalAus(block.data(), block.size()));
    EXPECT_EQ(CountClipboardFormats(), 3);
    // Formats enumerate in the order they were set.
    EXPECT_EQ(EnumClipboardFormats(0), s);
    EXPECT_EQ(EnumClipboardFormats(s), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), f);
    EXPECT_EQ(EnumClipboardFormats(f), 0u);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(b));
    EXPECT_EQ(blockText(GetClipboardData(f)), block);
    EXPECT_EQ(GlobalSize(GetClipboardData(s)), 224u);
    // The name is registered but was never set, so there is no data for it.
    EXPECT_EQ(GetClipboardData(RegisterClipboardFormat("AndereForm")), 0u);
    CloseClipboard();
}

TEST_F(ClipTest, OnlyTheOpenerChangesTheClipboard)
{
    HGLOBAL h = plGlobalAus("x", 2);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), 0u);  // not open: refused, the block stays the caller's
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_TRUE(OpenClipboard(a));   // the same window again
    EXPECT_FALSE(OpenClipboard(b));  // another window while it is open
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, h);
    // Setting a format again frees the block it held.
    size_t vorher = plGlobalAnzahl();
    SetClipboardData(CF_TEXT, plGlobalAus("y", 2));
    // The count is unchanged because the new "y" block was added and the old block h was freed.
    EXPECT_EQ(plGlobalAnzahl(), vorher);
    EXPECT_EQ(GlobalSize(h), 0u);
    CloseClipboard();
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);  // reading needs it open
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
}

TEST_F(ClipTest, EmptyingFreesBitmapsAndMetafilePictures)
{
    HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_NE(bmp, 0u);
    HDC mdc = CreateMetaFile(nullptr);
    MoveToEx(mdc, 0, 0, nullptr);
    LineTo(mdc, 10, 10);
    HMETAFILE hmf = CloseMetaFile(mdc);
    ASSERT_NE(hmf, 0u);
    // The clipboard keeps this struct's bytes, including the metafile handle, and takes charge of
    // the metafile the handle names.
    METAFILEPICT mp{MM_ISOTROPIC, 8466, 4233, hmf};
    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bmp);
    SetClipboardData(CF_METAFILEPICT, plGlobalAus(&mp, sizeof mp));
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(b));
    METAFILEPICT gelesen{};
    std::memcpy(&gelesen, GlobalLock(GetClipboardData(CF_METAFILEPICT)), sizeof gelesen);
    GlobalUnlock(GetClipboardData(CF_METAFILEPICT));
    EXPECT_EQ(gelesen.xExt, 8466);
    // The handle read back is the same one that was stored, not a copy of the metafile.
    EXPECT_EQ(gelesen.hMF, hmf);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), bmp);
    // Emptying while b has it open frees the bitmap and the picture's metafile, and makes b the
    // owner.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GetObjectType(bmp), 0u);
    EXPECT_EQ(GetMetaFileBitsEx(hmf, 0, nullptr), 0u);
    EXPECT_EQ(GetClipboardOwner(), b);
}

// ---- Dropped files ---------------------------------------------------------------------------------

TEST_F(ClipTest, DroppedFilesArriveAtTheNearestAcceptingWindow)
{
    ShowWindow(a, SW_SHOW);
    HWND kind = CreateWindow("ClipTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, a, 0, 0, nullptr);
    // Gives the screen position of client point (5, 5) in the child, which lies at (10, 10) inside
    // a.
    POINT p = plHeadlessPunkt(kind, 5, 5);
    EXPECT_EQ(plAblegenDateien(p.x, p.y, {"/tmp/x.zvk"}), 0u);  // nobody accepts yet
    DragAcceptFiles(a, TRUE);
    const std::vector<std::string> dateien = {"/tmp/Sch\xE4ltplan 1.zvk", "/tmp/b.pdf"};
    // The child does not accept files, so the drop goes up to its parent a, which now does.
    EXPECT_EQ(plAblegenDateien(p.x, p.y, dateien), a);
    MSG m{};
    ASSERT_TRUE(PeekMessage(&m, 0, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
    EXPECT_EQ(m.hwnd, a);
    HDROP d = static_cast<HDROP>(m.wParam);
    // Index 0xFFFFFFFF asks for the number of names.
    EXPECT_EQ(DragQueryFile(d, 0xFFFFFFFF, nullptr, 0), 2u);
    char buf[200];
    // A null buffer asks for the name's length without its NUL.
    EXPECT_EQ(DragQueryFile(d, 0, nullptr, 0), dateien[0].size());
    EXPECT_EQ(DragQueryFile(d, 0, buf, sizeof buf), dateien[0].size());
    EXPECT_EQ(buf, dateien[0]);
    EXPECT_EQ(DragQueryFile(d, 1, buf, 5), 4u);  // cut, with its NUL
    EXPECT_STREQ(buf, "/tmp");
    // An index past the last name gives 0.
    EXPECT_EQ(DragQueryFile(d, 2, buf, sizeof buf), 0u);
    POINT q;
    EXPECT_TRUE(DragQueryPoint(d, &q));
    POINT erwartet = p;
    // The drop point is given in a's client coordinates, since a received the drop, not the child
    // that lies under it.
    ScreenToClient(a, &erwartet);
    EXPECT_EQ(q.x, erwartet.x);
    EXPECT_EQ(q.y, erwartet.y);
    // Frees the drop block; without this the leak check in TearDown would fail.
    DragFinish(d);
    DragAcceptFiles(a, FALSE);
    EXPECT_EQ(plAblegenDateien(p.x, p.y, dateien), 0u);
}

TEST_F(ClipTest, FileListOnTheClipboardAndDamagedListsAreReadSafely)
{
    // Builds a DROPFILES block holding two names; the clipboard then takes ownership of it.
    HGLOBAL liste = plAblegenListe({"/a", "/b/c"}, POINT{0, 0}, false);
    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    SetClipboardData(CF_HDROP, liste);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(b));
    HDROP d = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    char buf[16];
    EXPECT_EQ(DragQueryFile(d, 0xFFFFFFFF, nullptr, 0), 2u);
    DragQueryFile(d, 1, buf, sizeof buf);
    EXPECT_STREQ(buf, "/b/c");
    CloseClipboard();

    // Offsets past the block, names without their NUL, wide names: nothing
    // is read past the block and no name is reported.
    struct Fall {
        DWORD pFiles;
        BOOL breit;
        std::string namen;
    };
    // Cases in order: an offset of 400, past the block; narrow names with no closing NUL; the wide
    // flag set over 6 zero-padded bytes; an offset of 4, which falls inside the header.
    for (const Fall& f : {Fall{400, FALSE, std::string("x\0\0", 3)}, Fall{20, FALSE, "ohne Ende"},
                          Fall{20, TRUE, std::string("x\0\0\0\0\0", 6)}, Fall{4, FALSE, std::string("x\0\0", 3)}}) {
        // The header comes first and the names are appended behind it, so pFiles is measured from
        // the start of the block.
        std::string roh(sizeof(DROPFILES), '\0');
        DROPFILES kopf{f.pFiles, {0, 0}, FALSE, f.breit};
        std::memcpy(roh.data(), &kopf, sizeof kopf);
        roh += f.namen;
        HGLOBAL h = plGlobalAus(roh.data(), roh.size());
        EXPECT_EQ(DragQueryFile(h, 0xFFFFFFFF, nullptr, 0), 0u) << f.pFiles;
        EXPECT_EQ(DragQueryFile(h, 0, buf, sizeof buf), 0u);
        // A query that fails must still leave an empty string in the caller's buffer.
        EXPECT_STREQ(buf, "");
        // This block was never given to the clipboard, so the test frees it itself.
        GlobalFree(h);
    }
}

}  // namespace
