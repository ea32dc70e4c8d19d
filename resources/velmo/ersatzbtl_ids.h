// Control ids of the replacement components ERSATZBTL and the component
// windows BTLFENSTER of ersatzbtl.rc, which hold the same controls: the one
// place their script and their code (lists/ersatzbtl.cpp) take them from.
// The menus' row and section commands are the record lists'
// (listdlg_ids.h). Only #define lines and comments: the resource parser
// reads this file too.

// The file shown; the section list (always ELSSEITENLISTE,
// controls/elseite.h) and the record list, each with its header strip,
// scroll bar and cell editor.
#define ERS_DATEI 3000
#define ERS_SEITEN 4600
#define ERS_SEITEN_ROLLBALKEN 4601
#define ERS_SEITEN_ZELLE 4602
#define ERS_SEITEN_KOPF 4603
#define ERS_LISTE 4700
#define ERS_ROLLBALKEN 4701
#define ERS_ZELLE 4702
#define ERS_KOPF 4703
// Save and close, discard and close, another file.
#define ERS_SPEICHERN 2500
#define ERS_VERWERFEN 2501
#define ERS_DATEI_WAEHLEN 2502
