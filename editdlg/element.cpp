// The element dialogs; see element.h.
#include "editdlg/element.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "editdlg/bauliste.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/popup.h"
#include "editdlg/vorschau.h"
#include "editor/edmeld.h"
#include "editor/edzeich.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/befausf.h"
#include "editor/objwahl.h"
#include "editor/ziehknopf.h"
#include "equipment/app.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "model/bauteil.h"
#include "model/beffifo.h"
#include "model/edhaken.h"
#include "model/geometri.h"
#include "model/masslin.h"
#include "model/tempzeic.h"
#include "platform/fenster/nachricht.h"
#include "output/bilder.h"
#include "platform/basis/winconst.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/zahlen.h"
#include "support/vergleich.h"
#include "winlib/dateiwahl.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/element_ids.h"

namespace {

// The code of the DB1209 row, also given to new dimension elements by elMassFrisch.
constexpr int ELZML = 96;

// Reads up to 63 characters without trimming. It is used to copy an angle field's text verbatim
// into the other angle field.
std::string elFeldText(int id)
{
    char t[64] = "";
    wiTextHolen(id, t, 63);
    return t;
}

// ---- Per-dialog tables -----------------------------------------------------------------------------------

struct ElDialog {
    // The template name passed to EdtDialogOeffnen.
    const char* vorlage;
    // The element code the dialog constructs, used for ObjBearbeiten and for restarting after
    // apply.
    int code;
    // The number of step radios, counted from EL_SCHRITT_1.
    int schritte;
    // Writes the fields whose value moved (all when `voll`); may complete
    // the element (the picture's natural size).
    void (*fuellen)(BEF& b, const BEF& alt, bool voll);
    // A field changed: store it in b and write dependent fields; false when
    // the id is not one of the dialog's fields.
    bool (*feld)(int id, WPARAM wp, BEF& b);
    // What apply resets before the next element.
    void (*zuruecksetzen)(BEF& b);
    // Adjustments at opening.
    void (*anfang)(BEF& b);
    // The element as of the last fill or handled field, passed as alt to the next partial fill.
    BEF gezeigt;
    // The step at the last fill; the radios are rewritten only when it changes.
    int schritt;
    // What the exit keeps for the next opening (nullptr: nothing).
    void (*schluss)() = nullptr;
    int bis = 0;  // codes code..bis are the dialog's own (0: code alone)
};

// The range counts only when bis lies above code. The table's -1 entries lie below, so those
// dialogs accept their own code alone. DB1211 accepts ELZB to ELZBU.
bool elEigen(const ElDialog& d, int code) { return code == d.code || (d.bis > d.code && code >= d.code && code <= d.bis); }

// Moved by 0.1 or more; fixed, whatever precision the drawing sets.
bool elBewegt(double a, double b) { return std::fabs(a - b) >= 0.1; }
double elZahl(int id) { return wiDezHolen(id); }
// A degree field as rounded tenths: 45.06 gives 451.
int elGrad(int id) { return static_cast<int>(elZahl(id) * 10 + 0.5); }
void elGradSetzen(int id, int zehntel) { wiDezSetzen1(id, zehntel / 10.0); }
// These two must not test DbFuellt: elBefehl calls the field handlers inside a fill guard and has
// already dropped fill-caused messages.
bool elGetippt(WPARAM wp) { return HIWORD(wp) == EN_CHANGE; }
bool elGeklickt(WPARAM wp) { return HIWORD(wp) == BN_CLICKED; }
// The pen field (0..255) of the circle and rectangle dialogs; true when taken.
bool elStiftFeld(WPARAM wp, BEF& b)
{
    if (!elGetippt(wp)) return false;
    // Clamped to fit the byte in sub: 300 becomes 255 and -3 becomes 0.
    b.sub = static_cast<uint8_t>(std::clamp(wiZahlHolen(EL_STIFT), 0, 255));
    return true;
}

// ---- Line DB1200 and line break DB1207 -----------------------------------------------------------------

void elVektorZeigen(const BEF& b)
{
    DlgZahlSetzen(EL_X, b.darg[0]);
    DlgZahlSetzen(EL_Y, b.darg[1]);
}
void elLaengeZeigen(const BEF& b)
{
    // The angle shows 0 for a vector shorter than 0.1, rather than the angle of a near-null
    // vector.
    const double l = VektorLaenge(b.darg[0], b.darg[1]);
    DlgZahlSetzen(EL_LAENGE, l);
    elGradSetzen(EL_WINKEL, l > 0.1 ? VektorWinkel(b.darg[0], b.darg[1]) : 0);
}

void elLinieFuellen(BEF& b, const BEF& alt, bool voll)
{
    // The fields are rewritten only for a move of 0.1 or more, so the rounding of the shown
    // numbers does not rewrite a field being typed in.
    if (voll || elBewegt(b.darg[0], alt.darg[0]) || elBewegt(b.darg[1], alt.darg[1])) {
        elVektorZeigen(b);
        elLaengeZeigen(b);
    }
    if (voll || b.sub != alt.sub) wiKnopfSetzen(EL_HILFSLINIE, b.sub != 0);
}
bool elLinieFeld(int id, WPARAM wp, BEF& b)
{
    switch (id) {
    case EL_X:
    case EL_Y:
        if (!elGetippt(wp)) return false;
        // EL_X and EL_Y are consecutive, so id - EL_X indexes darg. Length and angle follow; the
        // other coordinate field stays.
        b.darg[id - EL_X] = elZahl(id);
        elLaengeZeigen(b);
        return true;
    case EL_LAENGE:
    case EL_WINKEL:
        if (!elGetippt(wp)) return false;
        // Either field reads both length and angle and turns them into x and y. For example,
        // length 10 at angle 90 gives 0 and 10.
        ElVektor(elZahl(EL_LAENGE), elZahl(EL_WINKEL), &b.darg[0], &b.darg[1]);
        elVektorZeigen(b);
        return true;
    case EL_HILFSLINIE:
        if (!elGeklickt(wp)) return false;
        b.sub = static_cast<uint8_t>(wiKnopf(EL_HILFSLINIE) ? 1 : 0);
        return true;
    default: return false;
    }
}
void elLinieReset(BEF& b)
{
    b.darg[0] = b.darg[1] = 0;
    b.sub = 0;
}

void elUnterbrechungFuellen(BEF& b, const BEF& alt, bool voll)
{
    // The line break shows and takes only x and y: no length, angle or box.
    if (voll || elBewegt(b.darg[0], alt.darg[0]) || elBewegt(b.darg[1], alt.darg[1])) elVektorZeigen(b);
}
bool elUnterbrechungFeld(int id, WPARAM wp, BEF& b)
{
    if ((id != EL_X && id != EL_Y) || !elGetippt(wp)) return false;
    b.darg[id - EL_X] = elZahl(id);
    return true;
}
void elUnterbrechungReset(BEF& b) { b.darg[0] = b.darg[1] = 0; }

// ---- Radii with the ellipse box (circle, partial circle, arc) --------------------------------------------

void elRadienFuellen(BEF& b, const BEF& alt, bool voll)
{
    if (voll || elBewegt(b.darg[0], alt.darg[0])) DlgZahlSetzen(EL_RADIUS_X, b.darg[0]);
    if (voll || elBewegt(b.darg[1], alt.darg[1])) DlgZahlSetzen(EL_RADIUS_Y, b.darg[1]);
    // An ellipse means radii that differ by 0.1 or more. The box is rewritten only when that state
    // flips between fills.
    const bool ellipse = elBewegt(b.darg[0], b.darg[1]);
    const bool war = elBewegt(alt.darg[0], alt.darg[1]);
    if (voll || ellipse != war) wiKnopfSetzen(EL_ELLIPSE, b.darg[0] != b.darg[1]);
    if (voll || b.sub != alt.sub) wiZahlSetzen(EL_STIFT, b.sub);
}
// Radius fields, the ellipse box and the pen; true when taken.
bool elRadienFeld(int id, WPARAM wp, BEF& b)
{
    switch (id) {
    case EL_RADIUS_X:
    case EL_RADIUS_Y:
        if (!elGetippt(wp)) return false;
        // The radius ids must be consecutive: id - EL_RADIUS_X indexes darg.
        b.darg[id - EL_RADIUS_X] = elZahl(id);
        if (!wiKnopf(EL_ELLIPSE)) {  // a circle: both radii alike
            // EL_RADIUS_Y - id is the other radius's index, 1 for X and 0 for Y. The sum minus id
            // is the other field.
            b.darg[EL_RADIUS_Y - id] = b.darg[id - EL_RADIUS_X];
            DlgZahlSetzen(EL_RADIUS_X + EL_RADIUS_Y - id, b.darg[id - EL_RADIUS_X]);
        }
        return true;
    case EL_ELLIPSE:
        if (!elGeklickt(wp)) return false;
        // Unticking the ellipse copies the x radius to y.
        if (!wiKnopf(EL_ELLIPSE)) {
            b.darg[1] = b.darg[0];
            DlgZahlSetzen(EL_RADIUS_Y, b.darg[1]);
        }
        return true;
    case EL_STIFT: return elStiftFeld(wp, b);
    default: return false;
    }
}

void elKreisFuellen(BEF& b, const BEF& alt, bool voll)
{
    elRadienFuellen(b, alt, voll);
    // iarg[1] is the direction in tenths; iarg[0] is the fill flag.
    if (voll || b.iarg[1] != alt.iarg[1]) elGradSetzen(EL_RICHTUNG, b.iarg[1]);
    if (voll || b.iarg[0] != alt.iarg[0]) wiKnopfSetzen(EL_GEFUELLT, b.iarg[0] != 0);
}
bool elKreisFeld(int id, WPARAM wp, BEF& b)
{
    if (id == EL_GEFUELLT && elGeklickt(wp)) {
        b.iarg[0] = wiKnopf(EL_GEFUELLT) ? 1 : 0;
        if (b.iarg[0]) {
            // Filled and elliptic exclude each other: the ellipse box goes,
            // and with it the unequal radii.
            wiKnopfSetzen(EL_ELLIPSE, 0);
            b.darg[1] = b.darg[0];
            DlgZahlSetzen(EL_RADIUS_Y, b.darg[1]);
        }
        return true;
    }
    // Ticking the ellipse clears the fill, the other half of the exclusion, and leaves the radii
    // alone. Unticking goes on to elRadienFeld, which makes them equal.
    if (id == EL_ELLIPSE && elGeklickt(wp) && wiKnopf(EL_ELLIPSE)) {
        wiKnopfSetzen(EL_GEFUELLT, 0);
        b.iarg[0] = 0;
        return true;
    }
    if (id == EL_RICHTUNG && elGetippt(wp)) {
        b.iarg[1] = wiWinkelHolen(EL_RICHTUNG);
        return true;
    }
    return elRadienFeld(id, wp, b);
}
// Circle and rectangle: the fill flag, both measures and the pen.
void elFlaecheReset(BEF& b)
{
    b.iarg[0] = 0;
    b.darg[0] = b.darg[1] = 0;
    b.sub = 0;
}

void elBogenFuellen(BEF& b, const BEF& alt, bool voll)
{
    elRadienFuellen(b, alt, voll);
    if (voll || b.iarg[0] != alt.iarg[0]) elGradSetzen(EL_ANFANG, b.iarg[0]);
    if (voll || b.iarg[1] != alt.iarg[1]) elGradSetzen(EL_ENDE, b.iarg[1]);
}
bool elBogenFeld(int id, WPARAM wp, BEF& b)
{
    if (id == EL_ANFANG && elGetippt(wp)) {
        // A new start moves the end by the same amount, so the span stays. For example, start 0
        // and end 900 with new start 300 give end 1200.
        const int neu = elGrad(EL_ANFANG);
        b.iarg[1] = ElBogenAnfang(b.iarg[0], neu, b.iarg[1]);
        b.iarg[0] = neu;
        elGradSetzen(EL_ENDE, b.iarg[1]);
        return true;
    }
    if (id == EL_ENDE && elGetippt(wp)) {
        // A new end leaves the start as it is.
        b.iarg[1] = elGrad(EL_ENDE);
        return true;
    }
    return elRadienFeld(id, wp, b);
}
void elBogenAnfang(BEF& b)
{
    // An arc without radii yet starts with its end at 900 tenths.
    if (b.darg[0] < 0.1 && b.darg[1] < 0.1) b.iarg[1] = 900;
}
void elTeilkreisReset(BEF& b)
{
    elFlaecheReset(b);
    // The partial circle also clears its end.
    b.iarg[1] = 0;
}

void elArcFuellen(BEF& b, const BEF& alt, bool voll)
{
    elBogenFuellen(b, alt, voll);
    if (voll || b.iarg[2] != alt.iarg[2]) wiKnopfSetzen(EL_ANDERE_SEITE, b.iarg[2] != 0);
}
bool elArcFeld(int id, WPARAM wp, BEF& b)
{
    if (id == EL_ANDERE_SEITE && elGeklickt(wp)) {
        // The arc swaps to the other side before the box is read. The new start and end are
        // written back to their fields.
        ElBogenSeite(&b.iarg[0], &b.iarg[1]);
        b.iarg[2] = wiKnopf(EL_ANDERE_SEITE) ? 1 : 0;
        elGradSetzen(EL_ANFANG, b.iarg[0]);
        elGradSetzen(EL_ENDE, b.iarg[1]);
        return true;
    }
    return elBogenFeld(id, wp, b);
}
void elArcReset(BEF& b)
{
    elTeilkreisReset(b);
    b.iarg[2] = 0;
}

// ---- Rectangle DB1221 and triangle DB1222 ----------------------------------------------------------------

void elRechteckFuellen(BEF& b, const BEF& alt, bool voll)
{
    // The same comparison rules as the other fills: measures by a 0.1 move, switches and angles by
    // exact change.
    if (voll || elBewegt(b.darg[0], alt.darg[0])) DlgZahlSetzen(EL_BREITE, b.darg[0]);
    if (voll || elBewegt(b.darg[1], alt.darg[1])) DlgZahlSetzen(EL_HOEHE, b.darg[1]);
    if (voll || b.iarg[1] != alt.iarg[1]) elGradSetzen(EL_RICHTUNG, b.iarg[1]);
    if (voll || b.sub != alt.sub) wiZahlSetzen(EL_STIFT, b.sub);
    if (voll || b.iarg[0] != alt.iarg[0]) wiKnopfSetzen(EL_GEFUELLT, b.iarg[0] != 0);
}
bool elRechteckFeld(int id, WPARAM wp, BEF& b)
{
    switch (id) {
    case EL_BREITE:
    case EL_HOEHE:
        if (!elGetippt(wp)) return false;
        b.darg[id - EL_BREITE] = elZahl(id);
        return true;
    case EL_RICHTUNG:
        if (!elGetippt(wp)) return false;
        // The direction comes from wiWinkelHolen here, but from elGrad in the triangle dialog.
        b.iarg[1] = wiWinkelHolen(EL_RICHTUNG);
        return true;
    case EL_GEFUELLT:
        if (!elGeklickt(wp)) return false;
        b.iarg[0] = wiKnopf(EL_GEFUELLT) ? 1 : 0;
        return true;
    case EL_STIFT: return elStiftFeld(wp, b);
    default: return false;
    }
}

void elDreieckFuellen(BEF& b, const BEF& alt, bool voll)
{
    elRechteckFuellen(b, alt, voll);
    // The box shows free height, the inverse of iarg[2], which is 1 when the height follows the
    // width.
    if (voll || b.iarg[2] != alt.iarg[2]) wiKnopfSetzen(EL_FREIE_HOEHE, b.iarg[2] == 0);
}
bool elDreieckFeld(int id, WPARAM wp, BEF& b)
{
    if (id == EL_BREITE && elGetippt(wp)) {
        b.darg[0] = elZahl(EL_BREITE);
        if (b.iarg[2] == 1) {
            // Tied, width w gives height w × ELDREIECK; the height field reverses this.
            b.darg[1] = b.darg[0] * ELDREIECK;
            DlgZahlSetzen(EL_HOEHE, b.darg[1]);
        }
        return true;
    }
    if (id == EL_HOEHE && elGetippt(wp)) {
        b.darg[1] = elZahl(EL_HOEHE);
        if (b.iarg[2] == 1) {
            b.darg[0] = b.darg[1] / ELDREIECK;
            DlgZahlSetzen(EL_BREITE, b.darg[0]);
        }
        return true;
    }
    if (id == EL_RICHTUNG && elGetippt(wp)) {
        b.iarg[1] = elGrad(EL_RICHTUNG);
        return true;
    }
    if (id == EL_FREIE_HOEHE && elGeklickt(wp)) {
        // Unticking free height ties the height to the width at once.
        b.iarg[2] = wiKnopf(EL_FREIE_HOEHE) ? 0 : 1;
        if (b.iarg[2] == 1) {
            b.darg[1] = ELDREIECK * b.darg[0];
            DlgZahlSetzen(EL_HOEHE, b.darg[1]);
        }
        return true;
    }
    return elRechteckFeld(id, wp, b);
}
void elDreieckAnfang(BEF& b)
{
    // A triangle without a size yet starts with its height tied.
    if (b.darg[0] < 0.1 && b.darg[1] < 0.1) b.iarg[2] = 1;
}
void elDreieckReset(BEF& b)
{
    elFlaecheReset(b);
    // After apply the next triangle starts with free height, since this anfang runs only at
    // opening.
    b.iarg[1] = b.iarg[2] = 0;
}

// ---- Picture DB1208 --------------------------------------------------------------------------------------

struct ElNatur {
    double breite, hoehe;  // drawing units; 0 when not determined
    int ordner;            // the file they were probed for
    // The name the size was probed for, compared with b.text on every fill.
    char name[BEFTEXTSUP + 1];
};
// ordner starts at -1, which no folder flag of 0 or 1 equals, so the first fill probes.
ElNatur elNatur{0, 0, -1, ""};

void elBildFeldNamen(const BEF& b)
{
    wiTextSetzen(EL_BILDDATEI, b.text);
    wiKnopfSetzen(EL_BAUTEILORDNER, b.iarg[0] != 0);
}

void elBildFuellen(BEF& b, const BEF& alt, bool voll)
{
    // Probed for the file itself, not against the shown copy, which the
    // name handler has already brought up to date.
    const bool probe = voll || b.iarg[0] != elNatur.ordner || std::strcmp(b.text, elNatur.name) != 0;
    if (probe) {
        char pfad[VERSUP + BEFTEXTSUP + 2];
        ElBildOrdner(b.iarg[0], b.text, pfad, sizeof pfad);
        // A failed probe leaves 0, 0, which turns the proportion box off and stops tied sizing.
        if (ElBildNatur(pfad, &elNatur.breite, &elNatur.hoehe) != 0) elNatur.breite = elNatur.hoehe = 0;
        // The probed folder and name are kept, so refreshes probe again only after either one
        // changes.
        elNatur.ordner = b.iarg[0];
        strkopie(elNatur.name, sizeof elNatur.name, b.text, BEFTEXTSUP);
        // Natural heights are negative: only a size near 0 either way is
        // "no size yet"; a size the user gave stays.
        if (std::fabs(b.darg[0]) < 0.1 || std::fabs(b.darg[1]) < 0.1) {
            b.darg[0] = elNatur.breite;
            b.darg[1] = elNatur.hoehe;
        }
    }
    // After a probe both fields are rewritten even without a move, so a natural size taken in
    // shows.
    if (voll || elBewegt(b.darg[0], alt.darg[0]) || probe) DlgZahlSetzen(EL_BREITE, b.darg[0]);
    if (voll || elBewegt(b.darg[1], alt.darg[1]) || probe) DlgZahlSetzen(EL_HOEHE, b.darg[1]);
    if (voll) elBildFeldNamen(b);
    // Worked out anew on every fill: the box is on when the height differs by 0.1 or more from
    // width × natural ratio. For example, natural 20 by -10 at width 40 expects height -20.
    if (elNatur.breite == 0)
        wiKnopfSetzen(EL_FREIE_PROPORTION, 0);
    else
        wiKnopfSetzen(EL_FREIE_PROPORTION, elBewegt(b.darg[1], b.darg[0] * elNatur.hoehe / elNatur.breite));
    wiKnopfSetzen(EL_SCHLIESSEN_NACH_UEBERNAHME, 1);  // every fill
}

bool elBildFeld(int id, WPARAM wp, BEF& b)
{
    switch (id) {
    case EL_BREITE:
        if (!elGetippt(wp)) return false;
        b.darg[0] = elZahl(EL_BREITE);
        // Tied, a new width sets the height by the natural ratio. A natural width of 0 leaves the
        // height alone.
        if (!wiKnopf(EL_FREIE_PROPORTION) && elNatur.breite != 0) {
            b.darg[1] = b.darg[0] * elNatur.hoehe / elNatur.breite;
            DlgZahlSetzen(EL_HOEHE, b.darg[1]);
        }
        return true;
    case EL_HOEHE:
        if (!elGetippt(wp)) return false;
        b.darg[1] = elZahl(EL_HOEHE);
        if (!wiKnopf(EL_FREIE_PROPORTION) && elNatur.hoehe != 0) {
            b.darg[0] = b.darg[1] * elNatur.breite / elNatur.hoehe;
            DlgZahlSetzen(EL_BREITE, b.darg[0]);
        }
        return true;
    case EL_FREIE_PROPORTION:
        if (!elGeklickt(wp)) return false;
        // Turning free proportion off recomputes the height from the width field.
        if (!wiKnopf(EL_FREIE_PROPORTION) && elNatur.breite != 0) {
            b.darg[1] = elZahl(EL_BREITE) * elNatur.hoehe / elNatur.breite;
            DlgZahlSetzen(EL_HOEHE, b.darg[1]);
        }
        return true;
    case EL_BILDDATEI:
    case EL_BAUTEILORDNER: {
        if (id == EL_BILDDATEI && !elGetippt(wp)) return false;
        if (id == EL_BAUTEILORDNER && !elGeklickt(wp)) return false;
        char name[81] = "";
        // Each keystroke or folder click takes the trimmed name, at most 80 characters, with the
        // folder flag.
        wiTextHolen(EL_BILDDATEI, name, 80);
        strtrim(name);
        BefTextSetzen(&b, name);
        b.iarg[0] = wiKnopf(EL_BAUTEILORDNER) ? 1 : 0;
        BefEinreihenCode(0);  // the refresh after it probes the new file
        return true;
    }
    case EL_DATEI_WAEHLEN: {
        char pfad[VERSUP + BEFTEXTSUP + 2];
        // The chooser starts in the element's folder, at "Grafik.jpg" when no name is set.
        ElBildOrdner(b.iarg[0], b.text[0] ? b.text : "Grafik.jpg", pfad, sizeof pfad);
        // Cancel keeps everything as it was.
        if (wiDateiWahl(pfad, TextNr1000(240), TextNr1000(242)) <= 0) return true;
        // A file outside both the project folder and the component folder is refused with a
        // message.
        if (ElBildNehmen(pfad, &b) != 0) {
            MeldungNr(249, 1);
            return true;
        }
        // The handler runs under the fill guard, so writing the name field is not taken again as
        // typing.
        elBildFeldNamen(b);
        BefEinreihenCode(0);
        return true;
    }
    default: return false;
    }
}
void elBildReset(BEF& b)
{
    b.darg[0] = b.darg[1] = 0;
    b.text[0] = '\0';
}


// ---- Code-92 element DB1203 ------------------------------------------------------------------------------

void elQvbFuellen(BEF& b, const BEF& alt, bool voll)
{
    if (voll || b.iarg[0] != alt.iarg[0]) wiZahlSetzen(EL_WERT, b.iarg[0]);
    // The four fields map onto darg[0] to darg[3] in this order; the handler reverses the mapping.
    const int feld[4] = {EL_PUNKT_2_X, EL_PUNKT_2_Y, EL_PUNKT_3_X, EL_PUNKT_3_Y};
    for (int k = 0; k < 4; ++k)
        if (voll || elBewegt(b.darg[k], alt.darg[k])) DlgZahlSetzen(feld[k], b.darg[k]);
}
bool elQvbFeld(int id, WPARAM wp, BEF& b)
{
    if (!elGetippt(wp)) return false;
    switch (id) {
    case EL_WERT: b.iarg[0] = wiZahlHolen(EL_WERT); return true;
    case EL_PUNKT_2_X:
    case EL_PUNKT_2_Y: b.darg[id - EL_PUNKT_2_X] = elZahl(id); return true;
    case EL_PUNKT_3_X:
    // The third point's fields index darg[2] and darg[3].
    case EL_PUNKT_3_Y: b.darg[2 + id - EL_PUNKT_3_X] = elZahl(id); return true;
    default: return false;
    }
}
void elQvbReset(BEF& b)
{
    b.iarg[0] = 0;
    for (int k = 0; k < 4; ++k) b.darg[k] = 0;
    // After apply the next element starts at step 1, the second radio.
    BaubfSchritt(1);
}

// ---- Measured line DB1206 and dimension line DB1209: the length text ---------------------------------------

// Divisor, factor and decimals of the texts: DB1206 keeps them for the run.
struct ElTeilung {
    // The divisor, factor and decimals, in the order ElMassText takes them.
    int teiler, faktor, stellen;
};
// DB1206 starts at 1, 1, 1 and keeps the values from each exit.
ElTeilung elMessTeilung{1, 1, 1};
// The end kind, 1 to 4; 0 when no radio was on at exit.
int elMessArt = 1;

ElTeilung elTeilungFelder() { return {wiZahlHolen(EL_TEILER), wiZahlHolen(EL_FAKTOR), wiZahlHolen(EL_STELLEN)}; }

void elTextSetzen(BEF& b, const std::string& t)
{
    // The field shows b.text, so it holds what the element keeps after BefTextSetzen.
    BefTextSetzen(&b, t.c_str());
    wiTextSetzen(EL_TEXT, b.text);
}

// ---- Measured line DB1206 --------------------------------------------------------------------------------

void elMessFuellen(BEF& b, const BEF& alt, bool voll)
{
    if (voll || elBewegt(b.darg[0], alt.darg[0]) || elBewegt(b.darg[1], alt.darg[1])) {
        elVektorZeigen(b);
        elLaengeZeigen(b);
        // A full fill keeps a text the element already has. Any move rewrites the text from the
        // length.
        if (!voll || b.text[0] == '\0')
            elTextSetzen(b, ElMassText(VektorLaenge(b.darg[0], b.darg[1]), elTeilungFelder().teiler,
                                       elTeilungFelder().faktor, elTeilungFelder().stellen));
    }
    if (voll || std::strcmp(b.text, alt.text) != 0) wiTextSetzen(EL_TEXT, b.text);
}
void elMessText(BEF& b)
{
    const ElTeilung t = elTeilungFelder();
    // The length is taken from the length field, not from the vector.
    elTextSetzen(b, ElMassText(elZahl(EL_LAENGE), t.teiler, t.faktor, t.stellen));
}
bool elMessFeld(int id, WPARAM wp, BEF& b)
{
    if (id >= EL_MESS_ENDE_1 && id <= EL_MESS_ENDE_4) {
        if (!elGeklickt(wp)) return false;
        // The four radios are set by hand; iarg[0] stores the 1-based kind.
        wiRadioSetzen(EL_MESS_ENDE_1, id - EL_MESS_ENDE_1, 4);
        b.iarg[0] = id - EL_MESS_ENDE_1 + 1;
        return true;
    }
    if (id == EL_TEXT) {
        if (!elGetippt(wp)) return false;
        char t[41] = "";
        wiTextHolen(EL_TEXT, t, 40);
        BefTextSetzen(&b, t);
        return true;
    }
    if (id == EL_TEILER || id == EL_FAKTOR || id == EL_STELLEN) {
        if (!elGetippt(wp)) return false;
        elMessText(b);
        return true;
    }
    // Other ids go to the line handler. Any change it takes recomputes the text, overwriting a
    // typed one.
    if (!elLinieFeld(id, wp, b)) return false;
    elMessText(b);
    return true;
}
void elMessAnfang(BEF& b)
{
    // Restores the values DB1206 kept at its last exit.
    wiZahlSetzen(EL_TEILER, elMessTeilung.teiler);
    wiZahlSetzen(EL_FAKTOR, elMessTeilung.faktor);
    wiZahlSetzen(EL_STELLEN, elMessTeilung.stellen);
    wiRadioSetzen(EL_MESS_ENDE_1, elMessArt - 1, 4);
    b.iarg[0] = elMessArt;
}
void elMessSchluss()
{
    // Read while the fields still exist, since elExit calls this before DbDlgEnde.
    elMessTeilung = elTeilungFelder();
    elMessArt = 0;
    for (int k = 0; k < 4; ++k)
        if (wiKnopf(EL_MESS_ENDE_1 + k)) elMessArt = k + 1;
}
void elMessReset(BEF& b)
{
    // The end kind in iarg[0] stays for the next element.
    b.darg[0] = b.darg[1] = 0;
    b.text[0] = '\0';
}

// ---- Dimension line DB1209 -------------------------------------------------------------------------------

constexpr int ELMASSFELD[4] = {EL_HILFSLINIE_1, EL_HILFSLINIE_2, EL_HILFSLINIE_3, EL_HILFSLINIE_4};

// The element a new dimension starts with: the editor's dimension defaults.
BEF elMassFrisch()
{
    const MASSEINST* m = MassEinst();
    BEF b{};
    b.code = ELZML;
    // darg[4] to darg[7] fill the four EL_HILFSLINIE fields and all start at ueberstand. iarg[4]
    // to iarg[7] are their switches and all start on.
    for (int k = 4; k < 8; ++k) b.darg[k] = m->ueberstand;
    // iarg[0] is the end-mark row; iarg[1] to iarg[3] are the divisor, factor and decimals the
    // text uses.
    b.iarg[0] = m->pfl;
    b.iarg[1] = m->fakp;
    b.iarg[2] = m->fakq;
    b.iarg[3] = m->nk;
    for (int k = 4; k < 8; ++k) b.iarg[k] = 1;
    return b;
}

void elMassVektorZeigen(const BEF& b)
{
    elVektorZeigen(b);
    elLaengeZeigen(b);
    // The line-angle field copies the angle field's text verbatim.
    wiTextSetzen(EL_LINIENWINKEL, elFeldText(EL_WINKEL).c_str());
}

void elMassText(BEF& b)
{
    // Unlike DB1206, the text uses the element's own divisor, factor and decimals from iarg[1] to
    // iarg[3].
    elTextSetzen(b, ElMassText(VektorLaenge(b.darg[0], b.darg[1]), b.iarg[1], b.iarg[2], b.iarg[3]));
}

void elMassFuellen(BEF& b, const BEF& alt, bool voll)
{
    if (voll || elBewegt(b.darg[2], alt.darg[2])) DlgZahlSetzen(EL_ABSTAND, b.darg[2]);
    if (voll || elBewegt(b.darg[3], alt.darg[3])) DlgZahlSetzen(EL_MASSWERT, b.darg[3]);
    for (int k = 0; k < 4; ++k)
        if (voll || elBewegt(b.darg[4 + k], alt.darg[4 + k])) DlgZahlSetzen(ELMASSFELD[k], b.darg[4 + k]);
    if (voll || b.iarg[0] != alt.iarg[0]) wiComboWahlSetzen(EL_ENDZEICHEN, b.iarg[0]);
    const int zahlen[3] = {EL_TEILER, EL_FAKTOR, EL_STELLEN};
    for (int k = 0; k < 3; ++k)
        if (voll || b.iarg[1 + k] != alt.iarg[1 + k]) wiZahlSetzen(zahlen[k], b.iarg[1 + k]);
    for (int k = 0; k < 4; ++k)
        if (voll || b.iarg[4 + k] != alt.iarg[4 + k]) wiKnopfSetzen(EL_HILFSLINIE_AN_1 + k, b.iarg[4 + k] != 0);
    if (voll || elBewegt(b.darg[0], alt.darg[0]) || elBewegt(b.darg[1], alt.darg[1])) {
        // A move recomputes the text, overwriting a typed one.
        elMassVektorZeigen(b);
        elMassText(b);
    }
    if (voll || std::strcmp(b.text, alt.text) != 0) wiTextSetzen(EL_TEXT, b.text);
}

// The vector from the length field and an angle field.
void elMassWinkel(BEF& b, int winkelFeld)
{
    ElVektor(elZahl(EL_LAENGE), elZahl(winkelFeld), &b.darg[0], &b.darg[1]);
    elVektorZeigen(b);
    // The other angle field gets the same text, so both angle fields always agree after an edit.
    wiTextSetzen(winkelFeld == EL_WINKEL ? EL_LINIENWINKEL : EL_WINKEL, elFeldText(winkelFeld).c_str());
    elMassText(b);
}

bool elMassFeld(int id, WPARAM wp, BEF& b)
{
    if (id >= EL_HILFSLINIE_AN_1 && id <= EL_HILFSLINIE_AN_4) {
        if (!elGeklickt(wp)) return false;
        b.iarg[4 + id - EL_HILFSLINIE_AN_1] = wiKnopf(id) ? 1 : 0;
        return true;
    }
    if (id == EL_ENDZEICHEN) {
        if (HIWORD(wp) != CBN_SELCHANGE) return false;
        // max keeps the -1 of an empty selection out of iarg[0].
        b.iarg[0] = std::max(0, wiComboWahl(EL_ENDZEICHEN));
        return true;
    }
    if (id == EL_LINIE_HOLEN) {
        // Taken even when no line is found; ElMassLinieNehmen then leaves the element alone.
        ElMassLinieNehmen(&b);
        return true;
    }
    if (!wiEditGetippt(id, wp)) return false;
    switch (id) {
    case EL_X:
    case EL_Y:
        b.darg[id - EL_X] = elZahl(id);
        elLaengeZeigen(b);
        wiTextSetzen(EL_LINIENWINKEL, elFeldText(EL_WINKEL).c_str());
        elMassText(b);
        return true;
    case EL_LAENGE:
    case EL_WINKEL: elMassWinkel(b, EL_WINKEL); return true;
    case EL_LINIENWINKEL: {
        // The middle of the measured vector stays where it was.
        const double l = VektorLaenge(b.darg[0], b.darg[1]) / 2;
        const int alt = VektorWinkel(b.darg[0], b.darg[1]);
        elMassWinkel(b, EL_LINIENWINKEL);
        const int neu = VektorWinkel(b.darg[0], b.darg[1]);
        const STT z = BaubfZustandHolen();
        // A scale of 0 counts as 1.
        const double m = z.mass != 0 ? z.mass : 1.0;
        BaubfStartXY(z.x - (CosZehntel(neu) - CosZehntel(alt)) * l * m, z.y - (SinZehntel(neu) - SinZehntel(alt)) * l * m);
        BaubfSchritt(BaubfSchrittHolen());
        return true;
    }
    case EL_ABSTAND:
        MassAbstandSetzen(&b, elZahl(EL_ABSTAND));
        // MassAbstandSetzen may change all four values, so all four fields are rewritten.
        for (int k = 0; k < 4; ++k) DlgZahlSetzen(ELMASSFELD[k], b.darg[4 + k]);
        return true;
    case EL_MASSWERT: b.darg[3] = elZahl(EL_MASSWERT); return true;
    case EL_HILFSLINIE_1:
    case EL_HILFSLINIE_2:
    case EL_HILFSLINIE_3:
    case EL_HILFSLINIE_4: b.darg[4 + id - EL_HILFSLINIE_1] = elZahl(id); return true;
    case EL_TEILER:
    case EL_FAKTOR:
    case EL_STELLEN:
        // Maps each field onto its slot: divisor 1, factor 2, decimals 3.
        b.iarg[id == EL_TEILER ? 1 : id == EL_FAKTOR ? 2 : 3] = wiZahlHolen(id);
        elMassText(b);
        return true;
    case EL_TEXT: {
        char t[41] = "";
        wiTextHolen(EL_TEXT, t, 40);
        BefTextSetzen(&b, t);
        return true;
    }
    default: return false;
    }
}

void elMassAnfang(BEF& b)
{
    wiComboLeeren(EL_ENDZEICHEN);
    // Seven end-mark entries, from text numbers 340 to 346. Row i is iarg[0].
    for (int n = 340; n <= 346; ++n) wiComboAnhaengen(EL_ENDZEICHEN, TextNr1000(n));
    // Without a marked object under the cursor, the element starts from the editor's defaults but
    // keeps the construction's code. A marked object keeps its own values.
    if (!CursorObjMarkiert()) {
        const int code = b.code;
        b = elMassFrisch();
        b.code = static_cast<uint8_t>(code);
    }
}
void elMassReset(BEF& b)
{
    // The switches, end mark and text settings in iarg stay for the next element.
    for (int k = 0; k < 8; ++k) b.darg[k] = 0;
    b.text[0] = '\0';
}


// ---- Component placement DB1211 --------------------------------------------------------------------------

constexpr int ELZB = 80, ELZBW = 81, ELZBU = 86;
// The name cap, also the typing limit of the component field.
constexpr int ELNAMESUP = 20;
constexpr int ELGROSS = 200;  // dialog units of the enlarged preview at most

void elBauListe(const char* name)
{
    // The list holds the name first, then its equivalents without any entry equal to it. An empty
    // name leaves the list empty.
    wiListeLeeren(EL_AEQUIVALENTE);
    if (name[0] == '\0') return;
    wiListeAnhaengen(EL_AEQUIVALENTE, name);
    char aequi[BAUAEQUISUP][BAUNAMSUP + 1];
    const int n = BauAequivalente(name, aequi);
    for (int i = 0; i < n && i < BAUAEQUISUP; ++i)
        if (strvgl(aequi[i], name) != 0) wiListeAnhaengen(EL_AEQUIVALENTE, aequi[i]);
}

LPARAM elLParam = 0;  // of the notification a handler works on

void elBauVorschau(const BEF& b)
{
    BtlVorschauZeichnen(b.text, nullptr, EL_VORSCHAU, wiKnopf(EL_VORSCHAU_TEXTE), wiKnopf(EL_VORSCHAU_ANSCHLUESSE));
}

// The enlarged preview over the list, drawn like the small one.
void elBauGross(const BEF& b)
{
    // One enlarged preview at a time, and none without a component name.
    if (b.text[0] == '\0' || VorschauFenster() != 0) return;
    HWND gross = VorschauAnlegen(wiDlgFenster(), EL_AEQUIVALENTE, 0, ELGROSS, EL_VORSCHAU_GROSS);
    if (gross != 0)
        BtlVorschauFenster(b.text, nullptr, gross, wiKnopf(EL_VORSCHAU_TEXTE), wiKnopf(EL_VORSCHAU_ANSCHLUESSE));
}

// A drag of the preview onto the drawing (1 start, 2 move, 3 stop). The
// drop ends the drag, which lets the construction go: the component is
// taken up again at the drop point and placed there by "Übernehmen".
bool elBauZieht = false;

void elBauZiehen(int phase, const BEF& b)
{
    if (phase == 1) {
        if (b.text[0] == '\0') return;
        elBauZieht = true;
        ZiehenAnfang(3, b.text);
    } else if (phase == 2 && elBauZieht) {
        ZiehenDispStop(EL_VORSCHAU);
    } else if (phase == 3 && elBauZieht) {
        elBauZieht = false;
        const STT* s = BefAktZustand();
        // The drop point is read from the editor state before ZiehenEnde. Only a result of 1 goes
        // on.
        const double x = s->x, y = s->y;
        if (ZiehenEnde() != 1) return;
        // If no construction runs after the drop, one starts at the drop point with this
        // component.
        if (!BaubfAktiv()) {
            BaubfStartenBei(b.code, x, y);
            BaubfSetzen(&b);
        }
        // Posted rather than called, so the apply runs as its own command after this handler and
        // its fill guard have returned.
        PostMessage(wiDlgFenster(), WM_COMMAND, EL_UEBERNEHMEN, 0);
    }
}

// The type text of the equipment item the editor links to the current
// object (the marked component under the cursor), looked up as picking
// links it: by its component name, the drawing and its position, so that
// an item assigned after the pick shows too. "" without equipment linking
// or without an item.
std::string elBauTyp()
{
    const int obj = CursorObjekt();
    BEF b;
    STT s;
    // Any failing check gives an empty type.
    if (!AppAktiv() || obj < 0 || !CursorObjMarkiert() || TzObjHolen(obj, &b, &s) != 0 || !BefIstZB(b.code))
        return "";
    appgeraet g;
    // An id of 0 means no item is linked at that position.
    const uint32_t id = BtlAnPositionId(b.text, modh::EditorZeiName(), s.x, s.y);
    if (id == 0 || GesHolen(id, &g) != 0) return "";
    return g.tt;
}

// The type text at the last fill.
std::string elBauTypGezeigt;

void elBauFuellen(BEF& b, const BEF& alt, bool voll)
{
    const bool namen = voll || std::strcmp(b.text, alt.text) != 0;
    if (namen) {
        wiTextSetzen(EL_BAUTEIL, b.text);
        elBauVorschau(b);
    }
    // The list is built only on a full fill, so it stays while the user picks from it.
    if (voll) elBauListe(b.text);
    if (voll || b.iarg[0] != alt.iarg[0]) wiZehntelSetzen(EL_BAUTEIL_RICHTUNG, b.iarg[0]);
    // The direction field and the second step are enabled only for ELZBW.
    const bool frei = b.code == ELZBW;
    wiItemFrei(EL_BAUTEIL_RICHTUNG, frei);
    wiItemFrei(EL_SCHRITT_2, frei);
    // Looked up on every fill, so an item assigned later shows at the next refresh.
    const std::string typ = elBauTyp();
    if (voll || typ != elBauTypGezeigt) wiTextSetzen(EL_TYP, typ.c_str());
    elBauTypGezeigt = typ;
}

void elBauName(BEF& b, const char* name)
{
    BefTextSetzen(&b, name);
    elBauVorschau(b);
}

bool elBauFeld(int id, WPARAM wp, BEF& b)
{
    switch (id) {
    case EL_BAUTEIL: {
        if (!elGetippt(wp)) return false;
        // At most ELNAMESUP characters are taken.
        char t[ELNAMESUP + 1] = "";
        wiTextHolen(EL_BAUTEIL, t, ELNAMESUP);
        elBauName(b, t);
        return true;
    }
    case EL_BAUTEIL_RICHTUNG:
        if (!elGetippt(wp)) return false;
        b.iarg[0] = wiWinkelHolen(EL_BAUTEIL_RICHTUNG);
        return true;
    case EL_VORSCHAU:
        // A double or right click opens the enlarged preview; any other notification may be a drag
        // phase.
        if (elLParam == VORSCHAUDOPPEL || elLParam == VORSCHAURECHTS) {
            elBauGross(b);
        } else if (const int phase = BliVorschauZiehPhase(elLParam)) {
            elBauZiehen(phase, b);
            return false;  // the drag handles the construction itself
        }
        return true;
    // A click on the enlarged preview closes it.
    case EL_VORSCHAU_GROSS: VorschauEntfernen(); return true;
    case EL_AEQUIVALENTE: {
        if (HIWORD(wp) != LBN_SELCHANGE && HIWORD(wp) != LBN_DBLCLK) return false;
        VorschauEntfernen();
        const int n = wiListeWahl(EL_AEQUIVALENTE);
        char t[BAUNAMSUP + 1] = "";
        // No selection, or an entry longer than BAUNAMSUP, is not taken.
        if (n < 0 || SendMessage(wiItem(EL_AEQUIVALENTE), LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) > BAUNAMSUP)
            return false;
        wiListeText(EL_AEQUIVALENTE, n, t);
        // The name field is written under the handler's guard, so its change is not taken a second
        // time.
        wiTextSetzen(EL_BAUTEIL, t);
        elBauName(b, t);
        return true;
    }
    case EL_VORSCHAU_TEXTE:
    case EL_VORSCHAU_ANSCHLUESSE:
        if (!elGeklickt(wp)) return false;
        elBauVorschau(b);
        return true;
    default: return false;
    }
}

// The mouse follows the column or the row the component continues in.
void elBauAnfang(BEF& b)
{
    wiKnopfSetzen(EL_VORSCHAU_TEXTE, 1);
    wiKnopfSetzen(EL_VORSCHAU_ANSCHLUESSE, 1);
    // The component dialog starts at step 0.
    BaubfSchritt(0);
    double box[4];
    const STT vor = BaubfZustandHolen();
    STT nach = vor;
    BefAusdehnung(&b, &vor, box, &nach);
    // BefAusdehnung gives the state after placing the component. Axis 1 when only x stays within
    // 0.1, axis 2 when only y stays, else 0.
    const bool x = !elBewegt(nach.x, vor.x), y = !elBewegt(nach.y, vor.y);
    BaubfAchse(x && !y ? 1 : !x && y ? 2 : 0);
}
void elBauSchluss()
{
    // Drag, enlarged preview and axis are all released, so the next opening starts clean.
    elBauZieht = false;
    VorschauEntfernen();
    BaubfAchse(0);
}
// Only the direction resets; elAnwenden has already copied the name from the applied element.
void elBauReset(BEF& b) { b.iarg[0] = 0; }

// The anfang step for dialogs that adjust nothing at opening.
void elNichts(BEF&) {}

// The order must match the rows of elDialoge, which the templates index by these values.
enum ElNr { EL1200, EL1207, EL1208, EL1220, EL1221, EL1222, EL1223, EL1224, EL1203, EL1206, EL1209, EL1211, ELANZAHL };

// gezeigt starts empty and schritt at -1; the full fill in elInit overwrites both.
ElDialog elDialoge[ELANZAHL] = {
    {"DB1200", 40, 2, elLinieFuellen, elLinieFeld, elLinieReset, elNichts, {}, -1},
    {"DB1207", 95, 2, elUnterbrechungFuellen, elUnterbrechungFeld, elUnterbrechungReset, elNichts, {}, -1},
    {"DB1208", 69, 2, elBildFuellen, elBildFeld, elBildReset, elNichts, {}, -1},
    {"DB1220", 67, 3, elKreisFuellen, elKreisFeld, elFlaecheReset, elNichts, {}, -1},
    {"DB1221", 68, 3, elRechteckFuellen, elRechteckFeld, elFlaecheReset, elNichts, {}, -1},
    {"DB1222", 63, 2, elDreieckFuellen, elDreieckFeld, elDreieckReset, elDreieckAnfang, {}, -1},
    {"DB1223", 64, 2, elBogenFuellen, elBogenFeld, elTeilkreisReset, elBogenAnfang, {}, -1},
    {"DB1224", 65, 2, elArcFuellen, elArcFeld, elArcReset, elBogenAnfang, {}, -1},
    {"DB1203", 92, 3, elQvbFuellen, elQvbFeld, elQvbReset, elNichts, {}, -1},
    {"DB1206", 175, 2, elMessFuellen, elMessFeld, elMessReset, elMessAnfang, {}, -1, elMessSchluss},
    {"DB1209", ELZML, 9, elMassFuellen, elMassFeld, elMassReset, elMassAnfang, {}, -1},
    {"DB1211", ELZB, 3, elBauFuellen, elBauFeld, elBauReset, elBauAnfang, {}, -1, elBauSchluss, ELZBU},
};

// ---- The core ----------------------------------------------------------------------------------------------

void elFuellen(ElDialog& d, bool voll)
{
    const int schritt = BaubfSchrittHolen();
    BEF b;
    b = BaubfHolen();
    const BEF vorher = b;
    DbFuellen f;
    // The step radios are rewritten only when the step changed.
    if (voll || schritt != d.schritt) wiRadioSetzen(EL_SCHRITT_1, schritt, d.schritte);
    d.fuellen(b, d.gezeigt, voll);
    // Written back only when the fill completed the element, so a plain refresh does not touch the
    // construction.
    if (std::memcmp(&b, &vorher, sizeof b) != 0) BaubfSetzen(&b);
    d.gezeigt = b;
    d.schritt = schritt;
}

template <int N> int elInit(int, const char* const*)
{
    ElDialog& d = elDialoge[N];
    DbDlgAnfang(DBGRDELEMENT);
    wiGrenzenSetzen(
        {{EL_BILDDATEI, 80}, {EL_TEXT, 40}, {EL_BAUTEIL, ELNAMESUP}, {EL_WINKEL, 63}, {EL_LINIENWINKEL, 63}});
    // Every dialog except the component one calls ObjBearbeiten with its code; elOeffnen sets up
    // the component construction.
    if (N != EL1211) ObjBearbeiten(d.code);
    BEF b;
    b = BaubfHolen();
    {
        DbFuellen f;
        // anfang runs under a guard because some versions write fields, such as the DB1206 radios
        // and numbers.
        d.anfang(b);
    }
    // Cleared first; the full fill that follows sets it from the radii.
    if (N == EL1220 || N == EL1223 || N == EL1224) wiKnopfSetzen(EL_ELLIPSE, 0);
    // The adjusted element is written before the fill, so the fill compares against it.
    BaubfSetzen(&b);
    elFuellen(d, true);
    wiKnopfSetzen(EL_SCHLIESSEN_NACH_UEBERNAHME, 1);
    wiItemFont(EL_SCHLIESSEN_NACH_UEBERNAHME, OFSchrift(2));
    // Set to 1 here and back to 0 in elExit.
    BaubfDialogOffen(1);
    return 0;
}

template <int N> int elExit()
{
    // schluss runs while the fields still exist, before DbDlgEnde.
    if (elDialoge[N].schluss != nullptr) elDialoge[N].schluss();
    DbDlgEnde(DBGRDELEMENT);
    BaubfDialogOffen(0);
    BaubfAbbrechen();  // what was not applied is discarded
    return 0;
}

void elAnwenden(ElDialog& d)
{
    // Kept before BaubfAbsetzen for its code and its name.
    const BEF vorher = BaubfHolen();
    BaubfAbsetzen();
    // With the box on, apply closes the dialog; otherwise a new construction of the same kind
    // starts.
    if (wiKnopf(EL_SCHLIESSEN_NACH_UEBERNAHME)) {
        wiDlgSchliessen();
        return;
    }
    BEF b;
    BaubfAbbrechen();
    // A component dialog restarts with the code it just placed when that code lies in its range;
    // otherwise it uses d.code.
    BaubfStarten(elEigen(d, vorher.code) ? vorher.code : d.code);
    b = BaubfHolen();
    // What the reset keeps (the component's name) comes from the element.
    if (d.bis != 0) BefTextSetzen(&b, vorher.text);
    d.zuruecksetzen(b);
    BaubfSetzen(&b);
    // The new element is shown in full, then the focus goes back to the editor.
    elFuellen(d, true);
    EdtFokus();
}

template <int N> int elBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht != WM_COMMAND) return 0;
    ElDialog& d = elDialoge[N];
    const int id = LOWORD(wp);
    switch (id) {
    case 1:
        if (!DbEnter()) elAnwenden(d);
        return 1;
    case EL_UEBERNEHMEN: elAnwenden(d); return 1;
    // Escape goes to the editor's keys instead of closing the dialog.
    case 2: EdtTastenZurueck(); return 1;
    case EL_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case 2999:  // the editor's refresh, sent to every dialog
        if (BaubfAktiv() && elEigen(d, BaubfCode()))
            elFuellen(d, false);
        else
            wiDlgSchliessen();  // finished or another kind started
        return 1;
    default: break;
    }
    // Notifications raised by a fill stop here, so the handlers below see only the user's changes.
    if (DbFuellt()) return 1;
    if (id >= EL_SCHRITT_1 && id < EL_SCHRITT_1 + d.schritte) {
        // A click selects the step by its offset from the first radio.
        if (elGeklickt(wp)) BaubfSchritt(id - EL_SCHRITT_1);
        return 1;
    }
    BEF b;
    b = BaubfHolen();
    bool genommen;
    {
        DbFuellen f;  // dependent fields written by the handler
        elLParam = lp;
        genommen = d.feld(id, wp, b);
    }
    // 0 lets an id no handler took go on to default processing.
    if (!genommen) return 0;
    // gezeigt is updated before BaubfSetzen, so the refresh that follows finds no move and leaves
    // the field being typed in alone.
    d.gezeigt = b;
    BaubfSetzen(&b);
    return 1;
}

