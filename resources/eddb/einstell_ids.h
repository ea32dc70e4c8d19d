// Control ids of the editor's settings and property dialogs DB1010, DB1011,
// DB1012 and DB1100 to DB1112: the one place both their script
// (einstell.rc) and their code (editdlg/eigensch.cpp, einstell.cpp,
// optionen.cpp, raster.cpp, bibtext.cpp, layerdlg.cpp, the controls table
// of editdlg/steuer.cpp) take them from. Only #define lines and comments:
// the resource parser reads this file too.

// DB1010, "Zeichnungseigenschaften": where the drawing lies, when it was
// changed, its format, index, short texts and five title lines (one after
// the other).
#define DB1010_VERZEICHNIS 3000
#define DB1010_DATEI 3010
#define DB1010_DATUM 3020
#define DB1010_ZEIT 3021
#define DB1010_A3 3030
#define DB1010_A4 3031
#define DB1010_TITEL_1 3050
#define DB1010_TITEL_2 3051
#define DB1010_TITEL_3 3052
#define DB1010_TITEL_4 3053
#define DB1010_TITEL_5 3054
#define DB1010_VERWEISE_PRUEFEN 3060
#define DB1010_BETRIEBSMITTEL 3070
#define DB1010_INDEX 3080
#define DB1010_KURZTEXT_1 3090
#define DB1010_KURZTEXT_2 3091
#define DB1010_OK 2500
#define DB1010_MERKEN 2520
#define DB1010_EINSETZEN 2521
#define DB1010_RECHTSCHREIBUNG 2990
// Posted by the code, no control: the spelling check on confirm is done.
#define DB1010_GEPRUEFT 2509

// DB1011, "Hintergrundzeichnung".
#define DB1011_DATEI 3000
#define DB1011_VERZEICHNIS 3001
#define DB1011_ANZEIGEN 3006
#define DB1011_OK 2500
#define DB1011_ZURUECK 2501
#define DB1011_WAEHLEN 2502
#define DB1011_KEINE 2503
#define DB1011_STANDARD 2504

// DB1012, "Zeichnung oeffnen": the drawing, its sheet and page.
#define DB1012_ZEICHNUNG 3000
#define DB1012_SEITE 3001
#define DB1012_BLATT 3002
#define DB1012_OEFFNEN 2500
#define DB1012_ABBRECHEN 2501

// DB1100, "Stift, Textart": pen, line and text style; the four directions
// and the six alignments are buttons one after the other.
#define DB1100_STIFT 3100
#define DB1100_LINIENART 3110
#define DB1100_LINIENBREITE 3120
#define DB1100_TEXTHOEHE 3200
#define DB1100_RICHTUNG 3210
#define DB1100_BREITE 3220
#define DB1100_SCHRIFT 3230
#define DB1100_SCHRIFT_NAME 3231
#define DB1100_OK 2500
#define DB1100_RICHTUNG_0 2501
#define DB1100_RICHTUNG_90 2502
#define DB1100_RICHTUNG_180 2503
#define DB1100_RICHTUNG_270 2504
#define DB1100_AUSRICHTUNG_0 2510
#define DB1100_AUSRICHTUNG_1 2511
#define DB1100_AUSRICHTUNG_2 2512
#define DB1100_AUSRICHTUNG_3 2513
#define DB1100_AUSRICHTUNG_4 2514
#define DB1100_AUSRICHTUNG_5 2515

// DB1101, "Optionen": the editor's switches (3000 on) and the equipment
// data kinds (3010 on).
#define DB1101_NACH_TEXT_WEITER 3000
#define DB1101_NUR_MARKIERTE 3001
#define DB1101_LINIENMODUS 3002
#define DB1101_ELEMENTE_VERSCHIEBEN 3003
#define DB1101_ZUWEISUNG_FRAGEN 3004
#define DB1101_GEWAEHLTES_BEARBEITEN 3005
#define DB1101_SAMMELTEXT 3006
#define DB1101_BM_STANDARD 3010
#define DB1101_BM_POTENTIAL 3011
#define DB1101_BM_KLEMMEN 3012
#define DB1101_BM_SPS 3013
#define DB1101_BM_KABEL 3014
#define DB1101_BM_KNX 3015
#define DB1101_OK 2500

