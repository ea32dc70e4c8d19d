// The PDF library's calls: instances, documents, pages, the drawing state,
// recording of drawing calls, fonts, images and navigation (prefix `DPL`,
// helpers `pdfbib`). Files, rendering and writing are in pdfbibdatei.cpp,
// text metrics in pdfbibtext.cpp, image reading in pdfbibbild.cpp.
// May call: platform/schreiber/pdfbibint.h, platform/basis/cp1252.h, platform/dateien/dateisys.h,
// platform/gdi/gdi.h and platform/gdi/gdiint.h (drawing into a DC).
//
// Invariants:
//  1. Every DPL call (but DPLLastErrorCode) sets the instance's error code.
//  2. A document always has at least one page; its selected page exists.
//  3. Ids (documents, fonts, images, destinations, outlines) come from one
//     counter per instance and are never reused.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>

#include "platform/basis/cp1252.h"
#include "platform/dateien/dateisys.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiint.h"
#include "platform/schreiber/pdfbibint.h"
#include "platform/basis/winconst.h"

namespace {

struct PdfbibInstanz {
    // Error code of the last DPL call on this instance; pdfbibInst resets it to DPL_OK at the
    // start of every call that goes through it, so it only ever reports the most recent call.
    int fehler = DPL_OK;
    // Starts at 1, so 0 is never a valid id and serves as "none" in gewaehlt, schrift and bild.
    int naechsteId = 1;
    // Kept in creation and load order, which is the 1-based order DPLGetDocumentID indexes.
    std::vector<std::unique_ptr<PdfbibDokument>> dokumente;
    // 0 when no document exists, for example after DPLRemoveDocument removed the last one.
    int gewaehlt = 0;  // selected document id
    // drawing state
    double breite = 1;
    // RGB components each in 0..1, enforced by pdfbibFarbeSetzen; only linie and fuellung go into
    // PdfbibStil, while text is copied into each text op instead.
    PdfbibFarbe linie, fuellung, text;
    // Shared with every op recorded while it is current, and compared by pointer in pdfbibNeuerOp,
    // so keeping the same pointer keeps the same style object.
    std::shared_ptr<const std::vector<double>> strich;  // null: solid
    // Reused by new ops as long as width, colours and dash pointer still match it.
    std::shared_ptr<const PdfbibStil> stil;  // the state of the last op recorded
    // Patterns set before, by their text: pens change their pattern with
    // every line (dashed, then solid for the end strokes, dashed again).
    std::vector<std::pair<std::wstring, std::shared_ptr<const std::vector<double>>>> striche;
    // Fonts keyed by their id; an id stays valid for the instance's lifetime since nothing here
    // removes fonts.
    std::map<int, PdfbibSchrift> schriften;
    // 0 means no font selected, which makes text calls fail with DPL_E_SCHRIFT.
    int schrift = 0;
    // Size in points and horizontal scaling in percent, snapshotted into every text op and used by
    // the metric calls.
    double groesse = 12, skala = 100;
    // 0..2, checked by DPLSetTextAlign.
    int ausrichtung = 0;
    // Held by shared pointer so ops that drew an image keep it alive after DPLReleaseImage drops
    // it here.
    std::map<int, std::shared_ptr<PdfbibBild>> bilder;
    // 0 means no image selected; DPLReleaseImage resets it to 0 when the selected image goes.
    int bild = 0;
    std::vector<double> pfad;  // x, y pairs of the path being built
    // True from DPLStartPath until DPLDrawPath records the path; while false, adding, closing and
    // drawing a path fail with DPL_E_PFAD.
    bool pfadOffen = false;
    // Only a flag copied into the op; no closing point is appended to pfad.
    bool pfadGeschlossen = false;
    // Owned by the instance so the returned pointer stays valid after DPLOutlineTitle returns,
    // until its next call on this instance overwrites it.
    std::wstring titelPuffer;  // what DPLOutlineTitle handed out
};

// Every instance by id; the function-local static is built on first use.
std::map<int, std::unique_ptr<PdfbibInstanz>>& pdfbibInstanzen()
{
    static std::map<int, std::unique_ptr<PdfbibInstanz>> tabelle;
    return tabelle;
}
// Only ever incremented, so an id freed by DPLReleaseLibrary is not handed out again.
int pdfbibNaechsteInstanz = 1;

// The id counter of the instance being served (for the loader's outline ids).
PdfbibInstanz* pdfbibAktuell = nullptr;
// Handed to the loader as a plain function, it draws from the counter of the instance pdfbibInst
// found last, which keeps loaded outline ids in the same sequence as every other id.
int pdfbibNeueId() { return pdfbibAktuell->naechsteId++; }

// Looks up an instance for a DPL call, clears its error code and records it for pdfbibNeueId; null
// for an unknown id, where no error code can be set.
PdfbibInstanz* pdfbibInst(int inst)
{
    auto& t = pdfbibInstanzen();
    auto it = t.find(inst);
    if (it == t.end()) return nullptr;
    it->second->fehler = DPL_OK;
    pdfbibAktuell = it->second.get();
    return it->second.get();
}

// Always returns 0 so a DPL call can fail with a single return statement.
int pdfbibFehler(PdfbibInstanz* in, int code)
{
    in->fehler = code;
    return 0;
}

PdfbibDokument* pdfbibDok(PdfbibInstanz* in, int id)
{
    for (auto& d : in->dokumente)
        if (d->id == id) return d.get();
    return nullptr;
}

// The instance's selected document, setting DPL_E_DOKUMENT when gewaehlt names none (0 or a
// removed id).
PdfbibDokument* pdfbibGewaehlt(PdfbibInstanz* in)
{
    PdfbibDokument* d = pdfbibDok(in, in->gewaehlt);
    if (!d) in->fehler = DPL_E_DOKUMENT;
    return d;
}

// The selected page for drawing: refused on pages of loaded files.
PdfbibSeite* pdfbibZeichenSeite(PdfbibInstanz* in)
{
    // Indexes the selected page without a range check, relying on the document always having its
    // selected page.
    PdfbibDokument* d = pdfbibGewaehlt(in);
    if (!d) return nullptr;
    PdfbibSeite& s = d->seiten[static_cast<size_t>(d->seite - 1)];
    // Pages with a source came from a loaded file and cannot take drawing.
    if (s.quelle) {
        in->fehler = DPL_E_FREMDSEITE;
        return nullptr;
    }
    // Marked as changed as soon as the page is handed out for drawing, even if the caller then
    // fails before recording.
    d->veraendert = true;
    return &s;
}

// The selected document of the instance `inst` (null with `in` null when the
// instance is unknown, else with the error set).
PdfbibDokument* pdfbibInstDok(int inst, PdfbibInstanz*& in)
{
    in = pdfbibInst(inst);
    // pdfbibInst reports an unknown instance with a null `in`, which callers use to tell that case
    // from "no document".
    return in ? pdfbibGewaehlt(in) : nullptr;
}

bool pdfbibSeiteDa(const PdfbibDokument* d, int seite)
{
    // Page numbers are 1-based: a 3-page document accepts 1..3.
    return seite >= 1 && seite <= static_cast<int>(d->seiten.size());
}

// Sets a drawing or text setting of the instance once its value passed the
// caller's check.
template <typename T>
int pdfbibWertSetzen(int inst, T PdfbibInstanz::*feld, T wert, bool gueltig)
{
    // The validity check is evaluated by the caller before this call, so a NaN value fails its
    // comparisons and is refused with DPL_E_ARGUMENT while the field keeps its old value.
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!gueltig) return pdfbibFehler(in, DPL_E_ARGUMENT);
    in->*feld = wert;
    return 1;
}