template <int N> void elOeffnen()
{
    const ElDialog& d = elDialoge[N];
    // When DbAndererBefehl returns true, the dialog does not open.
    if (DbAndererBefehl(d.code, d.bis)) return;
    if (N == EL1211) {
        // A marked component under the cursor is taken; nothing else opens it.
        if (!BaubfAktiv() && CursorObjMarkiert()) {
            BEF b;
            CursorObjHolen(&b);
            if (elEigen(d, b.code)) {
                BaubfStarten(b.code);
                BaubfSetzen(&b);
            }
        }
        // Without a running construction of its own range, the component dialog does not open.
        if (!BaubfAktiv() || !elEigen(d, BaubfCode())) return;
    }
    EdtDialogOeffnen(elDialoge[N].vorlage, elInit<N>, elExit<N>, elBefehl<N>);
}

}  // namespace

void ElVektor(double laenge, double grad, double* x, double* y)
{
    // Degrees become rounded tenths: 45.04 gives 450.
    const int a = static_cast<int>(grad * 10 + 0.5);
    *x = CosZehntel(a) * laenge;
    *y = SinZehntel(a) * laenge;
}

void ElBogenSeite(int* anfang, int* ende)
{
    // The middle turns by 1800 and the span is kept. For example, start 0 and end 900 give m 2250
    // and h 450, so start 2700 and end 1800. Applying it again gives 0 and 900 back.
    const int m = (*anfang + *ende) / 2 + 1800;
    const int h = (*ende - *anfang) / 2;
    int s = m + h, e = m - h;
    // Both ends shift together, so their difference stays the same.
    if (s > 3599) {
        s -= 3600;
        e -= 3600;
    }
    if (e < 0) {
        s += 3600;
        e += 3600;
    }
    *anfang = s;
    *ende = e;
}

