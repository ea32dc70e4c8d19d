// Control ids of the drawings' short-text export ZeiTxtExp and import
// ZeiTxtImp: the one place their script (letzte.rc) and their code
// (project/zeitxt.cpp) take them from. Labels the code never reaches keep
// their numbers in the script. Only #define lines and comments: the
// resource parser reads this file too.

// Both: the language, the file and its choice, export or import, cancel.
#define ZTX_SPRACHE 3100
#define ZTX_DATEI 3110
#define ZTX_WAEHLEN 2511
#define ZTX_STARTEN 2500
#define ZTX_ABBRECHEN 2501
// The import: how the texts are taken (a group of four radio buttons: not,
// only into empty texts, over the texts, over and emptying).
#define ZTX_ART 3120
