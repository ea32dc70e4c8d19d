// Control ids of the master-data dialogs of stammdat.rc: the PLC
// information list SPSINFOLISTE and its single record SPSINFOEINZ, and the
// language names SPRACHEN: the one place their script and their code
// (lists/spsinfodlg.cpp, lists/stammdat.cpp) take them from. Saving,
// discarding and closing are the buttons every list and single-record
// dialog shares (listdlg_ids.h), as are the list menu's row commands.
// Labels the code never reaches keep their numbers in the script. Only
// #define lines and comments: the resource parser reads this file too.

// SPSINFOLISTE: the file, the list with its header strip, scroll bar and
// cell editor, save, discard, the settings of the PLC data.
#define SPL_DATEI 3000
#define SPL_LISTE 4700
#define SPL_ROLLBALKEN 4701
#define SPL_ZELLE 4702
#define SPL_KOPF 4703
#define SPL_SPEICHERN 2500
#define SPL_VERWERFEN 2501
#define SPL_EINSTELLEN 2520

// SPSINFOEINZ: the address and text n (SPE_TEXT_1 + n - 1, n = 1..10),
// save, discard, close after saving.
#define SPE_ADRESSE 3000
#define SPE_TEXT_1 3010
#define SPE_TEXT_10 3019
#define SPE_SPEICHERN 2500
#define SPE_VERWERFEN 2501
#define SPE_SCHLIESSEN 2502

// SPRACHEN: the name of language n (SPR_NAME_0 + 10 * n, n = 0..9; the
// standard language's only shown), save, discard.
#define SPR_NAME_0 3000
#define SPR_NAME_9 3090
#define SPR_SPEICHERN 2500
#define SPR_VERWERFEN 2501