// The end moves by the start's change, keeping the span; there is no wrap at 3600.
int ElBogenAnfang(int altAnfang, int neuAnfang, int ende) { return ende + (neuAnfang - altAnfang); }

void ElBildOrdner(int bauteile, const char* name, char* pfad, size_t groesse)
{
    // With the folder flag set, the path comes from the component library for the editor's bd.
    // Otherwise it is the name in the project folder.
    if (bauteile) {
        char bib[BAUPFADSUP + 1] = "";
        BauVerzDatei(modh::EditorZustand()->bd, name, nullptr, bib, sizeof bib);
        strkopie(pfad, groesse, bib, static_cast<int>(groesse) - 1);
    } else {
        PfadProjekt(pfad, groesse, name);
    }
}

int ElBildNatur(const char* pfad, double* breite, double* hoehe)
{
    *breite = *hoehe = 0;
    // Width and height are already zeroed, so every failure leaves 0, 0.
    if (dateilaenge(pfad) < 0) return -1;
    const char* punkt = std::strrchr(pfad, '.');
    const char* endung = punkt != nullptr ? punkt + 1 : "";
    // Metafile sizes are taken as given, with the height's sign flipped.
    if (strvgl(endung, "wmf") == 0 || strvgl(endung, "emf") == 0) {
        double w = 0, h = 0;
        const int r = strvgl(endung, "wmf") == 0 ? WmfGroesse(pfad, &w, &h) : EmfGroesse(pfad, &w, &h);
        if (r != 0) return -1;
        *breite = w;
        *hoehe = -h;
        return 0;
    }
    // Only png, bmp and jpg are measured as rasters; any other extension fails.
    const int art = strvgl(endung, "png") == 0 ? BILD_PNG : strvgl(endung, "bmp") == 0 ? BILD_BMP
                  : strvgl(endung, "jpg") == 0 ? BILD_JPG : -1;
    int w = 0, h = 0;
    if (art < 0 || BildGroesse(pfad, art, &w, &h) != 0) return -1;
    // Rasters count at 300 dots per inch.
    *breite = w * 25.4 / 300;
    *hoehe = h * -25.4 / 300;
    return 0;
}

