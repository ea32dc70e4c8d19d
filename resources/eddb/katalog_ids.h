// Control ids of the component catalogues, the list catalogue DB1240 and
// the palettes DB1205 and DB1205F<size><layout>: the one place their script
// (katalog.rc) and their code (editdlg/db1240.cpp) take them from. Only
// #define lines and comments: the resource parser reads this file too.

// Both catalogues: the library chooser and the group tree with its scroll
// bar; their code is shared.
#define KAT_BIBLIOTHEK 3090
#define KAT_BAUM 3080
#define KAT_BAUM_BALKEN 3081
// Posted by the code, no controls: a letter typed in the tree, a heading
// opened or closed.
#define KAT_BAUM_BUCHSTABE 3083
#define KAT_KOPF_AUF 2520
#define KAT_KOPF_ZU 2521

// DB1240, "Bauteile 2": the component list, the preview and what it shows,
// the chosen component's name, description and status picture, the search.
#define DB1240_LISTE 3100
#define DB1240_LISTE_BALKEN 3099
#define DB1240_VORSCHAU 3000
#define DB1240_STATUSBILD 3001
#define DB1240_TEXTE 3002
#define DB1240_ANSCHLUESSE 3003
#define DB1240_NAME 3010
#define DB1240_BESCHREIBUNG 3011
#define DB1240_SUCHTEXT 3200
// The sunken field beside the search text; the code leaves it empty.
#define DB1240_SUCHSTAND 3201
#define DB1240_SETZEN 2500
#define DB1240_SCHLIESSEN 2501
#define DB1240_SUCHEN 2510
// Made by the code, no controls of the script: the enlarged preview and the
// drag of the list's selected component.
#define DB1240_VORSCHAU_GROSS 3009
#define DB1240_LISTE_ZIEHEN 3101

// The palettes, "Bauteile 1": a grid of component buttons numbered in
// reading order from DB1205_KNOPF_1 (2600 to 2719 in the largest layout;
// the scripts keep the grid's numbers as they stand) and its scroll bar.
#define DB1205_KNOPF_1 2600
#define DB1205_BALKEN 2750
// Sent by a button on a right click: the palette's menu DB1205_RM with its
// two entries.
#define DB1205_MENUE 2500
#define DB1205_MENUE_VORSCHAU 2510
#define DB1205_MENUE_SCHLIESSEN 2511
