// Tests of printing to PDF and PostScript files (platform/drucker).
#include "platform/schreiber/drucker.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/bild.h"
#include "platform/basis/pruefnaht.h"
#include "platform/schreiber/pruefnaht.h"

namespace {

// Builds a folder name unique to this process under the gtest temporary directory, so parallel
// runs of the suite do not see each other's files.
std::string ordnerNeu(const char* name)
{
    // Own folder per process: other test runs may use the same temporary folder.
    std::string o = testing::TempDir() + name + "_" + std::to_string(getpid());
    // Removing and recreating the folder empties it, so a later dateienIn lists only what the test
    // under way left behind; calling it twice with one name wipes the first call's files.
    std::system(("rm -rf '" + o + "' && mkdir -p '" + o + "'").c_str());
    return o;
}

std::vector<std::string> dateienIn(const std::string& ordner)
{
    std::vector<std::string> v;
    // A folder that cannot be opened yields an empty list rather than a failure.
    if (DIR* d = opendir(ordner.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') v.push_back(e->d_name);
        closedir(d);
    }
    return v;
}

std::string ausgabe(const std::string& befehl)
{
    std::string s;
    if (FILE* p = popen(befehl.c_str(), "r")) {
        char puffer[512];
        while (std::fgets(puffer, sizeof puffer, p)) s += puffer;
        // A nonzero status from pclose appends this marker, which the tests search for to tell
        // that the command failed even when its text looks normal.
        if (pclose(p) != 0) s += "\n(exit status not 0)";
    }
    // Runs of blanks as one, so the tests do not depend on column widths.
    std::string k;
    // Keeps a blank only when the previous kept character is not a blank, so "a   b" becomes "a
    // b".
    for (char c : s)
        if (c != ' ' || k.empty() || k.back() != ' ') k += c;
    return k;
}

// Draws the same content on every page: a frame round the whole printable area, a diagonal across
// it and a line of text, so no page is empty.
void seiteMalen(HDC dc, const char* text)
{
    Rectangle(dc, 0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    // The text length is counted in bytes up to the terminating NUL.
    TextOut(dc, 300, 300, text, static_cast<int>(std::string(text).size()));
}

TEST(Drucker, TwoPagesTheSecondLandscapeGiveAValidPdfWithThoseSizes)
{
    std::string ordner = ordnerNeu("drucker_pdf");
    plDruckEinstellung e;
    e.datei = ordner + "/Ausdruck.pdf";
    HDC dc = plDruckerDcErzeugen(e);
    ASSERT_NE(dc, 0u);
    // The title contains bytes outside ASCII; pdfinfo must later report it with its UTF-8 bytes,
    // which checks that the title is re-encoded on the way into the PDF.
    DOCINFO di{sizeof(DOCINFO), "Schaltplan \x84" "Erdgescho\xDF\x93", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &di), 0);
    ASSERT_GT(StartPage(dc), 0);
    seiteMalen(dc, "Seite 1");
    ASSERT_GT(EndPage(dc), 0);
    // Only DM_ORIENTATION is named in dmFields, so ResetDC changes orientation between pages and
    // keeps the paper of the settings.
    DEVMODE dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_ORIENTATION;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_EQ(ResetDC(dc, &dm), dc);
    // After the switch to landscape the printable width exceeds the height, so device caps follow
    // the page reset at once.
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    ASSERT_GT(StartPage(dc), 0);
    seiteMalen(dc, "Seite 2");
    ASSERT_GT(EndPage(dc), 0);
    // While the document is open only a temporary file exists.
    EXPECT_EQ(std::fopen(e.datei.c_str(), "rb"), nullptr);
    ASSERT_GT(EndDoc(dc), 0);
    // After EndDoc the folder holds exactly the target file, so the temporary file has been
    // renamed or removed.
    EXPECT_EQ(dateienIn(ordner), std::vector<std::string>{"Ausdruck.pdf"});
    EXPECT_TRUE(plDruckerDcLoeschen(dc));

    // The skip comes after the file checks, so those still run on machines without the PDF tools.
    if (std::system("command -v qpdf >/dev/null && command -v pdfinfo >/dev/null") != 0) GTEST_SKIP() << "qpdf/pdfinfo missing";
    std::string pruefung = ausgabe("qpdf --check '" + e.datei + "' 2>&1");
    EXPECT_EQ(pruefung.find("(exit status not 0)"), std::string::npos) << pruefung;
    std::string info = ausgabe("pdfinfo -f 1 -l 2 '" + e.datei + "' 2>&1");
    EXPECT_NE(info.find("Pages: 2"), std::string::npos) << info;
    // 595.276 x 841.89 points is 210 x 297 mm at 72 points per inch; the second page has them
    // swapped.
    EXPECT_NE(info.find("Page 1 size: 595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Page 2 size: 841.89 x 595.276 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title: Schaltplan \xE2\x80\x9E" "Erdgescho\xC3\x9F\xE2\x80\x9C"), std::string::npos) << info;
}

TEST(Drucker, DeviceCapsOfANominal600DpiPrinterPerPaperAndOrientation)
{
    struct Fall {
        int papier, ausrichtung;
        int physB, physH;  // dots
    };
    // Physical sizes are millimetres times 600 / 25.4, rounded: 210 mm gives 4960.6, so 4961 dots,
    // and 297 mm gives 7016.
    const Fall faelle[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 4961, 7016},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 7016, 4961},
        {DMPAPER_A3, DMORIENT_PORTRAIT, 7016, 9921},
        {DMPAPER_A3, DMORIENT_LANDSCAPE, 9921, 7016},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.papier) + "/" + std::to_string(f.ausrichtung));
        plDruckEinstellung e;
        // Each case gets a freshly emptied folder because ordnerNeu with the same name wipes the
        // previous one.
        e.datei = ordnerNeu("drucker_caps") + "/caps.pdf";
        e.papier = f.papier;
        e.ausrichtung = f.ausrichtung;
        HDC dc = plDruckerDcErzeugen(e);
        ASSERT_NE(dc, 0u);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), f.physB);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), f.physH);
        // A 100-dot offset on each side is why the printable size below is the physical size minus
        // 200.
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 100);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 100);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), f.physB - 200);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), f.physH - 200);
        // Printable millimetres: (dots - margins) at 600 dpi.
        EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), static_cast<int>(std::lround((f.physB - 200) * 25.4 / 600)));
        EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), static_cast<int>(std::lround((f.physH - 200) * 25.4 / 600)));
        plDruckerDcLoeschen(dc);
    }
    plDruckEinstellung letter;
    // Paper code 1 is DMPAPER_LETTER, which the settings do not offer, so no DC is created.
    letter.papier = 1;
    EXPECT_EQ(plDruckerDcErzeugen(letter), 0u);
}