int ElBildNehmen(const char* pfad, BEF* b)
{
    const char* schnitt = std::strrchr(pfad, '/');
    const char* name = schnitt != nullptr ? schnitt + 1 : pfad;
    // The project folder is tried first, then the component folder. The path must equal the name's
    // place in one of them exactly.
    for (int bauteile = 0; bauteile <= 1; ++bauteile) {
        char dort[VERSUP + BEFTEXTSUP + 2];
        ElBildOrdner(bauteile, name, dort, sizeof dort);
        if (strvgl(dort, pfad) == 0) {
            BefTextSetzen(b, name);
            b->iarg[0] = bauteile;
            return 0;
        }
    }
    return -1;
}

std::string ElMassText(double laenge, int teiler, int faktor, int stellen)
{
    // A divisor of 0 means no division. For example, length 1234 with divisor 10, factor 1 and 1
    // decimal gives 123.4 before formatting.
    double w = teiler != 0 ? laenge / teiler : laenge;
    w *= faktor;
    char t[ELMASSTEXTSUP + 1] = "";
    // The decimals are clamped to 0 to 9. StrPunktKomma is applied only when decimals are asked
    // for.
    zahltext(t, sizeof t, w, ELMASSTEXTSUP, std::clamp(stellen, 0, 9));
    strtrim(t);
    if (stellen != 0) StrPunktKomma(t);
    return t;
}

