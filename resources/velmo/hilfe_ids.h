// Control ids of the dialogs of hilfe.rc: the one place both the script
// and the code (project/hilfe.cpp, project/hbview.cpp) take them from.
// Only #define lines and comments: the resource parser reads this file too.

// ZvCopy, the program's information.
#define INFO_LOGO 4000
#define INFO_VERSION 3000
#define INFO_JAHRE 3001
#define INFO_HERSTELLER 3010
#define INFO_HERSTELLER_TEXT 3011
#define INFO_HERSTELLER_ORT 3012
#define INFO_PARTNER 3020
#define INFO_PARTNER_TEXT 3021
#define INFO_PARTNER_ORT 3022
#define INFO_SCHLIESSEN 2500

// LayerShow, the layers shown.
#define LAYERSHOW_LISTE 3000

// PDFHilfe, the manual viewer.
#define HBV_TITEL 5000
#define HBV_ZURUECK 2520
#define HBV_WEITER 2521
#define HBV_SEITE 3011
#define HBV_HANDBUCHSEITE 3010
#define HBV_HANDBUCH 2510
#define HBV_BAUTEILE 2511
#define HBV_BEREICH 3910
#define HBV_ROLLEN 3920
// Commands without a control, posted by the viewer itself: the scrolled
// page drawn again, the page buttons set after a page is drawn; and a
// larger and a smaller zoom, which nothing posts today.
#define HBV_GESCROLLT 2522
#define HBV_KNOEPFE_NEU 2525
#define HBV_GROESSER 2530
#define HBV_KLEINER 2531
