// Control ids of the line choosers of a text file DB1204T ("Standardtexte")
// and DB1204V ("Variablen") and of the article chooser DB1210: the one
// place both their script (wahl.rc) and their code (editdlg/wahl.cpp, the
// controls table of editdlg/steuer.cpp) take them from. The article chooser
// holds its list, search field and buttons under the ids of the line
// choosers, so that their code is shared. Only #define lines and comments:
// the resource parser reads this file too.

// DB1204T and DB1204V: the file's lines and the search in them.
#define DB1204_LISTE 3000
#define DB1204_SUCHTEXT 3010
#define DB1204_UEBERNEHMEN 2500
#define DB1204_SCHLIESSEN 2501
#define DB1204_SCHLIESSEN_NACH_WAHL 2502
#define DB1204_SUCHEN 2510
#define DB1204_BEARBEITEN 2520
// Posted by the code, no control: the file is read again.
#define DB1204_NEU_LESEN 2521

// DB1210, "Artikel": the articles, the chosen one's number and its ten
// texts (one after the other), the search.
#define DB1210_LISTE 3000
#define DB1210_SUCHTEXT 3010
#define DB1210_NUMMER 3100
#define DB1210_TEXT_1 3110
#define DB1210_TEXT_2 3111
#define DB1210_TEXT_3 3112
#define DB1210_TEXT_4 3113
#define DB1210_TEXT_5 3114
#define DB1210_TEXT_6 3115
#define DB1210_TEXT_7 3116
#define DB1210_TEXT_8 3117
#define DB1210_TEXT_9 3118
#define DB1210_TEXT_10 3119
#define DB1210_UEBERNEHMEN 2500
#define DB1210_SCHLIESSEN 2501
#define DB1210_SCHLIESSEN_NACH_WAHL 2502
#define DB1210_SUCHEN 2510
#define DB1210_STAMMDATEN 2520
