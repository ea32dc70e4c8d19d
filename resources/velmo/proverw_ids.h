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

// Commands without a control, posted to the page: the row in lParam
// chosen. Shown and raised, and the list display rebuilt, are every page's
// SEITE_AKTIVIERT and SEITE_NEU (winlib/seitendienst.h).
#define PVW_ZEILE_WAEHLEN 2591
