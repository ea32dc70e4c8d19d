// Control ids of the check-list dialogs of chkdlg.rc: the list CHKListen
// and the option texts by language CHKListenSPR: the one place their script
// and their code (project/chkdlg.cpp) take them from. The menus' row and
// section commands are the record lists' (listdlg_ids.h). Labels the code
// never reaches keep their numbers in the script. Only #define lines and
// comments: the resource parser reads this file too.

// CHKListen: the file or title line; the section list (always
// ELSSEITENLISTE, controls/elseite.h) and the item list, each with its
// header strip, scroll bar and cell editor; the choice list of an item
// with options.
#define CKL_TITEL 3000
#define CKL_SEITEN 4600
#define CKL_SEITEN_ROLLBALKEN 4601
#define CKL_SEITEN_ZELLE 4602
#define CKL_SEITEN_KOPF 4603
#define CKL_LISTE 4700
#define CKL_ROLLBALKEN 4701
#define CKL_ZELLE 4702
#define CKL_KOPF 4703
#define CKL_WAHL 4709
// Close after saving, save, discard, the entries' values copied and
// pasted, the spell check.
#define CKL_SCHLIESSEN 3010
#define CKL_SPEICHERN 2500
#define CKL_VERWERFEN 2501
#define CKL_KOPIEREN 2520
#define CKL_EINFUEGEN 2521
#define CKL_RECHTSCHREIBUNG 2990
// Without a control: the save once the spell check let it go, the spell
// check of every field (a cell closed with unknown words), a code's
// option texts saved by CHKListenSPR.
#define CKL_GEPRUEFT_SPEICHERN 2509
#define CKL_PRUEFEN 2510
#define CKL_SPRACHEN_GESPEICHERT 2515
// The menus of an item row: its type (text, check, choice: the type is
// the distance from CKL_TYP_TEXT), its code copied as a variable, its
// option texts by language.
#define CKL_TYP_TEXT 2570
#define CKL_TYP_CHECK 2571
#define CKL_TYP_AUSWAHL 2572
#define CKL_CODE_KOPIEREN 2575
#define CKL_FREMDSPRACHEN 2579

// CHKListenSPR: the code, the options (language 0) and the options of
// language n (CKS_WERTE + 10 * n, n = 1..9), save, discard, all copied and
// pasted.
#define CKS_CODE 3100
#define CKS_WERTE 3000
#define CKS_SPRACHE_1 3010
#define CKS_SPRACHE_9 3090
#define CKS_SPEICHERN 2500
#define CKS_VERWERFEN 2501
#define CKS_KOPIEREN 2520
#define CKS_EINFUEGEN 2521
