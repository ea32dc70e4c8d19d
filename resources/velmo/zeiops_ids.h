// Control ids of the drawing operations' dialogs: new drawing ZeiAnlegen,
// properties ZeiEigen, renumbering ZeiUmnr, deleting ZeiLoesch, index and
// date ZeiIdxset, short texts ZeiTxtset and removing the scale ZeiMstEntf:
// the one place their script (zeiops.rc) and their code
// (project/zeiopsdlg.cpp) take them from. Rows of fields are named by their
// first field, the others counted from it in steps of 1. Labels the code
// never reaches keep their numbers in the script. Only #define lines and
// comments: the resource parser reads this file too.

// Every dialog: its run button (Anlegen, Speichern, Start, Löschen, Setzen,
// Starten; Enter's), Abbrechen; the spell check's button (the spell check
// reacts to this number in every dialog) and, without a control, the run
// once the spell check is done; the number of marked drawings the last
// four work on.
#define ZD_AUSFUEHREN 2500
#define ZD_ABBRECHEN 2501
#define ZD_RECHTSCHREIBUNG 2990
#define ZD_GEPRUEFT 2509
#define ZD_ANZAHL 3000

// ZeiAnlegen: name, field, page, index, short texts 1 to 5, structure,
// object, the format (a group of two radio buttons: A4 landscape or A3 to
// A0, A4 portrait), the template and its choice; without a control: the
// first empty field focused once the dialog stands.
#define ZDN_NAME 3000
#define ZDN_FELD 3011
#define ZDN_SEITE 3010
#define ZDN_INDEX 3050
#define ZDN_KURZ_1 3020
#define ZDN_BAUWERK 3090
#define ZDN_OBJEKT 3091
#define ZDN_FORMAT 3040
#define ZDN_VORLAGE 3030
#define ZDN_VORLAGE_WAEHLEN 2502
#define ZDN_FOKUS 2600

// ZeiEigen: name, page, field, short texts 1 to 5, structure, object, the
// format (as in ZeiAnlegen), index, version, copy and paste of the texts;
// without a control: the index focused once the dialog stands.
#define ZDE_NAME 3000
#define ZDE_SEITE 3001
#define ZDE_FELD 3002
#define ZDE_KURZ_1 3010
#define ZDE_BAUWERK 3090
#define ZDE_OBJEKT 3091
#define ZDE_FORMAT 3020
#define ZDE_INDEX 3030
#define ZDE_VERSION 3040
#define ZDE_KOPIEREN 2520
#define ZDE_EINFUEGEN 2521
#define ZDE_FOKUS 2502

// ZeiUmnr: the first and last drawing, the new name, page and field;
// without a control: the new page focused once the dialog stands.
#define ZDU_VON 3010
#define ZDU_BIS 3020
#define ZDU_NAME 3000
#define ZDU_SEITE 3030
#define ZDU_FELD 3031
#define ZDU_FOKUS 2510

// ZeiLoesch: the names of the drawings deleted.
#define ZDL_NAMEN 3001

// ZeiIdxset: the new index, date and time.
#define ZDI_INDEX 3010
#define ZDI_DATUM 3020
#define ZDI_ZEIT 3030

// ZeiTxtset: short texts 1 to 5 and the box that sets each, structure and
// object and their boxes, how the texts are taken (a group of four radio
// buttons: not, only into empty texts, over the texts, over and emptying).
#define ZDT_KURZ_1 3010
#define ZDT_KURZ_HAKEN_1 3020
#define ZDT_BAUWERK 3090
#define ZDT_OBJEKT 3091
#define ZDT_BAUWERK_HAKEN 3030
#define ZDT_OBJEKT_HAKEN 3031
#define ZDT_ART 3120

// ZeiMstEntf: components dissolved too.
#define ZDM_AUFLOESEN 3010
