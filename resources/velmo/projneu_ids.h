// Control ids of the new project folder PVWVERZANLEGEN, which the folder
// tree's PVWVERZNEU (wrz.rc) repeats with the same controls, and of the
// project backup PVWPROSICHERN: the one place their scripts (projneu.rc,
// wrz.rc) and their code (project/projneu.cpp, project/wrzdlg.cpp) take
// them from. Labels the code never reaches keep their numbers in the
// script. Only #define lines and comments: the resource parser reads this
// file too.

// The new folder: the base folder and its choice, the new folder's name,
// title, plant and location, the template and its choice, create and
// Abbrechen.
#define PN_BASIS 3000
#define PN_BASIS_WAEHLEN 2510
#define PN_NAME 3010
#define PN_TITEL 3020
#define PN_ANLAGE 3021
#define PN_ORT 3022
#define PN_VORLAGE 3100
#define PN_VORLAGE_WAEHLEN 2511
#define PN_ANLEGEN 2500
#define PN_ABBRECHEN 2501

// The backup: the project folder, the backup folder's name and its choice,
// the box that allows overwriting a folder already there (shown only
// then), create and Abbrechen.
#define PNS_PROJEKT 3000
#define PNS_NAME 3010
#define PNS_WAEHLEN 2510
#define PNS_UEBERSCHREIBEN 3020
#define PNS_ANLEGEN 2500
#define PNS_ABBRECHEN 2501
