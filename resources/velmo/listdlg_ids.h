// Commands and buttons every record list of the master data and every
// single-record dialog of one share (lists/listdlg.h, lists/einzseite.h):
// the one place their scripts and their code take them from. A dialog's
// own header may name the same buttons again under its own prefix. Only
// #define lines and comments: the resource parser reads this file too.

// A record list: save and close, discard and close, the single record of
// the current row, and without a control: a single record was saved.
#define LSD_SPEICHERN 2500
#define LSD_VERWERFEN 2501
#define LSD_EINZELN 2510
#define LSD_EINZELN_GESPEICHERT 2511
// The row commands of the lists' menus, carried out by the list control
// (controls/elzeile.h): new, delete, copy, cut, paste, new below, and the
// rest of the range up to LSD_SATZ_LETZTER.
#define LSD_SATZ_NEU 2550
#define LSD_SATZ_LOESCHEN 2551
#define LSD_SATZ_KOPIEREN 2552
#define LSD_SATZ_AUSSCHNEIDEN 2553
#define LSD_SATZ_EINFUEGEN 2554
#define LSD_SATZ_NEU_DARUNTER 2555
#define LSD_SATZ_LETZTER 2559
// Sent by the program's end: a changed list asks with Abbrechen, which keeps the program running.
#define LSD_ENDE_FRAGEN 2560
// The section commands of a sectioned table (controls/elseite.h; the check
// list, Ersatzbauteile, Bauteilfenster): a new section above, delete it, a
// new one below, a new one below with its name opened for typing, rename.
// A sectioned table is no record list, so LSD_ENDE_FRAGEN never reaches one.
#define LSD_ABSCHNITT_NEU 2560
#define LSD_ABSCHNITT_LOESCHEN 2561
#define LSD_ABSCHNITT_NEU_DARUNTER 2562
#define LSD_ABSCHNITT_NEU_BENENNEN 2563
#define LSD_ABSCHNITT_UMBENENNEN 2564

// A single-record dialog: save ("Übernehmen"), discard and close, close
// after saving, and without a control: show the row in lParam.
#define EINZ_SPEICHERN 2500
#define EINZ_VERWERFEN 2501
#define EINZ_SCHLIESSEN_NACH 2502
#define EINZ_ZEILE 2512