// A wide argument read up to DPL_TEXTSUP characters.
std::wstring pdfbibArg(const wchar_t* w)
{
    // A null argument reads as empty; longer text is cut to DPL_TEXTSUP characters.
    if (!w) return std::wstring();
    return std::wstring(w, wcsnlen(w, DPL_TEXTSUP));
}

// A wide path back to code page 1252; false when a character has no byte there.
bool pdfbibPfad(const wchar_t* w, std::string& aus)
{
    // Maps each character to a code page 1252 byte; a result of 0 or below has no byte and fails
    // the path, as does an empty path.
    aus.clear();
    for (wchar_t c : pdfbibArg(w)) {
        int b = plCpByte(static_cast<char32_t>(c));
        if (b <= 0) return false;
        aus.push_back(static_cast<char>(b));
    }
    return !aus.empty();
}

// A new op at the end of the page with the instance's drawing state; built
// in place, as most ops are lines recorded by the thousand.
PdfbibOp& pdfbibNeuerOp(PdfbibInstanz* in, PdfbibSeite* s, PdfbibOpArt art, int modus)
{
    // A new style is made only when a setting differs from the last op's; a thousand lines drawn
    // with one pen share one PdfbibStil.
    const PdfbibStil* z = in->stil.get();
    auto gleich = [](const PdfbibFarbe& a, const PdfbibFarbe& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // The dash pattern is compared by pointer, not by contents, which is why DPLSetLineDashEx
    // hands back its cached pointer for a pattern text it has seen.
    if (!z || z->breite != in->breite || !gleich(z->linie, in->linie) || !gleich(z->fuellung, in->fuellung) ||
        z->strich != in->strich)
        in->stil = std::make_shared<const PdfbibStil>(PdfbibStil{in->breite, in->linie, in->fuellung, in->strich});
    // emplace_back builds the op in the page's list; the reference is only valid until the next op
    // is added to that page.
    PdfbibOp& op = s->ops.emplace_back();
    op.art = art;
    op.stil = in->stil;
    op.modus = static_cast<uint8_t>(modus);
    return op;
}

int pdfbibForm(PdfbibInstanz* in, PdfbibOpArt art, int modus, std::initializer_list<double> p)
{
    // Mode is 0..2 for every shape; it is checked before the page so a bad mode does not mark the
    // document changed.
    if (modus < 0 || modus > 2) return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    pdfbibNeuerOp(in, s, art, modus).p = p;
    return 1;
}

int pdfbibFarbeSetzen(PdfbibInstanz* in, PdfbibFarbe& f, double r, double g, double b)
{
    // Each component must lie in 0..1; NaN fails both comparisons, and on failure the colour is
    // left unchanged.
    auto ok = [](double v) { return v >= 0.0 && v <= 1.0; };
    if (!ok(r) || !ok(g) || !ok(b)) return pdfbibFehler(in, DPL_E_ARGUMENT);
    f = {r, g, b};
    return 1;
}

PdfbibGliederung* pdfbibGliederungSuchen(PdfbibDokument* d, int id)
{
    for (auto& g : d->gliederung)
        if (g.id == id) return &g;
    return nullptr;
}

const PdfbibSchrift* pdfbibSchriftAktuell(PdfbibInstanz* in)
{
    // schrift is 0 until DPLSelectFont succeeds, and 0 is never a font id, so text needs a
    // selected font first.
    auto it = in->schriften.find(in->schrift);
    if (it == in->schriften.end()) {
        in->fehler = DPL_E_SCHRIFT;
        return nullptr;
    }
    return &it->second;
}

int pdfbibTextOp(int inst, double x, double y, double winkel, const wchar_t* text)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // The font is checked before the empty-text shortcut, so empty text still fails when no font
    // is selected.
    const PdfbibSchrift* sch = pdfbibSchriftAktuell(in);
    if (!sch) return 0;
    std::wstring w = pdfbibArg(text);
    // Returns before fetching the page, so empty text neither records an op nor marks the document
    // changed.
    if (w.empty()) return 1;  // nothing to draw is no failure
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    // Font, size, scaling, alignment and text colour are copied in, so settings changed later do
    // not alter text already recorded.
    auto t = std::make_shared<PdfbibTextTeil>();
    t->utf8 = pdfbibUtf8(w);
    t->schrift = *sch;
    t->groesse = in->groesse;
    t->skala = in->skala;
    t->ausrichtung = in->ausrichtung;
    t->farbe = in->text;
    PdfbibOp& op = pdfbibNeuerOp(in, s, PdfbibOpArt::Text, 0);
    op.p = {x, y};
    op.winkel = winkel;
    op.text = std::move(t);
    return 1;
}

