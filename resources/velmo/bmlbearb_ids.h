// Control ids of the equipment list page, BMLBEARB_INT in the main window
// and BMLBEARB_EXT in its own window, which hold the same controls, and of
// its menu BMLBEARB_RM: the one place their script (bmlbearb.rc) and their
// code (lists/bmlbearb.cpp, lists/bmlrahmen.cpp) take them from. Labels the
// code never reaches keep their numbers in the script. Only #define lines
// and comments: the resource parser reads this file too.

// The rows: type filter ("Alle" and the seven types in the order of the
// script), text filter, all texts, internal and external, the language
// shown, the search and the sort.
#define BML_TYP_ALLE 3120
#define BML_TYP_STANDARD 3121
#define BML_TYP_HAUPTBAUTEIL 3122
#define BML_TYP_POTENTIAL 3123
#define BML_TYP_KLEMME 3124
#define BML_TYP_SPS 3125
#define BML_TYP_KABEL 3126
#define BML_TYP_KNX 3127
#define BML_FILTER 3150
#define BML_ALLE_TEXTE 3160
#define BML_INTERN 3140
#define BML_EXTERN 3141
#define BML_SPRACHE 3129
#define BML_SUCHTEXT 3110
#define BML_SUCHEN 2501
#define BML_LISTE 3100
#define BML_SORT_BM 3130
#define BML_SORT_PFAD 3131
#define BML_SORT_KENNUNG 3132
// The button that docks the page into the main window or undocks it.
#define BML_FENSTER_WECHSELN 2980
// A 1x1 button of the script that the page hides at its start.
#define BML_VERSTECKT 2990

// The item: its name and type, identifier, article and its chooser,
// structure and object, external, dispo and principle with their choosers
// and names, the five text lines.
#define BML_KENNZEICHEN 3000
#define BML_TYP 3010
#define BML_KENNUNG 3070
#define BML_ARTIKEL 3080
#define BML_ARTIKEL_WAEHLEN 2504
#define BML_BAUWERK 3060
#define BML_OBJEKT 3061
#define BML_EXTERN_BAUTEIL 3065
#define BML_DISPO 3075
#define BML_DISPO_WAEHLEN 2508
#define BML_DISPO_NAME 3076
#define BML_PRINZIP 3077
#define BML_PRINZIP_WAEHLEN 2511
#define BML_PRINZIP_NAME 3078
#define BML_TEXT_1 3020
#define BML_TEXT_2 3021
#define BML_TEXT_3 3022
#define BML_TEXT_4 3023
#define BML_TEXT_5 3024
#define BML_SPEICHERN 2502
#define BML_VERWERFEN 2528
#define BML_KOPIEREN 2520
#define BML_EINFUEGEN 2521
#define BML_KS_VERTIKAL 2503
#define BML_KS_HORIZONTAL 2507
#define BML_TEXTANSICHT 2522

// The chosen component: name and type with their labels, or the text of a
// text row with its label; the preview with what it shows and its label;
// the actions; the main component's position.
#define BML_BAUTEIL 3040
#define BML_BAUTEIL_LABEL 3041
#define BML_BAUTEIL_TYP 3050
#define BML_BAUTEIL_TYP_LABEL 3051
#define BML_ZEILENTEXT 3090
#define BML_ZEILENTEXT_LABEL 3091
#define BML_VORSCHAU 3400
#define BML_VORSCHAU_VARIANTEN 3401
#define BML_VORSCHAU_QUERVERWEISE 3402
#define BML_VORSCHAU_LABEL 3405
#define BML_EINSETZEN 2500
#define BML_BESCHRIFTEN 2509
#define BML_TEXTE 2510
#define BML_POSITION 2513
#define BML_UMNUMMERIEREN 2514
#define BML_HAUPTPOSITION 3030
// The item's components and their sort.
#define BML_BAUTEILE 3200
#define BML_BAUTEILE_SORT_CODE 3230
#define BML_BAUTEILE_SORT_POSITION 3231
#define BML_BAUTEILE_SORT_TEXT 3232

// The menu BMLBEARB_RM; its contact-mirror entries are the buttons' ids.
#define BML_NEU_ZUWEISEN 2505

// Commands without a control, posted by the page or its callers: the menu
// shown, a type filter chosen from outside (the type's index in lParam),
// the row of an item gone to, the windows opened for the item followed,
// internal or external changed, the item's texts saved alone, the item read
// again, the enlarged preview closed, the drag of a component of the list.
#define BML_MENUE 2529
#define BML_TYP_SETZEN 2530
#define BML_GEHE_ZU 2531
#define BML_DIALOGE_FOLGEN 2518
#define BML_INT_EXT_NEU 3149
#define BML_TEXTE_SPEICHERN 2519
#define BML_NEU_LESEN 2512
#define BML_VORSCHAU_GROSS 3409
#define BML_BAUTEILE_ZIEHEN 3201

// Labels the page lays out or gives the list font: filter, search and sort
// of the rows; identifier, article, structure, object, dispo, principle
// and texts of the item; the components and their sort.
#define BML_FILTER_LABEL 3151
#define BML_SUCHTEXT_LABEL 3111
#define BML_SORT_LABEL 3139
#define BML_KENNUNG_LABEL 3081
#define BML_ARTIKEL_LABEL 3082
#define BML_BAUWERK_LABEL 3083
#define BML_OBJEKT_LABEL 3084
#define BML_DISPO_LABEL 3085
#define BML_PRINZIP_LABEL 3086
#define BML_TEXTE_LABEL 3087
#define BML_BAUTEILE_LABEL 3300
#define BML_BAUTEILE_SORT_LABEL 3239
