// Drawing settings, pens and layers: the basic, viewer and editor settings
// blocks read from the active defaults set, the pen names ("Stifte.txt") and
// layer names ("Layer.txt") and the layer visibility flags. Prefixes
// `GrundEinst`, `ViEinst`, `EdEinst`, `Stift`, `Layer`. Calls the defaults
// store, directory kinds and test options of config/, the buffered files of
// support/, the geometry (tolerance) and the service hooks of model/.
#pragma once

#include <cstdint>

constexpr int EINSTPFADSUP = 100;   // path settings
constexpr int EINSTTEXTSUP = 40;    // short text settings
constexpr int VISTIFTSUP = 99;      // viewer pen entries
constexpr int STIFTSUP = 99;        // pen names 1..99
constexpr int LAYERSUP = 20;        // layers 1..20
constexpr int STIFTNAMESUP = 20;    // characters of a pen or layer name
constexpr int STIFTZEILESUP = 78;   // characters of a line of the name files

// The basic settings of the defaults set (keys "Zv...", "LayAnz...").
struct GRUNDEINST {
    char bpfad[EINSTPFADSUP + 1];   // ZvBPfad: directory kind 2
    char pfad6[EINSTPFADSUP + 1];   // filled by other modules
    char tpfad[EINSTPFADSUP + 1];   // ZvTPfad: kind 3
    char tzpfad[EINSTPFADSUP + 1];  // ZvTZPfad: kind 7
    char kpfad[EINSTPFADSUP + 1];   // ZvKPfad: placeholders expanded
    char hpfad[EINSTPFADSUP + 1];   // ZvHPfad: kind 6
    char vgbpfad[EINSTPFADSUP + 1]; // AP-ZvVgbPfad: kind 8
    int32_t zvx, zvy;               // ZvX, ZvY: start position of a new drawing, tenths
    int32_t zvapr;                  // ZvApR: a whole number other modules read
    int32_t zvms;                   // ZvMS: start scale, tenths
    int32_t zvmsr;                  // ZvMSR: 1 cuts new scales to hundredths
    int32_t zvtg, zvtr, zvtv, zvth; // ZvTG, ZvTR, ZvTV, ZvTH: text size, direction, character width and line spacing factors; tenths, whole degrees, tenths, tenths
    int32_t zvst, zvsa, zvsl;       // ZvST, ZvSA, ZvSL: start pen, line style and its pattern length; pen, style, tenths
    char zvbd[EINSTTEXTSUP + 1];    // ZvBD: start component library
    char zvtd[EINSTTEXTSUP + 1];    // ZvTD: start standard-text file
    char zvhz[EINSTTEXTSUP + 1];    // ZvHZ: background drawing
    uint8_t layanz[LAYERSUP];       // LayAnz0..19: display switches of layers 1..20
    int32_t layspeich;              // LaySpeich: whether the layer switches are saved
    int32_t bmpstil;                // AP-ZvBmpStil: style of the button pictures
    int32_t tbarstil;               // AP-ZvTbarStil: style of the toolbars
    int32_t tbarlinks;              // AP-ZvTbarLinks: toolbar on the left
    int32_t ofstil;                 // AP-OFStil: surface style, 1 flat
    int32_t gebfenpos;              // AP-GEBFenPos: each dialog template keeps its window position
    int32_t pfadfeld;               // AP-PfadFeld: path field
};

struct VISTIFT {
    int32_t r, g, b;    // the pen's colour
    int32_t breite;     // at least 1
    int32_t zweit;      // second colour given
    int32_t r2, g2, b2; // the second colour
};

// The view's settings (keys "Vi...").
struct VIEINST {
    VISTIFT stift[VISTIFTSUP];      // ViStDef, ViStPix, ViStRGB of each pen
    double flux, fluy, frox, froy;  // ViFlux..ViFroy: drawing area corners, lower left and upper right
    int32_t zfenst, zrahm;          // ViZFenst, ViZRahm: drawing window and drawing frame
    char font[EINSTTEXTSUP + 1];    // ViFont: the view's font
    int32_t fofix;                  // ViFofix: fixed font
    int32_t bgrgb[3];               // ViBgRGB: background colour
};

