// Control ids of the marking, exchange, recording, macro, rotation and
// line-up dialogs DB1230, DB1231, DB1300, DB1310, DB1311, DB1321 and
// DB1322: the one place both their script (markier.rc) and their code
// (editdlg/markier.cpp, the controls table of editdlg/steuer.cpp) take them
// from. Only #define lines and comments: the resource parser reads this
// file too.

// DB1230, "Element markieren".
#define DB1230_BEFEHLSTEXT 3000
#define DB1230_LISTE 3100
#define DB1230_SCHLIESSEN 2500

// DB1231, "Tauschen": seven rows of old value, new value and a switch,
// 10 apart (text, width, height, direction, line type, pen, component).
#define DB1231_TEXT_ALT 3000
#define DB1231_TEXT_NEU 3001
#define DB1231_TEXT_AN 3002
#define DB1231_BREITE_ALT 3010
#define DB1231_BREITE_NEU 3011
#define DB1231_BREITE_AN 3012
#define DB1231_HOEHE_ALT 3020
#define DB1231_HOEHE_NEU 3021
#define DB1231_HOEHE_AN 3022
#define DB1231_RICHTUNG_ALT 3030
#define DB1231_RICHTUNG_NEU 3031
#define DB1231_RICHTUNG_AN 3032
#define DB1231_LINIENART_ALT 3040
#define DB1231_LINIENART_NEU 3041
#define DB1231_LINIENART_AN 3042
#define DB1231_STIFT_ALT 3050
#define DB1231_STIFT_NEU 3051
#define DB1231_STIFT_AN 3052
#define DB1231_BAUTEIL_ALT 3060
#define DB1231_BAUTEIL_NEU 3061
#define DB1231_BAUTEIL_AN 3062
#define DB1231_ZEILENABSTAND 10
#define DB1231_TAUSCHEN 2500
#define DB1231_SCHLIESSEN 2501

// DB1300, "Bauteil speichern" (recording a component).
#define DB1300_NAME 3000
#define DB1300_AUFNAHME 3010
#define DB1300_START 2500
#define DB1300_ENDE 2501
#define DB1300_VERWERFEN 2502

// DB1310, "Makro speichern": saved at once or recorded.
#define DB1310_NAME 3000
#define DB1310_AUFNAHME 3010
#define DB1310_DIREKT 3020
#define DB1310_AUFZEICHNEN 3021
#define DB1310_START 2500
#define DB1310_OK 2501
#define DB1310_VERWERFEN 2502

// DB1311, "Makro abspielen".
#define DB1311_LISTE 3020
#define DB1311_PARALLELE_BEHALTEN 3100
#define DB1311_ABSPIELEN 2500
#define DB1311_SCHLIESSEN 2501
#define DB1311_ZEIGEN 2510

// DB1321, "Drehen": 0, 90, 180, 270 degrees or free, one after the other.
#define DB1321_BILD 3015
#define DB1321_0 3010
#define DB1321_90 3011
#define DB1321_180 3012
#define DB1321_270 3013
#define DB1321_FREI 3014
#define DB1321_WINKEL 3016
#define DB1321_GRAD 3017
#define DB1321_DREHEN 2500
#define DB1321_SCHLIESSEN 2501

// DB1322, "Anreihen": count and distance in x and in y.
#define DB1322_ANZAHL_X 3000
#define DB1322_ABSTAND_X 3001
#define DB1322_ANZAHL_Y 3010
#define DB1322_ABSTAND_Y 3011
#define DB1322_ANREIHEN 2500
#define DB1322_SCHLIESSEN 2501
