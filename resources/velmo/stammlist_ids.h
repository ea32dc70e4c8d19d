// Control ids of the master-data windows of stammlist.rc: the standard
// text viewers STDTEXTT, STDTEXTS and STDTEXTL, the colour list FARBLISTE,
// the fonts SCHRIFTEN, the pens STIFTE and the layers LAYER: the one place
// their script and their code (lists/stammlist.cpp) take them from, and
// those of the equipment texts window BMTEXTE (bmtexte.rc). Rows of fields
// are named by their first field and counted in steps of 10; the script
// keeps the numbers of the rows between. The colour list's
// buttons and row commands are the record lists' (listdlg_ids.h). Only
// #define lines and comments: the resource parser reads this file too.

// The standard text viewers: the lines, the search, the editor, close; the
// article viewer STDTEXTL shows the chosen article and its four texts.
// Without a control: the file read again.
#define STD_LISTE 3000
#define STD_SUCHTEXT 3010
#define STD_SUCHEN 2510
#define STD_EDITOR 2520
#define STD_SCHLIESSEN 2501
#define STD_ARTIKEL 3100
#define STD_TEXT_1 3110
#define STD_TEXT_2 3111
#define STD_TEXT_3 3112
#define STD_TEXT_4 3113
#define STD_NEU_LESEN 2521

// The colour list: the list with its header strip, scroll bar and cell
// editor.
#define FL_KOPF 4703
#define FL_LISTE 4700
#define FL_ROLLBALKEN 4701
#define FL_ZELLE 4702

// The fonts: font n's name (font 0 fixed, shown only) and its bold box
// (fonts 1 to 9), OK and Abbrechen.
#define SCH_SCHRIFT_0 3000
#define SCH_FETT_0 3100
#define SCH_OK 2500
#define SCH_ABBRECHEN 2501

// The pens: twenty rows of a pen's name and its number, OK, Abbrechen and
// the next and previous twenty.
#define STI_NAME_0 3000
#define STI_NUMMER_0 3001
#define STI_OK 2500
#define STI_ABBRECHEN 2501
#define STI_WEITER 2510
#define STI_ZURUECK 2511

// The layers: layer n's name (layers 1 to 20), OK and Abbrechen.
#define LAY_NAME_0 3000
#define LAY_OK 2500
#define LAY_ABBRECHEN 2501

// BMTEXTE (bmtexte.rc), a definition's 40 short texts: its name and code,
// line n (BT_ZEILE_0 + 10 * n, n = 0..39), the buttons, the box closing
// after saving, a 1x1 button the window hides at its start; without a
// control: a save as OK gives it, the item asked for shown, and asked first
// when lines were typed, and the texts saved (sent to the window that
// opened it).
#define BT_NAME 3900
#define BT_CODE 3910
#define BT_ZEILE_0 3000
#define BT_ZEILE_39 3390
#define BT_OK 2500
#define BT_ABBRECHEN 2501
#define BT_KOPIEREN 2510
#define BT_EINFUEGEN 2511
#define BT_LEEREN 2512
#define BT_SCHLIESSEN_NACH 2504
#define BT_VERSTECKT 2990
#define BT_SPEICHERN 2509
#define BT_ZEIGEN 2530
#define BT_FRAGEN_UND_ZEIGEN 2531
#define BT_GESPEICHERT 2516
