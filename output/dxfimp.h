// DXF import: an ASCII DXF file becomes a new drawing. Every entity is
// translated into lines of the drawing text language ("_BA", "ZL", "TKR",
// "TFA", ...), each parsed by TextZuBef and written the way drawing files
// store states: only the differences of the graphic state go out, just
// before the next drawing object. Colours, line types and text styles map
// to pen styles, layers, line types and fonts through "dxfconfig.txt";
// names missing there or in the DXF tables go to "dxflog.txt" beside the
// DXF file, once each, with a line per entity type left out. Names match
// ignoring case; texts are read as UTF-8 (AC1021 on) or by the file's code
// page and held in code page 1252. Blocks are expanded where they are
// inserted, up to 5 levels.
// Prefix `Dxf` (entry `DxfImport`). Calls the model (records, states,
// placement, geometry, drawing files), config (defaults set), support and
// winlib (progress dialog, warnings).
#pragma once

struct JusTrafo;
struct ZeiKopf;

inline constexpr int DXFTIEFESUP = 5;        // block levels below the ENTITIES section
inline constexpr int DXFIMPTEXTSUP = 255;    // characters of an entity's text
inline constexpr int DXFTEXTZEIGSUP = 60;    // characters of an imported text
inline constexpr int DXFTYPSUP = 32;         // characters of an entity type

// Imports the DXF file into the drawing (placement from the defaults keys
// "DIJusR", "DIJusX", "DIJusY", "DIJusS"). 0, or -1 after a warning: the DXF
// file cannot be read or is binary, the configuration is missing, or the
// drawing cannot be written; the drawing is then left as it was. When
// anything was left out (entity types the import does not take, entities on
// hidden layers or in paper space, entities with a value that is no number,
// lines, arcs, circles, polyline segments and solid edges under 0.1 with
// the scale that would keep them, all copies but the first of an INSERT
// with rows and columns) or changed (texts cut to 60 characters, text sizes
// bound to 1..100 mm with the scale that would keep them, characters code
// page 1252 lacks made '?', points placed as a symbol the library lacks),
// the file ends before its EOF inside a section, holds no entity, or is not
// in millimetres, or the drawing came out empty, a warning says so at the
// end (a run without a user then fails); "dxflog.txt" holds the details.
// So are entities in a plane other than the drawing's or its mirror
// (extrusion (0,0,-1), which is mirrored into place), arc ends still more
// than 0.1 mm from where the file puts them (angles are kept in tenths of a
// degree), polyline widths drawn as thin lines, texts read in a code page
// the import cannot map, blocks nested too deep or not defined, entities of
// further paper-space layouts and negative text heights.
int DxfImport(const char* dxf, const char* zeichnung);

// The same with the placement last set (DxfPlatzierungSetzen), for callers
// that ask for it themselves; the header records `kopf` (nullptr: empty
// titles, format A3) are written with the drawing. A file cut short (it ends
// before its EOF) replaces an existing drawing only when the user says so
// (a run without a user keeps the drawing): else -1, the drawing as it was.
int DxfImportLauf(const char* dxf, const char* zeichnung, const ZeiKopf* kopf);

// Whether the file of the last import ended before its EOF (cut short).
bool DxfLetzteAbgeschnitten();

// The placement of the next import runs (DxfImport sets it from the keys).
void DxfPlatzierungSetzen(const JusTrafo* t);

// One generated line of the text language: parsed and written to the
// drawing of the running import.
using DxfZeileFn = void (*)(const char* zeile);
// The parser: reads the DXF file and hands every generated line to fn.
// 0, or -1 after a warning when the file cannot be read. Its log goes to
// "dxflog.txt" beside `logNeben` (an import's drawing), else beside the DXF.
int DxfLesen(const char* dxf, DxfZeileFn fn, const char* logNeben = nullptr);
// The line callback of DxfImport.
void DxfZeileUebernehmen(const char* zeile);
