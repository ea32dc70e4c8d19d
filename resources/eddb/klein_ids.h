// Control ids of the small editor dialogs DB1345, DB1312 and DB1006: the
// one place both their script (klein.rc) and their code
// (editdlg/kleindlg.cpp) take them from. Only #define lines and comments:
// the resource parser reads this file too.

// The buttons of all three.
#define KD_OK 2500
#define KD_ABBRECHEN 2501

// DB1345, start points of parallel lines; the two directions follow each other.
#define DB1345_ANZAHL 3000
#define DB1345_RICHTUNG_X 3010
#define DB1345_RICHTUNG_Y 3011
#define DB1345_ABSTAND 3020

// DB1312, macro input values: five rows of a label and its field, 10 apart.
#define DB1312_MAKRO 3000
#define DB1312_TEXT 3010
#define DB1312_WERT1_TEXT 3100
#define DB1312_WERT1 3101
#define DB1312_WERT2_TEXT 3110
#define DB1312_WERT2 3111
#define DB1312_WERT3_TEXT 3120
#define DB1312_WERT3 3121
#define DB1312_WERT4_TEXT 3130
#define DB1312_WERT4 3131
#define DB1312_WERT5_TEXT 3140
#define DB1312_WERT5 3141
#define DB1312_ZEILENABSTAND 10

// DB1006, export; the five resolutions follow each other.
#define DB1006_DATEI 3000
#define DB1006_WAEHLEN 2502
#define DB1006_ART 3010
#define DB1006_NUR_MARKIERTE 3100
#define DB1006_ZWISCHENABLAGE 3110
#define DB1006_AUFLOESUNG_75 3020
#define DB1006_AUFLOESUNG_150 3021
#define DB1006_AUFLOESUNG_300 3022
#define DB1006_AUFLOESUNG_600 3023
#define DB1006_AUFLOESUNG_1200 3024
#define DB1006_RAND 3030
