// Control ids of the project title PTITEL, the subtitles UTITEL and the
// subtitle merge UTitelImp, and of their menus TXTINSFUNK and UTITELAKTION:
// the one place their script (titeldlg.rc) and their code
// (project/titeldlg.cpp) take them from. Rows of fields are named by their
// first field and counted in steps of 10, each with its label one above;
// the script keeps the numbers of the rows between. Labels the code never
// reaches keep their numbers in the script. Only #define lines and
// comments: the resource parser reads this file too.

// Both title dialogs: save, discard, copy, paste with its menu, the spell
// check's button (the spell check reacts to this number in every dialog);
// without a control: the save once the spell check is done.
#define TD_SPEICHERN 2500
#define TD_VERWERFEN 2501
#define TD_KOPIEREN 2520
#define TD_EINFUEGEN 2521
#define TD_RECHTSCHREIBUNG 2990
#define TD_GEPRUEFT 2509
// The paste menu TXTINSFUNK: only into empty fields, non-empty copied texts
// over the fields, everything (empty copied texts empty the fields).
#define TD_ERGAENZEN 2522
#define TD_UEBERSCHREIBEN 2523
#define TD_UEBERSCHREIBEN_LOESCHEN 2524

// PTITEL: title, plant and location; line n (PT_ZEILE_0 + 10 * n,
// n = 0..59, its label PT_ZEILE_LABEL_0 + 10 * n); the release file, the
// lock file and the lock file's lines.
#define PT_TITEL 3000
#define PT_ANLAGE 3010
#define PT_ORT 3020
#define PT_ZEILE_0 3100
#define PT_ZEILE_LABEL_0 3101
#define PT_FREIGABE 3030
#define PT_SPERRE 3031
#define PT_SPERRZEILEN 3032

// UTITEL: the starting page (the entry's key), title, plant, location,
// structure and object; line n (UT_ZEILE_0 + 10 * n, n = 0..19, its label
// UT_ZEILE_LABEL_0 + 10 * n); the list of all entries; new, delete and the
// menu of further actions UTITELAKTION with copying all the entries and
// pasting them.
#define UT_KENN 3000
#define UT_TITEL 3100
#define UT_ANLAGE 3110
#define UT_ORT 3120
#define UT_BAUWERK 3130
#define UT_OBJEKT 3131
#define UT_ZEILE_0 3200
#define UT_ZEILE_LABEL_0 3201
#define UT_LISTE 3900
#define UT_ANLEGEN 2510
#define UT_LOESCHEN 2511
#define UT_AKTIONEN 2529
#define UT_ALLE_KOPIEREN 2525
#define UT_ALLE_EINFUEGEN 2526

// UTitelImp: which entries (texts only, new ones too) and how their texts
// are taken (not, only into empty fields, over the fields, over and
// emptying), each a group of radio buttons counted from its first; import
// and cancel.
#define UI_NUR_TEXTE 3000
#define UI_AUCH_NEUE 3001
#define UI_NICHT 3010
#define UI_ERGAENZEN 3011
#define UI_UEBERSCHREIBEN 3012
#define UI_UEBERSCHREIBEN_LOESCHEN 3013
#define UI_IMPORTIEREN 2500
#define UI_ABBRECHEN 2501