int pdfbibBildOp(int inst, double x, double y, double w, double h, double winkel)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // The image is checked before the size, so with no image selected the error is DPL_E_BILD
    // whatever the size.
    auto it = in->bilder.find(in->bild);
    if (it == in->bilder.end()) return pdfbibFehler(in, DPL_E_BILD);
    if (!(w > 0) || !(h > 0)) return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    PdfbibOp& op = pdfbibNeuerOp(in, s, PdfbibOpArt::Bild, 0);
    op.p = {x, y, w, h};
    op.winkel = winkel;
    // Shares the image with the instance's map; the op keeps it alive after release.
    op.bild = it->second;
    return 1;
}

}  // namespace

// ---- Conversion ------------------------------------------------------------------------------
std::wstring pdfbibBreit(std::string_view cp1252, size_t max)
{
    // Stops after `max` characters even if bytes remain; every byte maps to one wide character.
    std::wstring w;
    for (size_t i = 0; i < cp1252.size() && w.size() < max; ++i)
        w.push_back(static_cast<wchar_t>(plCpUnicode(static_cast<unsigned char>(cp1252[i]))));
    return w;
}

// Characters with no 1252 byte become '?', and conversion stops at the terminating 0 or after
// `max` bytes.
std::string pdfbibSchmal(const wchar_t* text, size_t max)
{
    std::string s;
    if (!text) return s;
    for (size_t i = 0; text[i] != 0 && s.size() < max; ++i) {
        int b = plCpByte(static_cast<char32_t>(text[i]));
        s.push_back(b > 0 ? static_cast<char>(b) : '?');
    }
    return s;
}

// ---- Instance ------------------------------------------------------------------------------
int DPLCreateLibrary()
{
    // The first instance gets id 1; ids only grow.
    int id = pdfbibNaechsteInstanz++;
    pdfbibInstanzen()[id] = std::make_unique<PdfbibInstanz>();
    return id;
}

int DPLReleaseLibrary(int inst)
{
    auto& t = pdfbibInstanzen();
    auto it = t.find(inst);
    if (it == t.end()) return 0;
    // Forgets the current-instance pointer when it points at the instance being destroyed, so
    // pdfbibNeueId never reaches freed memory through it.
    if (pdfbibAktuell == it->second.get()) pdfbibAktuell = nullptr;
    t.erase(it);
    return 1;
}

int DPLLastErrorCode(int inst)
{
    // Reads the code directly rather than through pdfbibInst, which would reset it to DPL_OK
    // before it could be read.
    auto& t = pdfbibInstanzen();
    auto it = t.find(inst);
    // An unknown instance has no error field, so DPL_E_INSTANZ is returned in its place.
    return it == t.end() ? DPL_E_INSTANZ : it->second->fehler;
}

// ---- Documents -----------------------------------------------------------------------------
int DPLNewDocument(int inst)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    auto d = std::make_unique<PdfbibDokument>();
    d->id = in->naechsteId++;
    // Every new document starts with one empty page, keeping the rule that a document has at least
    // one page.
    d->seiten.emplace_back();
    // The new document becomes the selected one; its id is returned.
    in->gewaehlt = d->id;
    in->dokumente.push_back(std::move(d));
    return in->gewaehlt;
}

int DPLSelectedDocument(int inst)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Returns 0 with DPL_E_DOKUMENT when no document is selected.
    return pdfbibGewaehlt(in) ? in->gewaehlt : 0;
}

int DPLSelectDocument(int inst, int doc)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!pdfbibDok(in, doc)) return pdfbibFehler(in, DPL_E_DOKUMENT);
    in->gewaehlt = doc;
    return 1;
}

int DPLDocumentCount(int inst)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    return in ? static_cast<int>(in->dokumente.size()) : 0;
}

int DPLGetDocumentID(int inst, int index)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Index is 1-based over creation and load order: with two documents, 1 and 2 are valid and 0
    // or 3 fail.
    if (index < 1 || index > static_cast<int>(in->dokumente.size())) return pdfbibFehler(in, DPL_E_DOKUMENT);
    return in->dokumente[static_cast<size_t>(index - 1)]->id;
}

