// Control ids of the equipment texts' export APPEXTTXTEXP and import
// APPEXTTXTIMP: the one place their script (bmtexttausch.rc) and their code
// (lists/bmtexttausch.cpp) take them from. Rows of boxes are named by their
// first box, the others counted from it in steps of 1. Labels the code never
// reaches keep their numbers in the script. Only #define lines and
// comments: the resource parser reads this file too.

// Both: the file and its choice, the file's layout (a group of two radio
// buttons: text file, export file), export or import, Abbrechen.
#define BTT_DATEI 3110
#define BTT_WAEHLEN 2511
#define BTT_FORMAT 3140
#define BTT_STARTEN 2500
#define BTT_ABBRECHEN 2501

// The export: the six types written (one box each), the stock articles,
// the main components' and the sub-components' texts.
#define BTT_TYP_1 3310
#define BTT_LAGER 3320
#define BTT_HAUPT 3321
#define BTT_UNTER 3322

// The import: how the texts and how the stock articles are taken (each a
// group of four radio buttons: not, only into empty ones, over them, over
// and emptying).
#define BTT_TEXTE 3120
#define BTT_LAGER_ART 3130
