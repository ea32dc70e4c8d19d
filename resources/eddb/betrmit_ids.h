// Control ids of the editor's equipment dialogs: the one place their script
// (betrmit.rc) and their code (editdlg/bmdlg.cpp and editdlg/db1350.cpp to
// db1362.cpp, db1232.cpp) take them from. Labels the code never reaches
// keep their numbers in the script. Only #define lines and comments: the
// resource parser reads this file too.

// Shared by the code of several of them (editdlg/bmdlg.h): the component
// field and the second field beside it, the five texts, the "D", "P" and
// "L" lines, the preview with its two option boxes and the enlarged preview
// the code makes, the definition list with the drag out of it, the sub
// component lines; a drag out of the preview ends with BMD_SETZEN.
#define BMD_BAUTEIL 3000
#define BMD_TYP 3010
#define BMD_TEXT_1 3020
#define BMD_TEXT_2 3021
#define BMD_TEXT_3 3022
#define BMD_TEXT_4 3023
#define BMD_TEXT_5 3024
#define BMD_DISPO 3030
#define BMD_PRINZIP 3032
#define BMD_ARTIKEL 3040
#define BMD_TEXTE 3002
#define BMD_ANSCHLUESSE 3003
#define BMD_VORSCHAU 3070
#define BMD_VORSCHAU_GROSS 3079
#define BMD_LISTE 3100
#define BMD_LISTE_ZIEHEN 3101
#define BMD_UNTERBAUTEILE 3200
#define BMD_SETZEN 2500
// The assignment windows DB1350 and DB1351: the choosers of article, dispo
// and principle, the search, and the commands without a control: the
// choice made in a chooser (the text in lParam), the apply after the
// spelling check.
#define BMD_ARTIKEL_WAEHLEN 2502
#define BMD_DISPO_WAEHLEN 2508
#define BMD_PRINZIP_WAEHLEN 2509
#define BMD_SUCHTEXT 3110
#define BMD_SUCHEN 2505
#define BMD_ARTIKEL_GEWAEHLT 2511
#define BMD_DISPO_GEWAEHLT 2515
#define BMD_PRINZIP_GEWAEHLT 2516
#define BMD_NACH_PRUEFUNG 2504
// The queue windows DB1350, DB1352, DB1354 and DB1361, commands without a
// control: rows were queued, the queue changed and is shown again.
#define BMD_NEUE_ZEILEN 2510
#define BMD_NEU_ZEIGEN 2506

// DB1350, "Hauptbauteile zuweisen": the definitions (BMD_LISTE), the queue's
// count, always asking, the buttons.
#define DB1350_ANZAHL 3300
#define DB1350_IMMER_FRAGEN 3130
#define DB1350_OK 2500
#define DB1350_UEBERSPRINGEN 2501
#define DB1350_SPRINGEN 2503
#define DB1350_RECHTSCHREIBUNG 2990

// DB1351, "Hauptbauteile": the filter in the definitions, in all texts, the
// chosen definition's number, the angle, the buttons; without a control:
// the definition remembered shown.
#define DB1351_FILTER 3120
#define DB1351_IN_ALLEN_TEXTEN 3130
#define DB1351_DEFINITION 3090
#define DB1351_WINKEL 3060
#define DB1351_SETZEN 2500
#define DB1351_SCHLIESSEN 2501
#define DB1351_GEMERKTE_ZEIGEN 2512

// DB1352, "Unterbauteile zuweisen": the component and its text, the sub
// components (BMD_LISTE) and the free places (BMD_UNTERBAUTEILE), the
// search, placed ones too, the queue's count, the buttons.
#define DB1352_BAUTEIL 3000
#define DB1352_TEXT 3020
#define DB1352_AUCH_GESETZTE 3120
#define DB1352_ANZAHL 3300
#define DB1352_OK 2500
#define DB1352_UEBERSPRINGEN 2501
#define DB1352_SPRINGEN 2503

// DB1354, "Bauteile beschriften": the text, the queue's count, the boxes,
// the buttons.
#define DB1354_TEXT 3000
#define DB1354_ANZAHL 3200
#define DB1354_BESTEHENDE_BESTAETIGEN 2504
#define DB1354_STATUS_ANZEIGEN 2505
#define DB1354_OK 2500
#define DB1354_SCHLIESSEN 2501
#define DB1354_SPRINGEN 2503

// DB1355, "Dispobauteile", and DB1362, "Prinzipbauteile", share their code
// and ids: the items (BMD_LISTE), the identifier, the component, placed
// ones too, the drawing and the position of the chosen one, its row's
// field and whether it is placed, the search, the buttons.
#define DB1362_KENNUNG 3040
#define DB1362_BAUTEIL 3000
#define DB1362_AUCH_GESETZTE 3120
#define DB1362_BLATT 3010
#define DB1362_X 3020
#define DB1362_Y 3030
#define DB1362_FELD 3090
#define DB1362_GESETZT 3091
#define DB1362_SUCHTEXT 3110
#define DB1362_SUCHEN 2505
#define DB1362_SETZEN 2500
#define DB1362_SCHLIESSEN 2501
#define DB1362_SPRINGEN 2502

