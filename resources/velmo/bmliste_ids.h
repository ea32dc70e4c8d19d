// Control ids of the equipment definitions window BMITTEL: the one place
// its script (bmliste.rc) and its code (lists/bmliste.cpp) take them from.
// Labels the code never reaches keep their numbers in the script. Only
// #define lines and comments: the resource parser reads this file too.

// The definitions: filter and its all-texts box, search, the list, and
// the list's buttons.
#define BMI_FILTER 3120
#define BMI_ALLE_TEXTE 3121
#define BMI_SUCHTEXT 3110
#define BMI_SUCHEN 2505
#define BMI_LISTE 3100
#define BMI_ANLEGEN 2500
#define BMI_LOESCHEN 2501
#define BMI_DUPLIZIEREN 2502

// The shown definition's components: the main component, then its sub
// components; a new sub component is the row after the last.
#define BMI_BAUTEILE 3200
#define BMI_UNTER_ANLEGEN 2512
#define BMI_UNTER_LOESCHEN 2513

// The panel of the component chosen there: component and type, the five
// texts (BMI_TEXT_1 + n), the contact mirror, and the Texte window.
#define BMI_BAUTEIL 3000
#define BMI_TYP 3010
#define BMI_TEXT_1 3020
#define BMI_TEXT_2 3021
#define BMI_TEXT_3 3022
#define BMI_TEXT_4 3023
#define BMI_TEXT_5 3024
#define BMI_KONTAKTSPIEGEL 3090
#define BMI_TEXTE 2515
// Only for the main component: dispo, principle, article, the two
// identifiers, the kind and the external box, each field with its label.
#define BMI_DISPO 3030
#define BMI_DISPO_TEXT 3031
#define BMI_PRINZIP 3032
#define BMI_PRINZIP_TEXT 3033
#define BMI_LAGER 3040
#define BMI_LAGER_TEXT 3041
#define BMI_KENNUNG 3050
#define BMI_KENNUNG_TEXT 3051
#define BMI_KENNUNG_ALT 3052
#define BMI_ART 3080
#define BMI_ART_TEXT 3053
#define BMI_EXTERN 3081
// The choosers: the article, and in this order (the chooser's kind is
// the distance from BMI_DISPO_WAEHLEN) dispo, principle, contact mirror.
#define BMI_LAGER_WAEHLEN 2520
#define BMI_DISPO_WAEHLEN 2521
#define BMI_PRINZIP_WAEHLEN 2522
#define BMI_KONTAKTSPIEGEL_WAEHLEN 2523
// Only for a sub component: its code (shown, not typed) and its count.
#define BMI_CODE 3060
#define BMI_CODE_TEXT 3061
#define BMI_ANZAHL 3070
#define BMI_ANZAHL_TEXT 3071
// Save and discard the panel.
#define BMI_SPEICHERN 2510
#define BMI_VERWERFEN 2511

// A 1x1 button of the script that the window hides at its start.
#define BMI_VERSTECKT 2990
// Without a control: the panel saved as Speichern does, the list given
// the focus.
#define BMI_SPEICHERN_BEFEHL 2519
#define BMI_LISTE_ZEIGEN 2600
