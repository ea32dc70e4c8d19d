// Control ids of the component library window BAUTEILE and its dialogs
// (new library BAUDATANLEGEN, properties EIGENSCHAFT, renaming UMBENENNEN,
// deleting LOESCHEN, marking MARKIEREN, importing a drawing ZEICHIMPORT):
// the one place their script (baut.rc) and their code
// (editdlg/bautwork.cpp) take them from. The dialogs' OK and Abbrechen are
// 1 and 2. Labels the code never reaches keep their numbers in the script.
// Only #define lines and comments: the resource parser reads this file too.

// BAUTEILE: the search text and its button, the component names, the four
// status fields (count, size, version, the library's path); without a
// control: the library named at the start opened; the selection bar's
// buttons (data/Toolbar.txt, section BautAuswahl) send BW_AUSWAHL_0 + n.
#define BW_SUCHTEXT 3010
#define BW_SUCHEN 2510
#define BW_LISTE 3100
#define BW_ANZAHL 3200
#define BW_GROESSE 3201
#define BW_VERSION 3202
#define BW_PFAD 3203
#define BW_OEFFNEN 5000
#define BW_AUSWAHL_0 2520

// BAUDATANLEGEN: the new library's name, its kind (a group of two radio
// buttons: backward compatible, long component names).
#define BWA_NAME 3000
#define BWA_ART 3010

// EIGENSCHAFT: the library's path, count, size and version.
#define BWE_PFAD 3000
#define BWE_ANZAHL 3001
#define BWE_GROESSE 3002
#define BWE_VERSION 3003

// UMBENENNEN: the old and the new name.
#define BWU_ALT 3000
#define BWU_NEU 3001

// LOESCHEN: the components to delete, all marked at first.
#define BWL_LISTE 3000

// MARKIEREN: the pattern of the names marked.
#define BWM_MUSTER 3000

// ZEICHIMPORT: the drawing and the component's name.
#define BWZ_DATEI 3000
#define BWZ_NAME 3010
