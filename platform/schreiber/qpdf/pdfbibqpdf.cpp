// The qpdf module of the PDF library (see platform/schreiber/pdfbibqpdf.h): reading a
// PDF's pages and making the final file from Cairo's (the second pass
// described at the top of platform/schreiber/pdfbibdatei.cpp).
// May call: qpdf, platform/schreiber/pdfbibqpdf.h.
#define POINTERHOLDER_TRANSITION 4  // std::shared_ptr throughout
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <stdexcept>

#include "platform/schreiber/pdfbibqpdf.h"

namespace {

struct QpdfQuelle {
    std::string daten;  // qpdf reads them in place
    // Declared after `daten`, so it is destroyed first, while the bytes it reads in place still
    // exist.
    std::unique_ptr<QPDF> qpdf;
    std::vector<QPDFObjectHandle> seiten;
};

// qpdf's output straight into a string: its memory output collects pieces
// and copies them once more into a buffer, fresh pages twice over for a
// file of megabytes.
class QpdfText : public Pipeline {
public:
    // A pipeline with no next stage: every byte qpdf writes ends in the caller's string.
    explicit QpdfText(std::string& ziel) : Pipeline("Text", nullptr), ziel_(ziel) {}
    void write(unsigned char const* daten, size_t n) override { ziel_.append(reinterpret_cast<const char*>(daten), n); }
    void finish() override {}

private:
    std::string& ziel_;
};

// `groesse`: about how large the file will be (the string is reserved so).
std::string qpdfSchreiben(QPDF& pdf, bool verschluesselungWeg, size_t groesse)
{
    std::string aus;
    // Room for the input size plus an eighth plus 4096 bytes, e.g. 8 MiB of input reserves 9 MiB +
    // 4096, so a rewrite of about the same size needs no regrowth.
    aus.reserve(groesse + groesse / 8 + 4096);
    QpdfText text(aus);
    QPDFWriter w(pdf);
    w.setOutputPipeline(&text);
    // Only qpdfLaden passes true, so its copy is written without encryption; qpdfFertigstellen
    // keeps qpdf's default.
    if (verschluesselungWeg) w.setPreserveEncryption(false);
    w.write();
    return aus;
}

// Opens a source PDF from memory. On success it returns a QpdfQuelle as `void*` (freed only by
// qpdfFrei), sets `*seiten` and puts an unencrypted rewrite of the file in `*kopie`. A file with
// no pages, a wrong password or a parse error gives nullptr with `*seiten` left as it was.
void* qpdfLaden(std::string* daten, const char* passwort, int* seiten, std::string* kopie)
{
    auto q = std::make_unique<QpdfQuelle>();
    // The bytes are taken out of `*daten` before parsing, so on failure they are not handed back.
    q->daten = std::move(*daten);
    try {
        q->qpdf = std::make_unique<QPDF>();
        q->qpdf->setSuppressWarnings(true);
        q->qpdf->processMemoryFile("PDF", q->daten.data(), q->daten.size(), passwort);
        // Each page then holds its own inherited keys (MediaBox, Resources, ...), which
        // qpdfSeitenEinsetzen needs because it copies keys from the page dictionary alone.
        q->qpdf->pushInheritedAttributesToPage();
        q->seiten = q->qpdf->getAllPages();
        if (q->seiten.empty()) return nullptr;
        *kopie = qpdfSchreiben(*q->qpdf, true, q->daten.size());
    } catch (const std::exception&) {
        // The unique_ptr frees the half-built source here and on the empty-page return.
        return nullptr;
    }
    *seiten = static_cast<int>(q->seiten.size());
    return q.release();
}

void qpdfFrei(void* quelle)
{
    delete static_cast<QpdfQuelle*>(quelle);
}

// /C colour of a link: r, g and b as reals written with 3 decimals.
QPDFObjectHandle qpdfFarbArray(const PdfbibQpdfLink& l)
{
    QPDFObjectHandle a = QPDFObjectHandle::newArray();
    a.appendItem(QPDFObjectHandle::newReal(l.r, 3));
    a.appendItem(QPDFObjectHandle::newReal(l.g, 3));
    a.appendItem(QPDFObjectHandle::newReal(l.b, 3));
    return a;
}

// Takes one entry of `ds` per page of `pdf`, in order. A page whose entry has a source is replaced
// by the listed keys of the copied source page, while its own /Parent and /Annots stay. The link
// annotations of every page are then styled from the entry's links. Any count mismatch throws, and
// qpdfFertigstellen catches it.
void qpdfSeitenEinsetzen(const std::vector<PdfbibQpdfSeite>& ds, int seitenModus, QPDF& pdf)
{
    std::vector<QPDFObjectHandle> seiten = pdf.getAllPages();
    if (seiten.size() != ds.size()) throw std::runtime_error("page count");
    static const char* const uebernommen[] = {"/MediaBox", "/CropBox",  "/BleedBox", "/TrimBox", "/ArtBox",
                                              "/Rotate",   "/Resources", "/Contents", "/UserUnit", "/Group"};
    for (size_t i = 0; i < seiten.size(); ++i) {
        const PdfbibQpdfSeite& s = ds[i];
        QPDFObjectHandle seite = seiten[i];
        if (s.quelle) {
            const auto* q = static_cast<const QpdfQuelle*>(s.quelle);
            // `at` throws for a page index outside the source, which ends the whole finishing as a
            // failure.
            QPDFObjectHandle kopie = pdf.copyForeignObject(q->seiten.at(static_cast<size_t>(s.quellSeite)));
            QPDFObjectHandle neu = QPDFObjectHandle::newDictionary();
            neu.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
            neu.replaceKey("/Parent", seite.getKey("/Parent"));
            for (const char* k : uebernommen)
                if (kopie.hasKey(k)) neu.replaceKey(k, kopie.getKey(k));
            if (seite.hasKey("/Annots")) neu.replaceKey("/Annots", seite.getKey("/Annots"));
            // The new dictionary takes the old object number, so the page tree's references now
            // reach it; the handle is fetched again so the link pass sees the new page.
            pdf.replaceObject(seite.getObjGen(), neu);
            seite = pdf.getObjectByObjGen(seite.getObjGen());
        }
        if (s.links.empty()) continue;
        QPDFObjectHandle annots = seite.getKey("/Annots");
        size_t k = 0;
        // The k-th /Link annotation, counting only links, gets s.links[k]; other annotations are
        // skipped.
        for (int j = 0; annots.isArray() && j < annots.getArrayNItems() && k < s.links.size(); ++j) {
            QPDFObjectHandle a = annots.getArrayItem(j);
            if (!a.isDictionary() || !a.getKey("/Subtype").isNameAndEquals("/Link")) continue;
            const PdfbibQpdfLink& l = s.links[k++];
            QPDFObjectHandle rahmen = QPDFObjectHandle::newArray();
            rahmen.appendItem(QPDFObjectHandle::newInteger(0));
            rahmen.appendItem(QPDFObjectHandle::newInteger(0));
            // /Border is [horizontal radius, vertical radius, width], so only the width comes from
            // the link.
            rahmen.appendItem(QPDFObjectHandle::newInteger(l.rahmen));
            a.replaceKey("/Border", rahmen);
            a.replaceKey("/C", qpdfFarbArray(l));
        }
        // Fewer link annotations on the page than entries in `s.links` throws.
        if (k != s.links.size()) throw std::runtime_error("links");
    }
    static const char* const modi[] = {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen"};
    // Values outside 0..3 leave the catalogue's /PageMode as it was.
    if (seitenModus >= 0 && seitenModus < 4)
        pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName(modi[seitenModus]));
}

// Second pass: parses Cairo's output, sets source pages, links and page mode, and writes the
// result. On any exception `*aus` is cleared and false returned.
bool qpdfFertigstellen(const std::string& roh, const std::vector<PdfbibQpdfSeite>& seiten, int seitenModus,
                       std::string* aus)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("Cairo", roh.data(), roh.size());
        qpdfSeitenEinsetzen(seiten, seitenModus, pdf);
        *aus = qpdfSchreiben(pdf, false, roh.size());
    } catch (const std::exception&) {
        aus->clear();
        return false;
    }
    return true;
}

}  // namespace

extern "C" const PdfbibQpdfTabelle* velmoPdfbibQpdf()
{
    // A static table, so the returned pointer stays valid for the rest of the program.
    static const PdfbibQpdfTabelle t{qpdfLaden, qpdfFrei, qpdfFertigstellen};
    return &t;
}
