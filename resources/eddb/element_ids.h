// Control ids of the element dialogs (line DB1200, code-92 element DB1203,
// measured line DB1206, line break DB1207, picture DB1208, dimension line
// DB1209, component placement DB1211, circle DB1220, rectangle DB1221,
// triangle DB1222, partial circle DB1223, arc DB1224): the one place their
// script (element.rc) and their code (editdlg/element.cpp, the controls
// table of editdlg/steuer.cpp) take them from. The dialogs share their code
// by field role, so one number names a different field in another dialog:
// 3000 is the X of a line, the radius X of a circle, the width of a
// rectangle or picture, the value of a code-92 element and the name of a
// component. Only #define lines and comments: the resource parser reads
// this file too.

// Every element dialog: the step row, the buttons and the check box.
#define EL_SCHRITT_1 2700
#define EL_SCHRITT_2 2701
#define EL_SCHRITT_3 2702
#define EL_SCHRITT_4 2703
#define EL_SCHRITT_5 2704
#define EL_SCHRITT_6 2705
#define EL_SCHRITT_7 2706
#define EL_SCHRITT_8 2707
#define EL_SCHRITT_9 2708
#define EL_UEBERNEHMEN 2500
#define EL_SCHLIESSEN 2501
#define EL_SCHLIESSEN_NACH_UEBERNAHME 2504

// A vector from the start point: line, line break, measured line and
// dimension line; its length and angle in the line, measured line and
// dimension line; the auxiliary line box in the line only.
#define EL_X 3000
#define EL_Y 3001
#define EL_LAENGE 3010
#define EL_WINKEL 3011
#define EL_HILFSLINIE 3020

// Measured line and dimension line: the length text and how it is made
// from the length.
#define EL_TEILER 3100
#define EL_FAKTOR 3101
#define EL_STELLEN 3110
#define EL_TEXT 3120
// The measured line's end marks, "Ende" 1 to 4.
#define EL_MESS_ENDE_1 2800
#define EL_MESS_ENDE_2 2801
#define EL_MESS_ENDE_3 2802
#define EL_MESS_ENDE_4 2803

// Dimension line: the angle of the line beside that of the vector, the
// distance and value of the dimension, the four auxiliary lines' lengths
// and their boxes, the end mark and the button taking an existing line.
#define EL_LINIENWINKEL 3012
#define EL_ABSTAND 3020
#define EL_MASSWERT 3030
#define EL_HILFSLINIE_1 3140
#define EL_HILFSLINIE_2 3141
#define EL_HILFSLINIE_3 3142
#define EL_HILFSLINIE_4 3143
#define EL_HILFSLINIE_AN_1 3130
#define EL_HILFSLINIE_AN_2 3131
#define EL_HILFSLINIE_AN_3 3132
#define EL_HILFSLINIE_AN_4 3133
#define EL_ENDZEICHEN 3160
#define EL_LINIE_HOLEN 2510

// Circle, partial circle and arc: the radii and the ellipse box; circle,
// rectangle and triangle: the direction and the fill box; all five: the pen.
#define EL_RADIUS_X 3000
#define EL_RADIUS_Y 3001
#define EL_ELLIPSE 3020
#define EL_RICHTUNG 3002
#define EL_GEFUELLT 3010
#define EL_STIFT 3100
// Partial circle and arc: the start and end angle; the arc's other side.
#define EL_ANFANG 3010
#define EL_ENDE 3011
#define EL_ANDERE_SEITE 3030

// Rectangle, triangle and picture: width and height; the triangle's free
// height.
#define EL_BREITE 3000
#define EL_HOEHE 3001
#define EL_FREIE_HOEHE 3020

// Picture: the file, where it lies, the free proportion and the buttons
// choosing a file or taking the clipboard.
#define EL_BILDDATEI 3020
#define EL_BAUTEILORDNER 3010
#define EL_FREIE_PROPORTION 3030
#define EL_DATEI_WAEHLEN 2502
#define EL_ZWISCHENABLAGE 2503

// Code-92 element: its value and the second and third point.
#define EL_WERT 3000
#define EL_PUNKT_2_X 3010
#define EL_PUNKT_2_Y 3011
#define EL_PUNKT_3_X 3020
#define EL_PUNKT_3_Y 3021

// Component placement: the name, its direction, the linked equipment's
// type, the equivalent components, the preview and what it shows.
#define EL_BAUTEIL 3000
#define EL_BAUTEIL_RICHTUNG 3001
#define EL_TYP 3010
#define EL_AEQUIVALENTE 3100
#define EL_VORSCHAU 3400
#define EL_VORSCHAU_TEXTE 3401
#define EL_VORSCHAU_ANSCHLUESSE 3402
// Made by the code, no control of the script: the enlarged preview.
#define EL_VORSCHAU_GROSS 3409
