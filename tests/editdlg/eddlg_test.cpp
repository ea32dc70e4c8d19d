// Start-up registration of the editor dialogs and the command line's file
// checks: existing files pass, missing ones post the file dialog's command.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/verzeich.h"
#include "editdlg/bmtexte.h"
#include "editdlg/eddlg.h"
#include "editdlg/zuordnung.h"
#include "editor/edtseite.h"
#include "editor/edtaufrufe.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/apphaken.h"
#include "equipment/pruefnaht.h"
#include "tests/editdlg/bautpruef.h"
#include "tests/editdlg/zuopruef.h"
#include "tests/editor/edtaufrufprotokoll.h"

namespace {

using EdDlg = bautpruef::BautTest;

TEST_F(EdDlg, StartUpInstallsTheDialogServices)
{
    // The test checks that the hooks now point to the dialog functions, then restores the standard
    // table and the call record for later tests.
    EdDlgHakenSetzen();
    EXPECT_EQ(AppHakenTabelle().DB1350Zuordnen, &HbzNeuesSymbol);
    EXPECT_EQ(AppHakenTabelle().DB1352Packen, &UbzPacken);
    EXPECT_EQ(AppHakenTabelle().DB1354Anlegen, &AppTextAnlegen);
    EXPECT_EQ(AppHakenTabelle().DB1361Entpacken, &AppKennungEntpacken);
    EXPECT_EQ(EdtAufrufTabelle().BauDateiPruefen, &BauDateiPruefen);
    EXPECT_EQ(EdtAufrufTabelle().TextDateiPruefen, &TextDateiPruefen);
    AppHakenStandard();
    EdtAufrufProtokollStarten();
}

TEST_F(EdDlg, FileChecksPostTheFileDialogForMissingFiles)
{
    const std::string bib = kopie("BAUTEILE.L10", "BAUTEILE.L10");
    mtSchreiben(o / "texte.txt", "x");
    // Text files are looked up by name in folder 3, while the library is checked by its full path.
    VerSetzen(3, (o.pfad.string() + "/").c_str());
    const struct {
        int (*pruefen)(const char*);
        std::string name;
        int ergebnis;
    } faelle[] = {
        {BauDateiPruefen, bib, 0},
        {BauDateiPruefen, o / "BAUTEILE.XYZ", 1},
        {TextDateiPruefen, "texte.txt", 0},
        {TextDateiPruefen, "fehlt.txt", 1},
        {TextDateiPruefen, "", 1},
    };
    // Each missing file, including an empty name, returns 1 and posts 1103 exactly once; a file
    // that exists returns 0 and posts nothing. The editor is readied before each case because the
    // expected count is per case.
    for (const auto& f : faelle) {
        zuopruef::editorBereit();
        EXPECT_EQ(f.pruefen(f.name.c_str()), f.ergebnis) << f.name;
        EXPECT_EQ(zuopruef::aufrufe("EdtBefehlPosten(1103)"), f.ergebnis) << f.name;
    }
    // Folder 3 is cleared for later tests.
    VerSetzen(3, "");
}

}  // namespace