int DPLLoadFromFile(int inst, const wchar_t* path, const wchar_t* password)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    std::string pfad;
    // A path with a character outside code page 1252, or an empty path, fails with DPL_E_DATEI
    // before any file access.
    if (!pdfbibPfad(path, pfad)) return pdfbibFehler(in, DPL_E_DATEI);
    std::string daten;
    // Files are read up to 1 GiB (1 << 30 bytes).
    if (pdfbibDateiLesen(pfad, daten, size_t{1} << 30) != 0) return pdfbibFehler(in, DPL_E_DATEI);
    auto d = std::make_unique<PdfbibDokument>();
    // The loader draws its outline ids through pdfbibNeueId while this call runs, which works
    // because pdfbibInst just made this instance current.
    int rc = pdfbibPdfLaden(std::move(daten), pdfbibUtf8(pdfbibArg(password)), *d, pdfbibNeueId);
    if (rc != 0) return pdfbibFehler(in, rc);
    // The document id is drawn after loading, so it is higher than any id the loader took: with
    // the counter at 5 and three outlines loaded as 5, 6 and 7, the document gets 8.
    d->id = in->naechsteId++;
    in->gewaehlt = d->id;
    in->dokumente.push_back(std::move(d));
    // Returns 1 rather than the new id; DPLSelectedDocument gives the id, since the loaded
    // document is now selected.
    return 1;
}

int DPLMergeDocument(int inst, int doc)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    PdfbibDokument* ziel = pdfbibGewaehlt(in);
    if (!ziel) return 0;
    PdfbibDokument* quelle = pdfbibDok(in, doc);
    // A document cannot be merged into itself.
    if (!quelle || quelle == ziel) return pdfbibFehler(in, DPL_E_DOKUMENT);
    // Pages of the source follow the target's existing pages, so a source page n becomes page n +
    // versatz.
    int versatz = static_cast<int>(ziel->seiten.size());
    // Links of drawn pages point at destinations of their own document; those
    // come along with the pages, their page numbers moved.
    for (const PdfbibZiel& z : quelle->ziele) {
        // Copies keep their ids, so links on the copied pages, which name destinations by id,
        // still find them in the target: with 3 target pages, a destination on source page 2
        // points at page 5.
        PdfbibZiel k = z;
        k.seite += versatz;
        ziel->ziele.push_back(k);
    }
    // The source document keeps its pages and stays in the instance.
    ziel->seiten.insert(ziel->seiten.end(), quelle->seiten.begin(), quelle->seiten.end());
    ziel->veraendert = true;
    return 1;
}

int DPLRemoveDocument(int inst, int doc)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    auto& v = in->dokumente;
    auto it = std::find_if(v.begin(), v.end(), [doc](const auto& d) { return d->id == doc; });
    if (it == v.end()) return pdfbibFehler(in, DPL_E_DOKUMENT);
    v.erase(it);
    // When the selected document goes, the selection falls to the last document in the list, or to
    // 0 when none is left.
    if (in->gewaehlt == doc) in->gewaehlt = v.empty() ? 0 : v.back()->id;
    return 1;
}

int DPLSaveToFile(int inst, const wchar_t* path)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    std::string pfad;
    if (!pdfbibPfad(path, pfad)) return pdfbibFehler(in, DPL_E_DATEI);
    std::string daten;
    // The whole file is built in memory first; if that fails, nothing is written and the
    // generator's code becomes the error.
    int rc = pdfbibPdfErzeugen(*d, daten);
    if (rc != 0) return pdfbibFehler(in, rc);
    if (plDsDateiErsetzen(pfad.c_str(), daten.data(), daten.size()) != 0) return pdfbibFehler(in, DPL_E_SCHREIBEN);
    return 1;
}

int DPLSetPageMode(int inst, int mode)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // Page mode 0..3; the value is only stored here.
    if (mode < 0 || mode > 3) return pdfbibFehler(in, DPL_E_ARGUMENT);
    d->seitenModus = mode;
    return 1;
}

int DPLPageCount(int inst)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    return d ? static_cast<int>(d->seiten.size()) : 0;
}

// ---- Pages ---------------------------------------------------------------------------------
int DPLNewPage(int inst)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // The new page takes the size of the selected page, which need not be the last page.
    const PdfbibSeite& alt = d->seiten[static_cast<size_t>(d->seite - 1)];
    PdfbibSeite neu;
    neu.breite = alt.breite;
    neu.hoehe = alt.hoehe;
    // Room for as many ops as the page before: pages of a document are
    // drawn alike, and a list doubling its way up moves every op again.
    neu.ops.reserve(alt.ops.size());
    // Appended at the end; the selected page stays the same, so drawing continues on the old page
    // until DPLSelectPage moves it.
    d->seiten.push_back(std::move(neu));
    d->veraendert = true;
    // The page count, which is also the new page's number.
    return static_cast<int>(d->seiten.size());
}

int DPLSelectPage(int inst, int page)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    if (!pdfbibSeiteDa(d, page)) return pdfbibFehler(in, DPL_E_SEITE);
    d->seite = page;
    return 1;
}

int DPLSelectedPage(int inst)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    return d ? d->seite : 0;
}

int DPLSetPageSize(int inst, const wchar_t* name)
{
    struct Format {
        const char* name;
        double b, h;
    };
    static const Format formate[] = {
        {"A3", 841.9, 1190.6}, {"A4", 595.3, 841.9}, {"A5", 419.5, 595.3},
        {"LETTER", 612, 792},  {"LEGAL", 612, 1008},
    };
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    std::string n;
    // Uppercases ASCII so "a4 landscape" matches; characters from 128 up become '?' and can match
    // no format.
    for (wchar_t c : pdfbibArg(name)) n.push_back(c < 128 ? static_cast<char>(std::toupper(static_cast<int>(c))) : '?');
    bool quer = false;
    const std::string zusatz = " LANDSCAPE";
    // The suffix is only stripped when something precedes it, so " LANDSCAPE" alone stays
    // unstripped and matches no format.
    if (n.size() > zusatz.size() && n.compare(n.size() - zusatz.size(), zusatz.size(), zusatz) == 0) {
        quer = true;
        n.resize(n.size() - zusatz.size());
    }
    const Format* f = nullptr;
    for (const Format& k : formate)
        if (n == k.name) f = &k;
    if (!f) return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    // Sizes are in points; landscape swaps them, so "A4 Landscape" gives 841.9 wide by 595.3 high.
    s->breite = quer ? f->h : f->b;
    s->hoehe = quer ? f->b : f->h;
    return 1;
}

