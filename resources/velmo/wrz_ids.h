// Control ids of the project folder tree PVWVERZEICHNIS, its context menus
// and its second dialogs (rename PVWVERZREN, copy PVWVERZCOPY and move
// PVWVERZMOVE, a file taken over under a new name PVWNZDUEBER or renamed
// PVWNZDUBENENN): the one place their script (wrz.rc) and their code
// (project/wrzdlg.cpp) take them from. The new folder PVWVERZNEU takes the
// names of PVWVERZANLEGEN (projneu_ids.h). Labels the code never reaches
// keep their numbers in the script. Only #define lines and comments: the
// resource parser reads this file too.

// Every dialog of the tree: Abbrechen.
#define WD_ABBRECHEN 2501

// The tree: search text and search, filter, the list display with its
// scroll bar, open the folder chosen, add a base folder, open another
// folder alone, read again.
#define WD_SUCHTEXT 3110
#define WD_SUCHEN 2505
#define WD_FILTER 3120
#define WD_LISTE 3000
#define WD_ROLLBALKEN 3001
#define WD_EINSTELLEN 2540
#define WD_BASIS_DAZU 2510
#define WD_ANDERER_ORDNER 2513
#define WD_AKTUALISIEREN 2512

// The context menus of a base folder, a folder, a drawing and another file
// (PVWVERZWRZ_RM, PVWVERZDIR_RM, PVWVERZZEI_RM, PVWVERZDAT_RM,
// PVWVERZNOT_RM); opening the folder is WD_EINSTELLEN.
#define WD_ORDNER_NEU 2530
#define WD_BASIS_WEG 2511
#define WD_ORDNER_UMBENENNEN 2531
#define WD_ORDNER_LOESCHEN 2532
#define WD_ORDNER_KOPIEREN 2533
#define WD_ORDNER_VERSCHIEBEN 2534
#define WD_VERSCHMELZEN 2541
#define WD_UEBERNEHMEN 2550
#define WD_UEBERNEHMEN_ALS 2551
#define WD_DATEI_UMBENENNEN 2552
#define WD_DATEIEN_LOESCHEN 2553
#define WD_NICHT_UEBERNEHMBAR 2559

// Commands without a control, posted so that a box or a second dialog is
// gone first: the tree built at the start (busy cursor, the current folder
// chosen), read again after a folder changed, its rows shown again with
// the cursor on the entry in lParam, the current project changed, the
// filter typed, the entry in lParam (0: the cursor's) opened or closed.
#define WD_AUFBAUEN 2500
#define WD_NEU_LESEN 2514
#define WD_EINTRAG_ZEIGEN 2515
#define WD_AKTUELL_NEU 2516
#define WD_FILTERN 2517
#define WD_AUFKLAPPEN 2520
#define WD_ZUKLAPPEN 2521

// PVWVERZREN: the folder above, the old name, the new name, rename.
#define WDR_BASIS 3000
#define WDR_ALT 3010
#define WDR_NEU 3020
#define WDR_UMBENENNEN 2500

// PVWVERZCOPY and PVWVERZMOVE: source, target and its choice, copy (the
// copy's button) or move (the move's button).
#define WDK_QUELLE 3010
#define WDK_ZIEL 3020
#define WDK_ZIEL_WAEHLEN 2520
#define WDK_KOPIEREN 2510
#define WDK_VERSCHIEBEN 2511

// PVWNZDUEBER and PVWNZDUBENENN: the file's folder and name, the folder it
// goes to (taking over only), the new name, take over or rename.
#define WDD_ORDNER 3010
#define WDD_DATEI 3011
#define WDD_NACH 3020
#define WDD_NAME 3021
#define WDD_UEBERNEHMEN 2511
#define WDD_UMBENENNEN 2512
