// Control ids of the evaluation page (AUSWERTNEU, AUSWERTALT) and of the
// dialogs AUSWERTALLE, AUSWERTOPT and AUSWERTEN: the one place both their
// script (auswert.rc) and their code (lists/auswertseite.cpp,
// lists/auswertdlg.cpp) take them from. Only #define lines and comments:
// the resource parser reads this file too.

// The page, both layouts: the list with its header strip and scroll bar,
// the choice of the evaluation shown.
#define AWSLISTE 3000
#define AWSLISTE_ROLLBALKEN 3001
#define AWSKOPF 3003
#define AWSKOMBO 3100
#define AWSKOMBO_TEXT 3101
// The page's menu AUSWERTUNG_RM: the marked rows copied or saved as CSV,
// the whole evaluation copied or saved as CSV, the copy options.
#define AWS_MARKIERTE_KOPIEREN 2552
#define AWS_MARKIERTE_CSV 2553
#define AWS_KOPIEREN 2556
#define AWS_CSV 2557
#define AWS_OPTIONEN 2554
// Commands without a control, posted to the page: the shown evaluation
// run, Alle Listen aktualisieren opened, the evaluation's settings, its
// definition opened (the main menu's 1521, 1523, 1522, 1520 become these),
// the lists chosen in AUSWERTALLE run, the evaluation remembered by its
// title chosen, the shown one read again, a report left by a dialog that
// closed first. The page's raise and its reading all again are every
// page's SEITE_AKTIVIERT and SEITE_NEU (winlib/seitendienst.h; the
// definition dialog takes SEITE_NEU too: its entry read again).
#define AWS_AUSWERTEN 2510
#define AWS_ALLE 2511
#define AWS_EINSTELLUNGEN 2512
#define AWS_DEFINITION 2520
#define AWS_ALLE_LAUFEN 2521
#define AWS_GEMERKT_WAEHLEN 2591
#define AWS_EINTRAG_ZEIGEN 2592
#define AWS_MELDUNG_DANACH 2593

// AUSWERTALLE, "Alle Listen aktualisieren".
#define AWALLE_TEXT 3000
#define AWALLE_NUR_MARKIERTE 3330
#define AWALLE_LISTE 3900
#define AWALLE_STARTEN 2500
#define AWALLE_ABBRECHEN 2501

// AUSWERTOPT, "Kopieroptionen": quotes and tabs for the clipboard and the CSV file.
#define AWOPT_CLIP_ANFZ 3000
#define AWOPT_CLIP_TAB 3001
#define AWOPT_CSV_ANFZ 3010
#define AWOPT_CSV_TAB 3011
#define AWOPT_SPEICHERN 2500
#define AWOPT_ABBRECHEN 2501

// AUSWERTEN, the definition of one evaluation.
#define AWDEF_LISTE 3900
#define AWDEF_RESULTAT 3100
#define AWDEF_RESULTAT_WAEHLEN 2510
#define AWDEF_TEXTDATEI 3110
#define AWDEF_TEXTDATEI_WAEHLEN 2511
// How the text file is used: three radio buttons in a row.
#define AWDEF_TEXTDATEI_NICHT 3120
#define AWDEF_TEXTDATEI_NUR 3121
#define AWDEF_TEXTDATEI_SONST_EIGENE 3122
// Identifiers taken (five fields) and left out (three), 10 apart.
#define AWDEF_KENNUNGEN_TEXT 3009
#define AWDEF_KENNUNG1 3000
#define AWDEF_KENNUNG2 3010
#define AWDEF_KENNUNG3 3020
#define AWDEF_KENNUNG4 3030
#define AWDEF_KENNUNG5 3040
#define AWDEF_AUSSER_TEXT 3051
#define AWDEF_AUSSER1 3050
#define AWDEF_AUSSER2 3060
#define AWDEF_AUSSER3 3070
// The kinds of component taken, one after the other.
#define AWDEF_ART_STANDARD 3310
#define AWDEF_ART_POTENTIAL 3311
#define AWDEF_ART_KLEMMEN 3312
#define AWDEF_ART_SPS 3313
#define AWDEF_ART_KABEL 3314
#define AWDEF_ART_KNX 3315
#define AWDEF_SORTIERUNG_TEXT 3309
#define AWDEF_SORTIERUNG1 3300
#define AWDEF_SORTIERUNG2 3301
#define AWDEF_ORDNUNG 3302
#define AWDEF_BAUWERK_TEXT 3401
#define AWDEF_BAUWERK 3400
#define AWDEF_OBJEKT_TEXT 3411
#define AWDEF_OBJEKT 3410
// External attributes: all, without external, only external.
#define AWDEF_EXTERN_ALLE 3420
#define AWDEF_EXTERN_OHNE 3421
#define AWDEF_EXTERN_NUR 3422
#define AWDEF_NUR_MARKIERTE 3330
#define AWDEF_FELDBEZEICHNUNGEN 3360
// On one page, or (part lists) only sub components: the text says which.
#define AWDEF_EINE_SEITE 3320
#define AWDEF_AUFLOESEN 3340
#define AWDEF_ZUSAMMENFASSEN 3350
#define AWDEF_BAUTEIL_TEXT 3209
#define AWDEF_BAUTEIL 3200
#define AWDEF_FORMAT_TEXT 3229
#define AWDEF_FORMAT_A3 3220
#define AWDEF_FORMAT_A4 3221
#define AWDEF_SCHLIESSEN 2509
#define AWDEF_STARTEN 2500
#define AWDEF_EINSTELLEN 2501
#define AWDEF_ABBRECHEN 2502
