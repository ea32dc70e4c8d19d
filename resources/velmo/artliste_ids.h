// Control ids of the article and sub-article lists (APPARTLISTE,
// APPSTKLISTE) and of their single-record dialogs (APPARTEINZ,
// APPSTKEINZ): the one place both their script (artliste.rc) and their
// code (lists/artliste.cpp) take them from. Only #define lines and
// comments: the resource parser reads this file too. Saving, discarding
// and closing are the buttons every list and single-record dialog shares
// (2500, 2501, 2502; lists/listdlg.h, lists/einzseite.h).

// The lists: the file, the list with its header strip, scroll bar and cell
// editor, the search.
#define AL_DATEI 3000
#define AL_LISTE 4700
#define AL_ROLLBALKEN 4701
#define AL_ZELLE 4702
#define AL_KOPF 4703
#define AL_SPEICHERN 2500
#define AL_VERWERFEN 2501
#define AL_SUCHTEXT 3010
#define AL_SUCHEN 2530
#define AL_EINSTELLEN 2520

// A single record: its number (of a sub-article list: the main article),
// then its fields one after the other, 10 of an article, 50 of a
// sub-article list.
#define AE_NUMMER 3000
#define AE_FELD1 3010
#define AE_SPEICHERN 2500
#define AE_VERWERFEN 2501
#define AE_SCHLIESSEN 2502
#define AE_KOPIEREN 2520
#define AE_EINFUEGEN 2521
