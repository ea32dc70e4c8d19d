// Batch export of the drawings marked in the project manager's list: one PDF
// with an outline, or one file per drawing (DXF, HPGL, text form, SVG,
// record dump) with an optional "Inhalt.html" beside them; the dialog
// "Export" that starts it. Prefix `Export`. Owns the run state (export
// folder, the generated PDF's path, the pictures left out) and the dialog's
// window. Calls the drawing list (pvwliste), the HTML index (inhalt), the
// format writers of output/ and model/, the picture conversions of output/,
// config (defaults, folders), winlib (dialogs, boxes, progress dialog).
//
// A run is synchronous on the GUI thread inside the progress dialog; a
// cancel ends it after the current drawing, files written so far stay. Each
// writer reports its own failures and writes its file whole or not at all.
#pragma once

#include <cstddef>
#include <string>

struct BEF;
struct STT;

inline constexpr int EXPORTFELDSUP = 200;      // folder and name fields
inline constexpr int EXPORTSCHLUESSELSUP = 100; // name and folder key values
inline constexpr int EXPORTNAMEGRENZE = 161;    // folder + name must stay below
inline constexpr int EXPORTPFADSUP = 200;       // an output path, placeholders expanded
inline constexpr int EXPORTBILDLISTESUP = 179;  // names of the pictures left out

// Kinds: the number after the first word of a combo entry.
enum ExportArt { EXPORT_DXF = 0, EXPORT_PDF = 1, EXPORT_HPGL = 2, EXPORT_TXT = 3, EXPORT_SVG = 4, EXPORT_DUMP = 5 };

struct ExportArtDaten {
    const char* nameSchluessel;
    const char* ordnerSchluessel;
    const char* endung;   // with its '.'
    bool jeZeichnung;     // one file per drawing
    const char* gruppe;   // defaults group of "Einstellen..."
};

// The row of a kind, null for an unknown one.
const ExportArtDaten* ExportArtTabelle(int art);
// The kind of a combo entry's text (at most 80 characters looked at): the
// number after its first word; -1 when there is none.
int ExportArtAusText(const char* eintrag);

// Opens the modeless dialog, or brings an open one to the front.
void ExportOeffnen();

// 0 when folder and name together stay below EXPORTNAMEGRENZE characters,
// else -1 after the warning `NamLang`.
int ExportNameLaenge(const char* ordner, const char* name);
// The output path of a drawing: folder + name, the extension cut off, the
// text placeholders expanded with the current drawing's data, the extension
// put back. 0, or -1 after `NamLang` when the expanded path is longer than
// EXPORTPFADSUP (nothing may be written under a cut name).
int ExportAusgabeName(const char* ordner, const char* name, std::string* pfad);

// The one-file-per-drawing run of a kind other than PDF into `ordner`,
// names from `name`; `html` 1 writes "Inhalt.html". The number of files
// written (a drawing whose writer failed is not counted), or -1 when the
// kind is unknown.
int ExportDateien(int art, const char* ordner, const char* name, int html);
// The PDF run: 0 done, 1 the user kept an existing file, -1 refused, or the
// document could not begin or not be saved (after a message; an older file
// of the name stays as it was).
// The marked PDF rows of the project list are appended behind the pages;
// the file being written never is.
int ExportPdf(const char* ordner, const char* name);
// The marked PDF rows a PDF written to `ziel` appends.
int ExportPdfAnhaenge(const char* ziel);

// Walk callbacks: the pictures left out of a DXF, HPGL or TXT export, and
// the pictures copied or converted beside an SVG file.
int ExportBildListe(const BEF* b, const STT* s);
int ExportBildKopieren(const BEF* b, const STT* s);
