// Control ids of the import dialogs DXFImport, HPGLImport and TXTImport,
// which share their fields (the text import has no placement, only HPGL
// has the plot window, only DXF structure and object): the one place their
// script (impdlg.rc) and their code (project/impdlg.cpp) take them from.
// Rows of fields are named by their first field, the others counted from
// it in steps of 1. Labels the code never reaches keep their numbers in
// the script. Only #define lines and comments: the resource parser reads
// this file too.

// The source whole, its folder and its file name.
#define IMD_QUELLE 3300
#define IMD_QUELLE_ORDNER 3301
#define IMD_QUELLE_DATEI 3302

// The drawing made: its name and extension, index, short texts 1 to 5,
// structure and object, the format (a group of two radio buttons: A3 to
// A0, A4).
#define IMD_STAMM 3200
#define IMD_ENDUNG 3210
#define IMD_INDEX 3250
#define IMD_KURZ_1 3220
#define IMD_BAUWERK 3090
#define IMD_OBJEKT 3091
#define IMD_FORMAT 3240

// The placement: rotation, scale in percent, shift in x and y; the HPGL
// plot window's four values.
#define IMD_DREHUNG 3000
#define IMD_MASS 3030
#define IMD_X 3010
#define IMD_Y 3020
#define IMD_FENSTER_1 3100
#define IMD_FENSTER_2 3110
#define IMD_FENSTER_3 3120
#define IMD_FENSTER_4 3130

// Start, Abbrechen, and the settings of the DXF and of the HPGL import.
#define IMD_STARTEN 2500
#define IMD_ABBRECHEN 2501
#define IMD_DXF_EINSTELLEN 2502
#define IMD_HPGL_EINSTELLEN 2503
