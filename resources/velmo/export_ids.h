// Control ids of the batch export Export: the one place its script
// (export.rc) and its code (project/export.cpp) take them from. Labels the
// code never reaches keep their numbers in the script. Only #define lines
// and comments: the resource parser reads this file too.

// The number of marked drawings, the format and its settings, the file
// name and its choice, the target folder and its choice, the box that opens
// the file made, the box that makes "Inhalt.html" and the note under them,
// start and cancel.
#define EX_ANZAHL 3000
#define EX_ART 3030
#define EX_EINSTELLEN 2502
#define EX_NAME 3020
#define EX_NAME_WAEHLEN 2520
#define EX_ORDNER 3010
#define EX_ORDNER_WAEHLEN 2510
#define EX_OEFFNEN 3052
#define EX_HTML 3050
#define EX_HINWEIS 3051
#define EX_STARTEN 2500
#define EX_ABBRECHEN 2501
