// Control ids of the text dialog DB1201 and the component list DB1202: the
// one place both their script (text.rc) and their code (editdlg/textdlg.cpp,
// editdlg/bauliste.cpp, the controls table of editdlg/steuer.cpp) take them
// from. Only #define lines and comments: the resource parser reads this
// file too.

// DB1201, "Text": the text, its kind (free or standard, two in a row), its
// alignment (four in a row) and its style.
#define DB1201_TEXT 3000
#define DB1201_ART_FREI 3010
#define DB1201_ART_STANDARD 3011
#define DB1201_LINKS 3020
#define DB1201_MITTE 3021
#define DB1201_RECHTS 3022
#define DB1201_ZENTRIERT 3023
#define DB1201_VERKNUEPFT 3030
#define DB1201_HOEHE 3200
#define DB1201_RICHTUNG 3210
#define DB1201_BREITE 3220
#define DB1201_SCHRIFT 3230
#define DB1201_SCHRIFT_NAME 3231
#define DB1201_UEBERNEHMEN 2500
#define DB1201_SCHLIESSEN 2501
#define DB1201_SCHLIESSEN_NACH_UEBERNAHME 2504
#define DB1201_ARTIKEL 2511
#define DB1201_STANDARDTEXT 2512
#define DB1201_VARIABLE 2513
#define DB1201_BEARBEITEN 2514
#define DB1201_RECHTSCHREIBUNG 2990
// Posted by the code, no control: the spelling check on confirm is done;
// the chosen word is in the buffer; a variable is to be appended to it.
#define DB1201_GEPRUEFT 2509
#define DB1201_WORT_NEHMEN 2510
#define DB1201_WORT_ANHAENGEN 2520

// DB1202, "Bauteilliste": preview, list, status picture, preview options,
// the direction (0, 90, 180, 270 degrees or free, one after the other), the
// line-up switches and the search.
#define DB1202_VORSCHAU 3000
#define DB1202_STATUSBILD 3001
#define DB1202_TEXTE 3002
#define DB1202_ANSCHLUESSE 3003
#define DB1202_0 3010
#define DB1202_90 3011
#define DB1202_180 3012
#define DB1202_270 3013
#define DB1202_FREI 3014
#define DB1202_RICHTUNG_BILD 3015
#define DB1202_WINKEL 3016
#define DB1202_GRAD 3017
#define DB1202_ZEICHNEN 3020
#define DB1202_REIHE_X 3030
#define DB1202_REIHE_Y 3031
#define DB1202_ANZAHL 3040
#define DB1202_LISTE 3100
#define DB1202_SUCHTEXT 3200
#define DB1202_SETZEN 2500
#define DB1202_SCHLIESSEN 2501
#define DB1202_SUCHEN 2510
// Sent by the code, no control: a drag from the list; the large preview's
// end.
#define DB1202_LISTE_ZIEHEN 3101
#define DB1202_GROSSE_VORSCHAU 3009