// Abort procedures: abbrechen asks to cancel the job, weiter lets it go on.
BOOL abbrechen(HDC, int) { return FALSE; }
BOOL weiter(HDC, int) { return TRUE; }

TEST(Drucker, AbortedOrCancelledJobsLeaveNoFileAndKeepAnOldOne)
{
    std::string ordner = ordnerNeu("drucker_abbruch");
    std::string ziel = ordner + "/alt.pdf";
    const uint8_t alt[] = {'a', 'l', 't'};
    // A three-byte file stands at the target path before each case, so the test can tell whether
    // printing replaced it.
    ASSERT_EQ(plBildDateiSchreiben(ziel.c_str(), alt, 3), 0);
    struct Fall {
        const char* name;
        ABORTPROC proc;
        bool abortDoc;
        int endPage;
    };
    const Fall faelle[] = {
        {"AbortDoc in a page", weiter, true, 1},
        {"abort procedure answers FALSE", abbrechen, false, SP_APPABORT},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plDruckEinstellung e;
        e.datei = ziel;
        HDC dc = plDruckerDcErzeugen(e);
        ASSERT_EQ(SetAbortProc(dc, f.proc), 1);
        ASSERT_GT(StartDoc(dc, nullptr), 0);
        ASSERT_GT(StartPage(dc), 0);
        seiteMalen(dc, "weg");
        if (f.abortDoc) {
            EXPECT_GT(AbortDoc(dc), 0);
        } else {
            EXPECT_EQ(EndPage(dc), f.endPage);
        }
        // Once a job is aborted both EndDoc and a new StartDoc on the same DC are refused.
        EXPECT_EQ(EndDoc(dc), SP_ERROR);  // the job is gone
        EXPECT_EQ(StartDoc(dc, nullptr), SP_ERROR);
        // Only the old file is left: no temporary file and no partial output replaced it; the size
        // check below confirms its content is still the three bytes.
        EXPECT_EQ(dateienIn(ordner), std::vector<std::string>{"alt.pdf"});
        std::vector<uint8_t> inhalt;
        ASSERT_EQ(plBildDateiLesen(ziel.c_str(), inhalt), 0);
        EXPECT_EQ(inhalt.size(), 3u);
        plDruckerDcLoeschen(dc);
    }
    // Deleting the DC of an open document also leaves nothing.
    plDruckEinstellung e;
    e.datei = ordner + "/neu.pdf";
    HDC dc = plDruckerDcErzeugen(e);
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    // Deleting the DC while StartDoc is still in effect must also succeed and discard the
    // temporary file.
    ASSERT_TRUE(plDruckerDcLoeschen(dc));
    EXPECT_EQ(dateienIn(ordner), std::vector<std::string>{"alt.pdf"});
}

