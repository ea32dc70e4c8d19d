// Control ids of the project manager page PROVERW: the one place its
// script (proverw.rc) and its code (project/proverw.cpp,
// project/proverwbef.cpp, through project/proverw.h) take them from.
// Labels the code never reaches keep their numbers in the script. Only
// #define lines and comments: the resource parser reads this file too.

// The drawing list (a list display) with its scroll bar, the sort order
// with its label.
#define PVWLISTE 3000
#define PVWROLLEN 3001
#define PVWSORT 3100
#define PVWSORTTEXT 3101

// Commands without a control, posted to the page: shown and raised, the
// list display rebuilt, the row in lParam chosen.
#define PVW_ZEIGEN 2580
#define PVW_LISTE_NEU 2590
#define PVW_ZEILE_WAEHLEN 2591
