// Control ids of the dialog ZV5Import (the update of an old project
// folder): the one place both its script (zv5.rc) and its code
// (project/zv5.cpp) take them from. Only #define lines and comments: the
// resource parser reads this file too.
#define ZV5_ORDNER 3000
#define ZV5_ORDNER_WAEHLEN 2502
#define ZV5_FORTSCHRITT 3100
#define ZV5_ZEICHNUNGEN 3200
#define ZV5_BIBLIOTHEKEN5 3201
#define ZV5_BIBLIOTHEKEN3 3202
#define ZV5_BETRIEBSMITTEL 3203
#define ZV5_START 2500
#define ZV5_ABBRUCH 2501