TEST(Drucker, AFailedWriteOrRenameAtEndDocKeepsTheOldFile)
{
    std::string ordner = ordnerNeu("drucker_fehler");
    std::string ziel = ordner + "/alt.pdf";
    const uint8_t alt[] = {'a', 'l', 't'};
    ASSERT_EQ(plBildDateiSchreiben(ziel.c_str(), alt, 3), 0);
    // Each kind of injected failure (write, rename, close) is tried against the same old file.
    for (PlFehlerArt art : {PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen, PlFehlerArt::Schliessen}) {
        SCOPED_TRACE(static_cast<int>(art));
        plDruckEinstellung e;
        e.datei = ziel;
        HDC dc = plDruckerDcErzeugen(e);
        ASSERT_GT(StartDoc(dc, nullptr), 0);
        ASSERT_GT(StartPage(dc), 0);
        seiteMalen(dc, "fehler");
        {
            // The failure is set only inside this block, so it affects EndDoc and not the deletion
            // of the DC or the file checks that follow.
            PlFehlerScope scope;
            plFehlerSetzen(art, 1, true);
            EXPECT_LT(EndDoc(dc), 0);
        }
        // After the failed EndDoc the DC can still be deleted, and the folder must hold only the
        // untouched old file.
        plDruckerDcLoeschen(dc);
        EXPECT_EQ(dateienIn(ordner), std::vector<std::string>{"alt.pdf"});
        std::vector<uint8_t> inhalt;
        ASSERT_EQ(plBildDateiLesen(ziel.c_str(), inhalt), 0);
        EXPECT_EQ(inhalt.size(), 3u);
    }
}

