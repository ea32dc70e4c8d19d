// Control ids of the spell-check dialog RSCHREIB: the one place both its
// script (spell.rc) and its code (project/rschreib.cpp) take them from.
// Only #define lines and comments: the resource parser reads this file too.
#define RSCHREIB_FELD 3000
#define RSCHREIB_ERSATZ 3010
#define RSCHREIB_UNBEKANNT 3020
#define RSCHREIB_VORSCHLAEGE 3100
#define RSCHREIB_ERSETZEN 2500
#define RSCHREIB_ABBRECHEN 2501
#define RSCHREIB_NAECHSTER 2502
#define RSCHREIB_VORHERIGER 2503
#define RSCHREIB_IGNORIEREN 2510
#define RSCHREIB_LERNEN 2511
