// Control ids of the start-up screen PVWSTARTUP and its style-1 layout
// PVWSTARTUP1 (the first three picture buttons only, with two buttons of
// its own): the one place their script (startbild.rc) and their code
// (project/startbild.cpp) take them from. Labels the code never reaches
// keep their numbers in the script. Only #define lines and comments: the
// resource parser reads this file too.

// The logo, the picture buttons (new project, manual, internet, project
// list, component documentation), the recent projects with their scroll
// bar; style 1's open and cancel.
#define STB_LOGO 4000
#define STB_KNOPF_NEU 3200
#define STB_KNOPF_HANDBUCH 3210
#define STB_KNOPF_INTERNET 3220
#define STB_KNOPF_PROJEKTLISTE 3230
#define STB_KNOPF_BAUTEILE 3240
#define STB_LISTE 3000
#define STB_ROLLBALKEN 3001
#define STB_OEFFNEN 2500
#define STB_ABBRECHEN 2501

// Commands without a control: Enter on a picture button (project list, a
// folder chosen, new project, manual, component documentation, internet)
// and the recent projects shown again.
#define STB_PROJEKTLISTE 2502
#define STB_ORDNER_WAEHLEN 2503
#define STB_NEU 2504
#define STB_HANDBUCH 2510
#define STB_BAUTEILE 2511
#define STB_INTERNET 2512
#define STB_LISTE_ZEIGEN 2590
