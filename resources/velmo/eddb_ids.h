// Control ids of the text file window TEXTANZEIGEN of eddb.rc: the one
// place its script and its code (editdlg/textdat.cpp) take them from. Only
// #define lines and comments: the resource parser reads this file too.

// The file's text, save and close, close.
#define TXD_TEXT 3000
#define TXD_SPEICHERN 2500
#define TXD_ABBRECHEN 2501
