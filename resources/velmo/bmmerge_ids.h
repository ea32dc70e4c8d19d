// Control ids of the whole-database tools: merging two items BMMERGE,
// checking the items BMPRUEFEN and freezing their identifiers EINFRIEREN:
// the one place their script (bmmerge.rc) and their code
// (lists/bmmergedlg.cpp) take them from. Labels the code never reaches
// keep their numbers in the script. Only #define lines and comments: the
// resource parser reads this file too.

// BMMERGE: the type filter (a group of eight radio buttons: all, then the
// seven types as in the equipment page), the text filter, the item kept and
// the item merged into it, merge and Abbrechen.
#define MZ_TYP_ALLE 3120
#define MZ_TYP_KNX 3127
#define MZ_FILTER 3150
#define MZ_ERHALTEN 3100
#define MZ_VERSCHMOLZEN 3200
#define MZ_VERSCHMELZEN 2500
#define MZ_ABBRECHEN 2501

// BMPRUEFEN: the counts of main components, sub-components, doubled and
// missing main components, components no longer placed and doubled
// identifiers; deleting the doubled and missing ones, the log; without a
// control: the check run once the dialog stands.
#define PZ_HAUPTBAUTEILE 3000
#define PZ_UNTERBAUTEILE 3010
#define PZ_DOPPELT 3020
#define PZ_FEHLEND 3030
#define PZ_NICHT_PLATZIERT 3040
#define PZ_DOPPELTE_KENNUNGEN 3050
#define PZ_LOESCHEN 2500
#define PZ_PROTOKOLL 2501
#define PZ_PRUEFEN 2510

// EINFRIEREN: the count of main components and of those frozen; freeze,
// release and refresh the identifiers.
#define EZ_HAUPTBAUTEILE 3000
#define EZ_EINGEFROREN 3010
#define EZ_EINFRIEREN 2500
#define EZ_FREIGEBEN 2501
#define EZ_AUFFRISCHEN 2502