double DPLPageHeight(int inst)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0.0;
    PdfbibDokument* d = pdfbibGewaehlt(in);
    // The height of the selected page, or 0.0 when no document is selected.
    return d ? d->seiten[static_cast<size_t>(d->seite - 1)].hoehe : 0.0;
}

int DPLRenderPageToDC(int inst, int dpi, int page, HDC hdc)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    if (!pdfbibSeiteDa(d, page)) return pdfbibFehler(in, DPL_E_SEITE);
    // dpi must be 1..4800; the page is rasterised at that resolution.
    if (dpi < 1 || dpi > 4800) return pdfbibFehler(in, DPL_E_ARGUMENT);
    RECT clip{};
    if (GetClipBox(hdc, &clip) == RGN_ERROR) return pdfbibFehler(in, DPL_E_GERAET);
    const PdfbibSeite& s = d->seiten[static_cast<size_t>(page - 1)];
    // Only the part of the page inside the clip box is rendered.
    int pw = static_cast<int>(std::ceil(s.breite * dpi / 72.0));
    int ph = static_cast<int>(std::ceil(s.hoehe * dpi / 72.0));
    // The clip box is clamped to the page's pixel area: left and top to at least 0, right and
    // bottom to at most the page size.
    int l = std::max(0L, static_cast<long>(clip.left)), t = std::max(0L, static_cast<long>(clip.top));
    int r = std::min(static_cast<long>(pw), static_cast<long>(clip.right));
    int b = std::min(static_cast<long>(ph), static_cast<long>(clip.bottom));
    if (r <= l || b <= t) return 1;  // nothing of the page is visible
    int w = r - l, h = b - t;
    cairo_surface_t* fl = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(fl);
    // Starts from a white background, as page ops only draw on top.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Shifts the page so the clip box's top-left page pixel lands at the surface origin; the
    // surface holds only the visible part.
    cairo_translate(cr, -l, -t);
    int rc = pdfbibSeiteRendern(*d, page, dpi, cr);
    cairo_destroy(cr);
    // The flush makes cairo's drawing visible in the pixel data read below.
    cairo_surface_flush(fl);
    if (rc == 0) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        bmi.bmiHeader.biHeight = -h;  // top row first
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        std::vector<uint32_t> bits(static_cast<size_t>(w) * static_cast<size_t>(h));
        const unsigned char* src = cairo_image_surface_get_data(fl);
        int stride = cairo_image_surface_get_stride(fl);
        // Rows are copied one at a time because cairo's stride can exceed w * 4 bytes, while the
        // bitmap handed to StretchDIBits has rows packed back to back.
        for (int y = 0; y < h; ++y)
            std::memcpy(&bits[static_cast<size_t>(y) * static_cast<size_t>(w)], src + static_cast<ptrdiff_t>(y) * stride,
                        static_cast<size_t>(w) * 4);
        // Draws the pixels 1:1 at the clip box position; a 0 result is a device failure.
        if (StretchDIBits(hdc, l, t, w, h, 0, 0, w, h, bits.data(), &bmi, DIB_RGB_COLORS, SRCCOPY) == 0)
            rc = DPL_E_GERAET;
    }
    cairo_surface_destroy(fl);
    // A render or device failure becomes the error code; the surface is destroyed on both paths.
    return rc == 0 ? 1 : pdfbibFehler(in, rc);
}

// ---- Drawing state -------------------------------------------------------------------------------
int DPLSetLineWidth(int inst, double width)
{
    // Width in points, 0..1000; NaN fails the comparison and is refused.
    return pdfbibWertSetzen(inst, &PdfbibInstanz::breite, width, width >= 0 && width <= 1000);
}

int DPLSetLineColor(int inst, double r, double g, double b)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    return in ? pdfbibFarbeSetzen(in, in->linie, r, g, b) : 0;
}

int DPLSetFillColor(int inst, double r, double g, double b)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    return in ? pdfbibFarbeSetzen(in, in->fuellung, r, g, b) : 0;
}

int DPLSetTextColor(int inst, double r, double g, double b)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    return in ? pdfbibFarbeSetzen(in, in->text, r, g, b) : 0;
}