int ElMassLinieNehmen(BEF* b)
{
    const STT* z = modh::EditorZustand();
    // Without an editor state nothing is taken and 0 is returned.
    if (z == nullptr) return 0;
    const double cx = z->x, cy = z->y;
    // The search covers a square of ±ELSUCHE around the cursor.
    const double r[4] = {cx - ELSUCHE, cy - ELSUCHE, cx + ELSUCHE, cy + ELSUCHE};
    // best starts at 10000, which also signals that nothing was found.
    double best = 10000, nah[2] = {0, 0}, fern[2] = {0, 0};
    auto strecke = [&](double x1, double y1, double x2, double y2) {
        // An axis-parallel segment is skipped unless the cursor lies within its span: cy between
        // the ends of a vertical one, cx between the ends of a horizontal one.
        if (std::fabs(x1 - x2) < 0.1 && (cy < std::min(y1, y2) || cy > std::max(y1, y2))) return;
        if (std::fabs(y1 - y2) < 0.1 && (cx < std::min(x1, x2) || cx > std::max(x1, x2))) return;
        // The distance is measured, as x plus y offsets, to the nearer end. On a tie the second
        // point counts as near.
        const double d1 = std::fabs(x1 - cx) + std::fabs(y1 - cy), d2 = std::fabs(x2 - cx) + std::fabs(y2 - cy);
        const double d = std::min(d1, d2);
        if (d >= best) return;
        best = d;
        const bool erstes = d1 < d2;
        nah[0] = erstes ? x1 : x2;
        nah[1] = erstes ? y1 : y2;
        fern[0] = erstes ? x2 : x1;
        fern[1] = erstes ? y2 : y1;
    };
    TzBereichDurchlaufen(r, [&](int, const STT* s, const BEF* o) {
        const double m = s->mass != 0 ? s->mass : 1.0;
        // Code 40 lines (DB1200's code) are rotated by their direction. Code 68 rectangles
        // (DB1221's code) give their four unrotated edges.
        if (o->code == 40) {
            double dx = o->darg[0] * m, dy = o->darg[1] * m;
            Drehen(s->richtung, &dx, &dy);
            strecke(s->x, s->y, s->x + dx, s->y + dy);
        } else if (o->code == 68) {
            const double w = o->darg[0] * m, h = o->darg[1] * m;
            const double e[4][2] = {{s->x, s->y}, {s->x + w, s->y}, {s->x + w, s->y + h}, {s->x, s->y + h}};
            for (int k = 0; k < 4; ++k) strecke(e[k][0], e[k][1], e[(k + 1) % 4][0], e[(k + 1) % 4][1]);
        }
    });
    if (best >= 10000) return 0;
    // The construction starts at the near end. The vector points to the far end and is divided by
    // the construction's scale.
    BaubfStartXY(nah[0], nah[1]);
    const STT zs = BaubfZustandHolen();
    const double m = zs.mass != 0 ? zs.mass : 1.0;
    b->darg[0] = (fern[0] - nah[0]) / m;
    b->darg[1] = (fern[1] - nah[1]) / m;
    // The second switch is turned on, and the construction goes on at step 2.
    b->iarg[5] = 1;
    BaubfSchritt(2);
    return 1;
}

// Each opener instantiates elOeffnen for its row of elDialoge.
void DB1200Oeffnen() { elOeffnen<EL1200>(); }
void DB1203Oeffnen() { elOeffnen<EL1203>(); }
void DB1206Oeffnen() { elOeffnen<EL1206>(); }
void DB1209Oeffnen() { elOeffnen<EL1209>(); }
void DB1211Oeffnen() { elOeffnen<EL1211>(); }
void DB1208Oeffnen() { elOeffnen<EL1208>(); }
void DB1207Oeffnen() { elOeffnen<EL1207>(); }
void DB1220Oeffnen() { elOeffnen<EL1220>(); }
void DB1221Oeffnen() { elOeffnen<EL1221>(); }
void DB1222Oeffnen() { elOeffnen<EL1222>(); }
void DB1223Oeffnen() { elOeffnen<EL1223>(); }
void DB1224Oeffnen() { elOeffnen<EL1224>(); }
