// Control ids of the main window's dialogs in anw.rc: the function bar
// FUNKWAHL, the choice of the defaults set VorListeGB and the settings page
// VorEditGB: the one place their script and their code (frame/funkwahl.cpp,
// frame/vgbdlg.cpp, frame/modstart.cpp) take them from. Labels the code
// never reaches keep their numbers in the script. Only #define lines and
// comments: the resource parser reads this file too.

// FUNKWAHL: the list display of the modes and its scroll bar. Commands
// without a control, posted by the bar itself: the rows built again with
// the remembered row chosen, the first row chosen, the rows built again
// after one went, the row in lParam chosen, the chosen row marked again;
// and the project list and the recent projects, which the bar passes to
// the main window as its menu commands 1500 and 1502.
#define FUNKLISTE 3000
#define FUNK_ROLLBALKEN 3001
#define FUNK_AUFBAUEN 2510
#define FUNK_ERSTE 2511
#define FUNK_ENTFERNT 2512
#define FUNK_WAEHLEN 2513
#define FUNK_WIEDERHERSTELLEN 2514
#define FUNK_PROJEKTLISTE 2500
#define FUNK_LETZTE_PROJEKTE 2502

// VorListeGB: the sets (a line: the description in 80 columns, then the
// path), the chosen set's path, the language, the identifier norm, OK and
// Abbrechen.
#define VGL_SAETZE 3000
#define VGL_PFAD 3002
#define VGL_SPRACHE 3100
#define VGL_NORM 3200
#define VGL_OK 2500
#define VGL_ABBRECHEN 2501

// VorEditGB: the keys of the group, the chosen key's caption and name, its
// value, info line n (VGE_INFO_0 + n, n = 0..9), OK and Abbrechen.
#define VGE_SCHLUESSEL 3010
#define VGE_TITEL 3001
#define VGE_NAME 3002
#define VGE_WERT 3000
#define VGE_INFO_0 3020
#define VGE_OK 2900
#define VGE_ABBRECHEN 2910