int DPLSetLineDashEx(int inst, const wchar_t* pattern)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // An empty or null pattern selects solid lines.
    std::wstring text = pdfbibArg(pattern);
    if (text.empty()) {
        in->strich.reset();
        return 1;
    }
    // A pattern text seen before gets back its earlier pointer, so pens switching between dashed
    // and solid reuse the existing styles instead of making new ones.
    for (const auto& [t, v] : in->striche) {
        if (t == text) {
            in->strich = v;
            return 1;
        }
    }
    std::string s;
    // Characters from 128 up become '?', which the number parser below rejects.
    for (wchar_t c : text) s.push_back(c < 128 ? static_cast<char>(c) : '?');
    std::vector<double> v;
    const char* p = s.data();
    const char* ende = s.data() + s.size();
    double summe = 0;
    while (p < ende) {
        // Spaces, tabs and commas separate numbers, so "3, 2" and "3 2" both give the dashes 3 and
        // 2.
        if (*p == ' ' || *p == '\t' || *p == ',') {
            ++p;
            continue;
        }
        double x = 0;
        auto [q, ec] = std::from_chars(p, ende, x);
        // Each dash must parse and lie in 0..10000; negatives and NaN fail !(x >= 0), infinity
        // fails the upper bound.
        if (ec != std::errc() || !(x >= 0) || x > 10000) return pdfbibFehler(in, DPL_E_ARGUMENT);
        v.push_back(x);
        summe += x;
        p = q;
    }
    if (!v.empty() && !(summe > 0)) return pdfbibFehler(in, DPL_E_ARGUMENT);  // all zero: nothing would show
    // Ops share the pattern until it changes.
    if (v.empty()) {
        in->strich.reset();
        return 1;
    }
    // The current pointer is kept when the numbers match, so "3,2" after "3 2" shares one pattern
    // and one style.
    if (!in->strich || *in->strich != v) in->strich = std::make_shared<const std::vector<double>>(std::move(v));
    // At most 32 pattern texts are remembered; the oldest is dropped first.
    constexpr size_t STRICHESUP = 32;
    if (in->striche.size() >= STRICHESUP) in->striche.erase(in->striche.begin());
    in->striche.emplace_back(std::move(text), in->strich);
    return 1;
}

// ---- Shapes ------------------------------------------------------------------------------------------
int DPLDrawLine(int inst, double x0, double y0, double x1, double y1)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    // Lines always use mode 0.
    return in ? pdfbibForm(in, PdfbibOpArt::Linie, 0, {x0, y0, x1, y1}) : 0;
}

int DPLDrawBox(int inst, double left, double top, double width, double height, int mode)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    return in ? pdfbibForm(in, PdfbibOpArt::Box, mode, {left, top, width, height}) : 0;
}

int DPLDrawCircle(int inst, double x, double y, double radius, int mode)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Written as !(radius >= 0) so a NaN radius is refused as well as a negative one.
    if (!(radius >= 0)) return pdfbibFehler(in, DPL_E_ARGUMENT);
    return pdfbibForm(in, PdfbibOpArt::Kreis, mode, {x, y, radius});
}

int DPLDrawEllipse(int inst, double x, double y, double width, double height, int mode)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!(width >= 0) || !(height >= 0)) return pdfbibFehler(in, DPL_E_ARGUMENT);
    return pdfbibForm(in, PdfbibOpArt::Ellipse, mode, {x, y, width, height});
}

int DPLDrawEllipticArc(int inst, double x, double y, double width, double height, double start, double end,
                       double rotation, int mode)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Non-finite angles are refused before the loop below, which could not settle on them.
    if (!(width >= 0) || !(height >= 0) || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(rotation))
        return pdfbibFehler(in, DPL_E_ARGUMENT);
    // The arc runs counter-clockwise from start to end: an end below the
    // start comes one turn later.
    while (end < start) end += 360.0;
    // More than one turn is cut to one: 0 to 720 becomes 0 to 360.
    if (end - start > 360.0) end = start + 360.0;
    return pdfbibForm(in, PdfbibOpArt::Bogen, mode, {x, y, width, height, start, end, rotation});
}

int DPLStartPath(int inst, double x, double y)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Starting a path drops any unfinished one and clears the closed flag.
    in->pfad = {x, y};
    in->pfadOffen = true;
    in->pfadGeschlossen = false;
    return 1;
}

int DPLAddLineToPath(int inst, double x, double y)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Points can only be added between DPLStartPath and DPLDrawPath.
    if (!in->pfadOffen) return pdfbibFehler(in, DPL_E_PFAD);
    in->pfad.push_back(x);
    in->pfad.push_back(y);
    return 1;
}

int DPLClosePath(int inst)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!in->pfadOffen) return pdfbibFehler(in, DPL_E_PFAD);
    // Marks the path closed; further points may still be added.
    in->pfadGeschlossen = true;
    return 1;
}

int DPLDrawPath(int inst, int mode)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!in->pfadOffen) return pdfbibFehler(in, DPL_E_PFAD);
    // Both checks come before the page is fetched; on failure the path stays open so the call can
    // be repeated.
    if (mode < 0 || mode > 2) return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    PdfbibOp& op = pdfbibNeuerOp(in, s, PdfbibOpArt::Pfad, mode);
    // The points move into the op; clear() then leaves the moved-from vector empty for the next
    // path.
    op.p = std::move(in->pfad);
    op.geschlossen = in->pfadGeschlossen;
    in->pfad.clear();
    // Drawing ends the path, so the next path needs DPLStartPath again.
    in->pfadOffen = false;
    return 1;
}

int DPLDrawText(int inst, double x, double y, const wchar_t* text)
{
    return pdfbibTextOp(inst, x, y, 0.0, text);
}

int DPLDrawRotatedText(int inst, double x, double y, double angle, const wchar_t* text)
{
    return pdfbibTextOp(inst, x, y, angle, text);
}

// ---- Fonts ---------------------------------------------------------------------------------------
int DPLAddStandardFont(int inst, int number)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    PdfbibSchrift s;
    // Fonts share the instance's id counter, so a font id never equals a document or image id.
    if (!pdfbibStandardSchrift(number, s)) return pdfbibFehler(in, DPL_E_ARGUMENT);
    int id = in->naechsteId++;
    in->schriften[id] = s;
    return id;
}

int DPLAddTrueTypeFont(int inst, const wchar_t* face, int /*options*/)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // The face name is narrowed to at most 80 code page 1252 bytes, with '?' for characters that
    // have no byte.
    std::string name = pdfbibSchmal(pdfbibArg(face).c_str(), 80);
    if (name.empty()) return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSchrift s;
    pdfbibTrueTypeSchrift(name, s);
    int id = in->naechsteId++;
    in->schriften[id] = s;
    return id;
}