// DB1356, "Nicht zugewiesen": what is listed (four choices) and the kind
// (eight choices, "Alle" first), the rows (BMD_LISTE), the search, the
// buttons.
#define DB1356_NICHT_ZUGEWIESEN 3000
#define DB1356_OHNE_BAUTEIL 3001
#define DB1356_OHNE_UNTERBAUTEIL 3002
#define DB1356_NICHT_GESETZT 3003
#define DB1356_ART_ALLE 3120
#define DB1356_ART_EINFACH 3121
#define DB1356_ART_MIT_UNTER 3122
#define DB1356_ART_1 3123
#define DB1356_ART_2 3124
#define DB1356_ART_3 3125
#define DB1356_ART_4 3126
#define DB1356_ART_5 3127
#define DB1356_SUCHTEXT 3110
#define DB1356_SUCHEN 2505
#define DB1356_SPRINGEN 2500
#define DB1356_ENTFERNEN 2501
#define DB1356_BLATT 2502
#define DB1356_SCHLIESSEN 2503

// DB1357, "Kurztexte": the identifier, its component and the language, the
// 40 lines (DB1357_ZEILE_1 + 10 * n; the script keeps the numbers of the
// lines between the first and the last), the buttons; without a control: the
// apply after the spelling check, copy, paste, empty every line, the item
// asked for shown, and asked first when lines were typed.
#define DB1357_KENNUNG 3900
#define DB1357_BAUTEIL 3910
#define DB1357_SPRACHE 3920
#define DB1357_ZEILE_1 3000
#define DB1357_ZEILE_40 3390
#define DB1357_SPEICHERN 2500
#define DB1357_SCHLIESSEN 2501
#define DB1357_SCHLIESSEN_NACH_SPEICHERN 2504
#define DB1357_ANSICHT 2522
#define DB1357_RECHTSCHREIBUNG 2990
#define DB1357_NACH_PRUEFUNG 2509
#define DB1357_KOPIEREN 2510
#define DB1357_EINFUEGEN 2511
#define DB1357_LEEREN 2512
#define DB1357_ZEIGEN 2530
#define DB1357_FRAGEN_UND_ZEIGEN 2531

// DB1358, "Klemmentexte": the identifier and its component, the position,
// which terminals (three choices), terminals or cable with the cable's
// pair, the kind (four choices), from and to, the buttons; without a
// control: the item asked for shown, the window closed.
#define DB1358_KENNUNG 3000
#define DB1358_BAUTEIL 3010
#define DB1358_POSITION 3020
#define DB1358_ALLE 3100
#define DB1358_GESETZTE 3101
#define DB1358_FREIE 3102
#define DB1358_KLEMMEN 3150
#define DB1358_KABEL 3151
#define DB1358_PAAR 3160
#define DB1358_ART_1 3170
#define DB1358_ART_2 3171
#define DB1358_ART_3 3172
#define DB1358_ART_4 3173
#define DB1358_VON 3110
#define DB1358_BIS 3120
#define DB1358_OK 2500
#define DB1358_SCHLIESSEN 2501
#define DB1358_SCHLIESSEN_DANACH 2504
#define DB1358_ZEIGEN 2530
#define DB1358_ZU 2509

// DB1359, "Unterbauteile": the component asked for, placed ones too, the
// sort (three choices), the kind (eight choices, "Alle" first), the
// definitions (BMD_LISTE) and their sub components (BMD_UNTERBAUTEILE)
// with the drag out of them, the chosen one's component and type, the
// angle, the two searches, the buttons; without a control: the component
// asked for shown.
#define DB1359_NAME 3130
#define DB1359_AUCH_GESETZTE 3140
#define DB1359_SORT_KENNUNG 3150
#define DB1359_SORT_TEXT 3151
#define DB1359_SORT_POSITION 3152
#define DB1359_ART_ALLE 3120
#define DB1359_ART_EINFACH 3121
#define DB1359_ART_MIT_UNTER 3122
#define DB1359_ART_1 3123
#define DB1359_ART_2 3124
#define DB1359_ART_3 3125
#define DB1359_ART_4 3126
#define DB1359_ART_5 3127
#define DB1359_UNTER_ZIEHEN 3201
#define DB1359_WINKEL 3060
#define DB1359_UNTER_SUCHTEXT 3210
#define DB1359_SUCHTEXT 3110
#define DB1359_SUCHEN 2505
#define DB1359_SETZEN 2500
#define DB1359_SCHLIESSEN 2501
#define DB1359_SPRINGEN 2503
#define DB1359_KS_VERTIKAL 2506
#define DB1359_KS_HORIZONTAL 2507
#define DB1359_ZEIGEN 2512

// DB1360, "Umnummerieren": the identifier, its type and full identifier,
// from, to and the first new number, the buttons.
#define DB1360_KENNUNG 3000
#define DB1360_TYP 3001
#define DB1360_VOLLE_KENNUNG 3002
#define DB1360_VON 3010
#define DB1360_BIS 3020
#define DB1360_START 3030
#define DB1360_OK 2500
#define DB1360_ABBRECHEN 2501

// DB1361, "Kennung bearbeiten": the identifier, the queue's count, the
// buttons.
#define DB1361_KENNUNG 3000
#define DB1361_ANZAHL 3200
#define DB1361_OK 2500
#define DB1361_UEBERSPRINGEN 2501
#define DB1361_SPRINGEN 2503

// DB1232D, DB1232P and DB1232K, the library choosers: the components, the
// search, the buttons and the box closing after the choice.
#define DB1232_LISTE 3000
#define DB1232_SUCHTEXT 3010
#define DB1232_SUCHEN 2510
#define DB1232_OK 2500
#define DB1232_SCHLIESSEN 2501
#define DB1232_SCHLIESSEN_NACH_WAHL 2502