TEST(Drucker, CallsOutOfOrderAreRefused)
{
    plDruckEinstellung e;
    e.datei = ordnerNeu("drucker_reihe") + "/reihenfolge.pdf";
    HDC dc = plDruckerDcErzeugen(e);
    // Before StartDoc every page and document call fails with SP_ERROR.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(AbortDoc(dc), SP_ERROR);
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    // A second StartDoc while a document is open is refused.
    EXPECT_EQ(StartDoc(dc, nullptr), SP_ERROR);
    ASSERT_GT(StartPage(dc), 0);
    DEVMODE dm{};
    dm.dmFields = DM_ORIENTATION;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    // ResetDC is accepted only between pages; inside one it returns a null handle.
    EXPECT_EQ(ResetDC(dc, &dm), 0u);  // not inside a page
    // A page already started cannot be started again.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    // EndDoc inside a page ends the page first.
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_EQ(StartDoc(dc, nullptr), SP_ERROR);  // one document per DC
    plDruckerDcLoeschen(dc);
    // The finished file is removed so the folder is not left with output.
    std::remove(e.datei.c_str());
    // A memory DC is not a printer DC, so StartDoc on it fails.
    HDC fremd = CreateCompatibleDC(0);
    EXPECT_EQ(StartDoc(fremd, nullptr), SP_ERROR);
    DeleteDC(fremd);
    plDruckEinstellung ohneDatei;
    // Settings without a file name give a DC that can only start a document when DOCINFO names the
    // output.
    HDC leer = plDruckerDcErzeugen(ohneDatei);
    EXPECT_EQ(StartDoc(leer, nullptr), SP_ERROR);
    // A target in a folder that does not exist: StartDoc fails, nothing is left.
    DOCINFO di{sizeof(DOCINFO), "x", "/nicht/da/plan.pdf", nullptr, 0};
    EXPECT_EQ(StartDoc(leer, &di), SP_ERROR);
    plDruckerDcLoeschen(leer);
}

TEST(Drucker, PostScriptOutputAndDeviceModeRoundTrip)
{
    std::string ordner = ordnerNeu("drucker_ps");
    plDruckEinstellung e;
    e.format = plDruckFormat::PostScript;
    e.papier = DMPAPER_A3;
    e.datei = ordner + "/plan.ps";
    HDC dc = plDruckerDcErzeugen(e);
    // With format PostScript and A3 paper the same call order produces a .ps file.
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    ASSERT_GT(StartPage(dc), 0);
    seiteMalen(dc, "PS");
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    plDruckerDcLoeschen(dc);
    std::vector<uint8_t> ps;
    ASSERT_EQ(plBildDateiLesen(e.datei.c_str(), ps), 0);
    std::string text(ps.begin(), ps.end());
    // rfind with position 0 only matches at the start, so this checks the file begins with the
    // PostScript header.
    EXPECT_EQ(text.rfind("%!PS", 0), 0u);
    // The media line gives A3 in points, width first, as in the portrait orientation of the
    // settings.
    EXPECT_NE(text.find("%%DocumentMedia: A3 842 1190"), std::string::npos);

    plDruckEinstellung a;
    a.papier = DMPAPER_A3;
    a.ausrichtung = DMORIENT_LANDSCAPE;
    a.kopien = 5;
    a.sortiert = false;
    a.duplex = DMDUP_VERTICAL;
    DEVMODE dm;
    // Converts the settings to a DEVMODE and back; every field set here must survive.
    plDruckNachDevmode(a, dm);
    // The DEVMODE is filled with the fixed size 156, which is the size of the ANSI DEVMODE layout.
    EXPECT_EQ(dm.dmSize, 156);
    plDruckEinstellung b;
    ASSERT_EQ(plDruckAusDevmode(dm, b), 0);
    EXPECT_EQ(b.papier, DMPAPER_A3);
    EXPECT_EQ(b.ausrichtung, DMORIENT_LANDSCAPE);
    EXPECT_EQ(b.kopien, 5);
    EXPECT_FALSE(b.sortiert);
    EXPECT_EQ(b.duplex, DMDUP_VERTICAL);
    dm.dmPaperSize = 1;  // letter: not offered
    // A paper the settings do not offer makes the conversion fail with -1 and leaves the earlier
    // paper in b.
    EXPECT_EQ(plDruckAusDevmode(dm, b), -1);
    EXPECT_EQ(b.papier, DMPAPER_A3);
    // With no field named in dmFields, the conversion succeeds and changes nothing in b.
    dm.dmFields = 0;  // nothing named: nothing taken
    ASSERT_EQ(plDruckAusDevmode(dm, b), 0);
    EXPECT_EQ(b.papier, DMPAPER_A3);
}

}  // namespace