// The editor's settings (keys "Ed...", "La...", "AP-...").
struct EDEINST {
    uint8_t toolh, toolv, status;   // EdToolH, EdToolV, EdStatus: show the two toolbars and the status line
    double rp0x, rp0y;              // Edrp0X, Edrp0Y: grid points' origin
    double rpswx, rpswy;            // EdrpswX, EdrpswY: grid points' spacing
    int32_t rpax, rpay;             // EdrpaX, EdrpaY: grid points' count
    int32_t rprgb[3];               // EdrpRGB: grid colour
    double swx, swy;                // EdSWX, EdSWY: step (grid)
    double kax, kay;                // EdKAX, EdKAY: the further step
    double sl[8];                   // Edsl1..7; slot 0 repeats the first
    int32_t sa1max;                 // EdSA1Max: line styles' largest gap on the screen
    int32_t baufar;                 // Edbaufar: placed components in colour
    int32_t baurgb[3], hzrgb[3];    // EdbauRGB, EdhzRGB: colours of components and of the background drawing
    int32_t ts, ta, tm, hza;        // Edts, Edta, Edtm, Edhza: standard texts resolved, text display in the drawing and while drawing, background drawing shown
    int32_t vorvrb;                 // AP-EdVorVRB: move on after a text
    int32_t bmrnb, bmsort, bmlist;  // EdBmRnb, EdBmSort, EdBmList: equipment list's further option, order and type filter at opening
    char lapfad[EINSTPFADSUP + 1];  // LaPfad: stock articles' folder, kind 4
    char ladatei[EINSTPFADSUP + 1]; // LaDatei: stock articles' file
    int32_t lalang;                 // LaLang: article number's length; below 2: 15, else 5..20
    int32_t aktrgb[3], bstrgb[3], mflrgb[3];  // EdaktRGB, EdbstRGB, EdmflRGB: colours of marked objects, of the element in work, third mark
    char exenote[EINSTPFADSUP + 1]; // AP-ExeNote: program for text files
    int32_t fka;                    // Edfka: the drawing window's cursor mode
    char a3a4;                      // Eda3a4: sheet format of new drawings, 't' or 'u'
    int32_t nk;                     // Ednk: decimals of lengths, 1..4
    int32_t wnk;                    // Edwnk: decimals of angles, 0..1
    int32_t sperre, datumneu;       // EdSperre, EdDatumNeu: use the project lock, stamp the time at saving
    char datumnam[EINSTTEXTSUP + 1];  // EdDatumNam: the time stamp's file pattern
    // AP-GrundBBW, AP-ElemBearb, AP-ElemBeweg: start state after opening,
    // edit after choosing, elements may be moved
    int32_t grundbbw, elembearb, elembeweg;
    int32_t sumatx;                 // 1 when AP-EdSuMaTx is 0
    int32_t vorOpt[3];              // EdVorOpt1..3: component list preview (1 when missing)
    // Contact mirror: header lines per equipment kind 0..5 (EdKspZl0..5,
    // 0..9, 2 when missing), the spacing of the header lines and between
    // the column and the first symbol (EdKspAbst1..2, tenths, 5.0 when
    // missing).
    int32_t kspzeilen[6];
    double kspzabst, kspsabst;
    // The width a mirror's header lines may take (EdKspBreite, tenths,
    // 18.0 when missing; 0 leaves them unbounded).
    double kspbreite;
};

// The program's own blocks.
GRUNDEINST* GrundEinst();
VIEINST* ViEinst();
EDEINST* EdEinst();

// Fill a block (null: the program's own).
void GrundEinstLesen(GRUNDEINST* g);
void ViEinstLesen(VIEINST* v);
void EdEinstLesen(EDEINST* e);

// Pen names 1..99 and layer names 1..20; the out buffers need
// STIFTNAMESUP + 1 bytes.
void StiftName(int n, char* name);
void StiftNameSetzen(int n, const char* name);
int StifteSpeichern();  // 0 or -1
void StifteVergessen();
void LayerName(int n, char* name);
void LayerNameSetzen(int n, const char* name);
int LayerSpeichern();   // 0 or -1
void LayerZuruecksetzen();
int LayerSichtbar(int n);
void LayerSichtSetzen(int n, int sichtbar);