// DB1102, "Position, Nullpunkt, Raster": x and y of each row.
#define DB1102_RELATIV_X 3000
#define DB1102_RELATIV_Y 3010
#define DB1102_ABSOLUT_X 3020
#define DB1102_ABSOLUT_Y 3030
#define DB1102_NULLPUNKT_X 3040
#define DB1102_NULLPUNKT_Y 3050
#define DB1102_RASTER_X 3100
#define DB1102_RASTER_Y 3110
#define DB1102_NULLPUNKT_GESETZT 2600
#define DB1102_RASTER_EIN 2610
#define DB1102_OK 2500
#define DB1102_NULLPUNKT_LOESCHEN 2501
#define DB1102_SETZEN 2502

// DB1103, "Bauteildatei, Textdatei": a name field over a list for each.
#define DB1103_BAUTEILDATEI 3010
#define DB1103_BAUTEILDATEIEN 3020
#define DB1103_TEXTDATEI 3110
#define DB1103_TEXTDATEIEN 3120
#define DB1103_OK 2500
#define DB1103_ABBRECHEN 2501

// DB1104, "Layer".
#define DB1104_AKTUELLER_LAYER 3000
#define DB1104_SPERREN 3010
#define DB1104_SICHTBAR 3100
#define DB1104_OK 2500
#define DB1104_UMKEHREN 2510

// DB1105, "Mass-Stab": the factor, its text and seventeen scales from
// 100:1 to 1:100, one after the other.
#define DB1105_FAKTOR 3000
#define DB1105_FAKTOR_TEXT 3001
#define DB1105_100_1 3100
#define DB1105_50_1 3101
#define DB1105_20_1 3102
#define DB1105_10_1 3103
#define DB1105_5_1 3104
#define DB1105_4_1 3105
#define DB1105_2_5_1 3106
#define DB1105_2_1 3107
#define DB1105_1_1 3108
#define DB1105_1_2 3109
#define DB1105_1_2_5 3110
#define DB1105_1_4 3111
#define DB1105_1_5 3112
#define DB1105_1_10 3113
#define DB1105_1_20 3114
#define DB1105_1_50 3115
#define DB1105_1_100 3116
#define DB1105_OK 2500

// DB1110, "Fenster, Lupe": the view, ten magnifier steps and five kept
// views, one after the other.
#define DB1110_ANSICHT 3000
#define DB1110_OK 2500
#define DB1110_LUPE_0 2510
#define DB1110_LUPE_1 2511
#define DB1110_LUPE_2 2512
#define DB1110_LUPE_3 2513
#define DB1110_LUPE_4 2514
#define DB1110_LUPE_5 2515
#define DB1110_LUPE_6 2516
#define DB1110_LUPE_7 2517
#define DB1110_LUPE_8 2518
#define DB1110_LUPE_9 2519
#define DB1110_L1 2521
#define DB1110_L2 2522
#define DB1110_L3 2523
#define DB1110_L4 2524
#define DB1110_L5 2525
#define DB1110_AUS 2530
#define DB1110_MITTE 2531
#define DB1110_PLUS 2540
#define DB1110_MINUS 2541

// DB1111, "Anzeige": the switches, then how texts and the draft are shown
// (three each, one after the other).
#define DB1111_VARIABLENMARKEN 3000
#define DB1111_LEERE_PLATZHALTER 3001
#define DB1111_ARTIKELVERWEISE 3002
#define DB1111_CURSORBILD 3003
#define DB1111_QUERBEZUEGE 3004
#define DB1111_UNTERBRECHUNGEN 3005
#define DB1111_HINTERGRUND 3006
#define DB1111_TEXTE_AUS 3100
#define DB1111_TEXTE_RAHMEN 3101
#define DB1111_TEXTE_NORMAL 3102
#define DB1111_STANDARDTEXTBLOECKE 3110
#define DB1111_ENTWURF_AUS 3120
#define DB1111_ENTWURF_RAHMEN 3121
#define DB1111_ENTWURF_WIE_TEXTE 3122
#define DB1111_OK 2500

// DB1112, "Tasten".
#define DB1112_LISTE 3000
#define DB1112_AUSFUEHREN 2500
#define DB1112_SCHLIESSEN 2501