int DPLSelectFont(int inst, int font)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!in->schriften.count(font)) return pdfbibFehler(in, DPL_E_SCHRIFT);
    in->schrift = font;
    return 1;
}

int DPLSetTextSize(int inst, double points)
{
    // Size in points, above 0 and up to 10000.
    return pdfbibWertSetzen(inst, &PdfbibInstanz::groesse, points, points > 0 && points <= 10000);
}

int DPLSetTextScaling(int inst, double percent)
{
    // Horizontal scaling in percent, above 0 and up to 100000.
    return pdfbibWertSetzen(inst, &PdfbibInstanz::skala, percent, percent > 0 && percent <= 100000);
}

int DPLSetTextAlign(int inst, int align)
{
    return pdfbibWertSetzen(inst, &PdfbibInstanz::ausrichtung, align, align >= 0 && align <= 2);
}

double DPLGetTextAscent(int inst)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0.0;
    const PdfbibSchrift* s = pdfbibSchriftAktuell(in);
    // Ascent for the selected font at the current size, 0.0 without a font.
    return s ? pdfbibAufstieg(*s, in->groesse) : 0.0;
}

int DPLGetFontMetrics(int inst, int item)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    const PdfbibSchrift* s = pdfbibSchriftAktuell(in);
    if (!s) return 0;
    double wert = 0;
    if (!pdfbibSchriftMass(*s, item, wert)) return pdfbibFehler(in, DPL_E_ARGUMENT);
    // The metric is rounded to the nearest integer, 10.5 to 11.
    return static_cast<int>(std::lround(wert));
}

double DPLGetTextWidth(int inst, const wchar_t* text)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0.0;
    const PdfbibSchrift* s = pdfbibSchriftAktuell(in);
    if (!s) return 0.0;
    std::wstring w = pdfbibArg(text);
    if (w.empty()) return 0.0;
    // Applies the horizontal scaling: 50 points of text at 150 percent measure 75.
    return pdfbibTextBreite(*s, in->groesse, pdfbibUtf8(w)) * in->skala / 100.0;
}

// ---- Images ---------------------------------------------------------------------------------------
int DPLAddImageFromFile(int inst, const wchar_t* path, int index)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Only index 0 is accepted.
    if (index != 0) return pdfbibFehler(in, DPL_E_ARGUMENT);
    std::string pfad;
    if (!pdfbibPfad(path, pfad)) return pdfbibFehler(in, DPL_E_DATEI);
    int fehler = DPL_OK;
    // The loader fills in its own error code on failure, and that code is what the caller sees.
    auto bild = pdfbibBildLaden(pfad, &fehler);
    if (!bild) return pdfbibFehler(in, fehler);
    int id = in->naechsteId++;
    in->bilder[id] = std::move(bild);
    return id;
}

int DPLSelectImage(int inst, int image)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    if (!in->bilder.count(image)) return pdfbibFehler(in, DPL_E_BILD);
    in->bild = image;
    return 1;
}

int DPLDrawImage(int inst, double left, double top, double width, double height)
{
    // The op stores the bottom edge: a top of 700 with a height of 100 records y = 600.
    return pdfbibBildOp(inst, left, top - height, width, height, 0.0);
}

int DPLDrawRotatedImage(int inst, double x, double y, double width, double height, double angle)
{
    return pdfbibBildOp(inst, x, y, width, height, angle);
}

int pdfbibVektorZeichnen(int inst, double left, double top, double width, double height,
                         const std::function<void(HDC dc, const int box[4])>& malen)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // Sizes must be above 0 and at most 100000 points; the callback must be set.
    if (!(width > 0) || !(height > 0) || width > 100000 || height > 100000 || !malen)
        return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    // 7200 device units per inch are 100 per point, so the callback draws in hundredths of a
    // point.
    constexpr int dpi = 7200;  // 1/100 point
    // A box of 144 by 72 points becomes 14400 by 7200 device units.
    const int w = static_cast<int>(std::lround(width * 100)), h = static_cast<int>(std::lround(height * 100));
    cairo_rectangle_t umfang{0, 0, width, height};
    auto bild = std::make_shared<PdfbibBild>();
    // The GDI drawing is recorded as vectors into a surface measured in points, not rasterised.
    bild->flaeche = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &umfang);
    GdiGeraet g;
    g.technik = DT_RASPRINTER;
    g.horzres = w;
    g.vertres = h;
    // Device size in millimetres: 144 points are 50.8 mm, rounded to 51.
    g.horzsize = static_cast<int>(std::lround(width * 25.4 / 72));
    g.vertsize = static_cast<int>(std::lround(height * 25.4 / 72));
    g.logpixelsx = g.logpixelsy = dpi;
    // The device is described as a raster printer of the given resolution and size, so the
    // callback sees a printer-like DC.
    HDC dc = gdiDcVektorErzeugen(bild->flaeche, g);
    if (!dc) return pdfbibFehler(in, DPL_E_ARGUMENT);
    const int box[4] = {0, 0, w, h};
    // The callback draws through the DC into the recording surface; the DC is deleted before the
    // op takes the recording.
    malen(dc, box);
    DeleteDC(dc);
    PdfbibOp& op = pdfbibNeuerOp(in, s, PdfbibOpArt::Vektor, 0);
    // Unlike DPLDrawImage, left and top are recorded as given.
    op.p = {left, top, width, height};
    op.bild = std::move(bild);
    return 1;
}

int DPLReleaseImage(int inst, int image)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    if (!in) return 0;
    // erase returns the count removed, so an unknown id fails with DPL_E_BILD.
    if (!in->bilder.erase(image)) return pdfbibFehler(in, DPL_E_BILD);
    // Deselects a released image so pdfbibBildOp reports DPL_E_BILD instead of finding nothing.
    if (in->bild == image) in->bild = 0;
    return 1;
}

// ---- Navigation ---------------------------------------------------------------------------------------
int DPLNewDestination(int inst, int page, int zoom, int art, double left, double top, double /*right*/,
                      double /*bottom*/)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // The destination page must exist in the selected document.
    if (!pdfbibSeiteDa(d, page)) return pdfbibFehler(in, DPL_E_SEITE);
    PdfbibZiel z;
    z.id = in->naechsteId++;
    z.seite = page;
    z.zoom = zoom;
    z.art = art;
    // Only art 0 keeps the given position; any other art points at the page's top-left corner,
    // left 0 and top at the page height.
    z.l = art == 0 ? left : 0.0;
    z.t = art == 0 ? top : d->seiten[static_cast<size_t>(page - 1)].hoehe;
    d->ziele.push_back(z);
    d->veraendert = true;
    return z.id;
}

int DPLAddLinkToDestination(int inst, double left, double top, double width, double height, int dest, int border)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // The destination must belong to the selected document, since links name it by id.
    bool da = std::any_of(d->ziele.begin(), d->ziele.end(), [dest](const PdfbibZiel& z) { return z.id == dest; });
    if (!da) return pdfbibFehler(in, DPL_E_ZIEL);
    // Border width 0..100.
    if (!(width > 0) || !(height > 0) || border < 0 || border > 100) return pdfbibFehler(in, DPL_E_ARGUMENT);
    PdfbibSeite* s = pdfbibZeichenSeite(in);
    if (!s) return 0;
    PdfbibLink l;
    l.l = left;
    l.t = top;
    l.w = width;
    l.h = height;
    l.ziel = dest;
    l.rahmen = border;
    s->links.push_back(l);
    // The link's 1-based number on its page, which DPLSetAnnotBorderColor takes as `annot`.
    return static_cast<int>(s->links.size());
}

int DPLSetAnnotBorderColor(int inst, int annot, double r, double g, double b)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // Uses the selected page directly, so unlike drawing calls it also works on pages of loaded
    // files and does not mark the document changed.
    PdfbibSeite& s = d->seiten[static_cast<size_t>(d->seite - 1)];
    if (annot < 1 || annot > static_cast<int>(s.links.size())) return pdfbibFehler(in, DPL_E_ZIEL);
    // The link colour follows pdfbibFarbeSetzen's 0..1 rule.
    return pdfbibFarbeSetzen(in, s.links[static_cast<size_t>(annot - 1)].farbe, r, g, b);
}

int DPLNewOutline(int inst, int parent, const wchar_t* title, int page, double y)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // Parent 0 makes a top-level entry; any other parent must be an outline of the same document.
    if (parent != 0 && !pdfbibGliederungSuchen(d, parent)) return pdfbibFehler(in, DPL_E_ZIEL);
    if (!pdfbibSeiteDa(d, page)) return pdfbibFehler(in, DPL_E_SEITE);
    PdfbibGliederung g;
    g.id = in->naechsteId++;
    g.eltern = parent;
    g.titel = pdfbibArg(title);
    g.seite = page;
    g.y = y;
    d->gliederung.push_back(std::move(g));
    d->veraendert = true;
    // Returns the id from the entry just added, since `g` has been moved from.
    return d->gliederung.back().id;
}

int DPLSetOutlineStyle(int inst, int outline, int style, int open)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    PdfbibGliederung* g = pdfbibGliederungSuchen(d, outline);
    if (!g) return pdfbibFehler(in, DPL_E_ZIEL);
    // Style 0..3; open is taken as a flag, any non-zero value meaning open.
    if (style < 0 || style > 3) return pdfbibFehler(in, DPL_E_ARGUMENT);
    g->stil = style;
    g->offen = open != 0;
    return 1;
}

int DPLOutlineCount(int inst)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    return d ? static_cast<int>(d->gliederung.size()) : 0;
}

int DPLGetOutlineID(int inst, int index)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    // Index is 1-based over the document's outline list.
    if (index < 1 || index > static_cast<int>(d->gliederung.size())) return pdfbibFehler(in, DPL_E_ZIEL);
    return d->gliederung[static_cast<size_t>(index - 1)].id;
}

const wchar_t* DPLOutlineTitle(int inst, int outline)
{
    PdfbibInstanz* in = pdfbibInst(inst);
    // Unknown instances get an empty string with no error code, since there is no instance to hold
    // one.
    if (!in) return L"";
    PdfbibDokument* d = pdfbibGewaehlt(in);
    PdfbibGliederung* g = d ? pdfbibGliederungSuchen(d, outline) : nullptr;
    if (!g) {
        // Without a document pdfbibGewaehlt has already set DPL_E_DOKUMENT; only a missing outline
        // sets DPL_E_ZIEL.
        if (d) in->fehler = DPL_E_ZIEL;
        return L"";
    }
    // Copied into the instance's buffer, so the returned pointer outlives this call but not the
    // next DPLOutlineTitle on this instance.
    in->titelPuffer = g->titel;
    return in->titelPuffer.c_str();
}

int DPLGetOutlinePage(int inst, int outline)
{
    PdfbibInstanz* in = nullptr;
    PdfbibDokument* d = pdfbibInstDok(inst, in);
    if (!d) return 0;
    PdfbibGliederung* g = pdfbibGliederungSuchen(d, outline);
    if (!g) return pdfbibFehler(in, DPL_E_ZIEL);
    // The 1-based page number the outline was created with.
    return g->seite;
}
