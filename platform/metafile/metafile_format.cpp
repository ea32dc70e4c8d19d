// WMF and EMF byte formats; see metafile_format.h. Prefixes `plWmf`, `plEmf`,
// file-static helpers `format...`. Calls only bild_le.h and the standard
// library.
#include "platform/metafile/metafile_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores the reason only when the caller passed a string, and returns -1 so that each check can
// end with a single return statement.
int formatFehler(std::string* fehler, const char* text)
{
    if (fehler) *fehler = text;
    return -1;
}

}  // namespace

// ---- Placeable header ------------------------------------------------------------

uint16_t plWmfPruefsumme(const uint8_t* kopf22)
{
    uint16_t s = 0;
    // Each word is read little-endian from a byte pair, so this covers bytes 0 to 19; the
    // checksum's own word at offset 20 is left out.
    for (int i = 0; i < 10; ++i) s ^= static_cast<uint16_t>(kopf22[2 * i] | (kopf22[2 * i + 1] << 8));
    return s;
}

std::vector<uint8_t> plWmfPlatziertBauen(const plWmfPlatziert& p)
{
    plLeSchreiber s;
    s.u32(PL_WMF_PLATZIERT_KENNUNG);
    s.u16(0);
    s.i16(p.links);
    s.i16(p.oben);
    s.i16(p.rechts);
    s.i16(p.unten);
    s.u16(p.einheitenProZoll);
    s.u32(0);
    s.u16(0);
    // By this point 20 bytes are written: key 4, handle 2, four coordinates 8, units 2 and
    // reserved 4. The checksum over them lands at offset 20, giving the 22-byte header.
    s.u16An(20, plWmfPruefsumme(s.daten.data()));
    return s.daten;
}

bool plWmfIstPlatziert(const uint8_t* daten, size_t laenge)
{
    plLeLeser l(daten, laenge);
    // The key is read first and `gut` is tested after it, so a block shorter than 4 bytes gives
    // false.
    return l.u32() == PL_WMF_PLATZIERT_KENNUNG && l.gut;
}

int plWmfPlatziertLesen(const uint8_t* daten, size_t laenge, plWmfPlatziert& p)
{
    p = plWmfPlatziert{};
    // The length test comes first, so the key test never sees a block shorter than the header.
    if (laenge < PL_WMF_PLATZIERT_GROESSE || !plWmfIstPlatziert(daten, laenge)) return -1;
    plLeLeser l(daten, laenge);
    // Skips the 4-byte key and the 2-byte handle.
    l.ueberspringen(6);
    p.links = l.i16();
    p.oben = l.i16();
    p.rechts = l.i16();
    p.unten = l.i16();
    p.einheitenProZoll = l.u16();
    return l.gut ? 0 : -1;
}

// ---- WMF -----------------------------------------------------------------------------

int plWmfPruefen(const uint8_t* daten, size_t laenge, plWmfKopf& kopf, std::vector<plWmfDatensatz>& saetze,
                 std::string* fehler)
{
    // Outputs are reset first, so every failure leaves a default header and an empty list.
    kopf = plWmfKopf{};
    saetze.clear();
    plLeLeser l(daten, laenge);
    kopf.typ = l.u16();
    uint16_t kopfWorte = l.u16();
    kopf.version = l.u16();
    kopf.groesseWorte = l.u32();
    kopf.objekte = l.u16();
    kopf.groessterDatensatz = l.u32();
    // Reserved word. The header is 2+2+2+4+2+4+2 = 18 bytes, the 9 words checked below.
    l.u16();
    if (!l.gut) return formatFehler(fehler, "metafile header truncated");
    if (kopf.typ != 1 && kopf.typ != 2) return formatFehler(fehler, "unknown metafile type");
    if (kopfWorte != 9) return formatFehler(fehler, "metafile header size not 9 words");
    if (kopf.version != 0x0100 && kopf.version != 0x0300) return formatFehler(fehler, "unknown metafile version");
    if (kopf.objekte > PL_META_OBJEKTSUP) return formatFehler(fehler, "too many objects");
    // Converted to bytes in 64 bits, so a stated size of 0xFFFFFFFF words gives 8589934590 instead
    // of wrapping. Bytes in the block beyond this end are ignored.
    uint64_t ende = static_cast<uint64_t>(kopf.groesseWorte) * 2;
    // The header must be followed by room for at least the 3-word end record.
    if (ende < PL_WMF_KOPF_GROESSE + 6) return formatFehler(fehler, "metafile size too small");
    if (ende > laenge) return formatFehler(fehler, "metafile truncated");
    // Checked and counted first, then listed into a list of that size: a
    // page drawn at print resolution has hundreds of thousands of records,
    // and a growing list copied them over and over.
    size_t pos = PL_WMF_KOPF_GROESSE, anzahl = 0;
    for (;;) {
        // `pos` never passes `ende`, because each step below is first checked to fit, so this
        // subtraction cannot wrap.
        if (ende - pos < 6) return formatFehler(fehler, "metafile ends without an end record");
        plLeLeser r(daten + pos, static_cast<size_t>(ende - pos));
        uint32_t worte = r.u32();
        uint16_t funktion = r.u16();
        // A size under 3 words would lie inside the record head, and a size of 0 would never move
        // `pos`, so the loop would not end.
        if (worte < 3) return formatFehler(fehler, "record shorter than its head");
        if (static_cast<uint64_t>(worte) * 2 > ende - pos) return formatFehler(fehler, "record reaches past the end");
        // The end record is neither counted nor listed, and anything after it up to `ende` is
        // ignored.
        if (funktion == META_EOF) break;
        pos += static_cast<size_t>(worte) * 2;
        ++anzahl;
    }
    saetze.reserve(anzahl);
    pos = PL_WMF_KOPF_GROESSE;
    // The first pass already checked every record, so this pass reads the heads with no further
    // tests.
    for (size_t i = 0; i < anzahl; ++i) {
        plLeLeser r(daten + pos, 6);
        const size_t laenge = static_cast<size_t>(r.u32()) * 2;
        // The list initializer evaluates left to right, so the function is read after the size.
        // Example: a 5-word record is 10 bytes, with 4 bytes of parameters after the 6-byte head.
        saetze.push_back({r.u16(), daten + pos + 6, laenge - 6});
        pos += laenge;
    }
    return 0;
}

// Holds 18 zero bytes for the header, which `fertig` overwrites once the sizes are known.
plWmfSchreiber::plWmfSchreiber() { s_.nullen(PL_WMF_KOPF_GROESSE); }

plLeSchreiber& plWmfSchreiber::beginnen(uint16_t funktion)
{
    // Starting a record closes any record still open, so callers may skip `beenden`.
    if (offen_) beenden();
    anfang_ = s_.groesse();
    s_.u32(0);
    s_.u16(funktion);
    offen_ = true;
    return s_;
}

void plWmfSchreiber::beenden()
{
    if (!offen_) return;
    // Pads to an even length so the word count is exact. Example: 6 head bytes plus 3 parameter
    // bytes become 10 bytes, or 5 words.
    if ((s_.groesse() - anfang_) & 1) s_.u8(0);
    uint32_t worte = static_cast<uint32_t>((s_.groesse() - anfang_) / 2);
    s_.u32An(anfang_, worte);
    // `groesster_` starts at 3, the size of the end record, which is always written.
    if (worte > groesster_) groesster_ = worte;
    offen_ = false;
}

std::vector<uint8_t> plWmfSchreiber::fertig()
{
    // Closes any open record, then writes the bare 3-word end record.
    beenden();
    beginnen(META_EOF);
    beenden();
    plLeSchreiber k;
    k.u16(typ_);
    k.u16(9);
    k.u16(0x0300);
    // The whole block is counted in words, including the 18-byte header and the end record. Its
    // length is even because every record is padded.
    k.u32(static_cast<uint32_t>(s_.groesse() / 2));
    k.u16(objekte_);
    k.u32(groesster_);
    k.u16(0);
    // The header is laid over the zeroed placeholder in a copy; `s_` itself keeps the placeholder.
    std::vector<uint8_t> v = s_.daten;
    std::memcpy(v.data(), k.daten.data(), PL_WMF_KOPF_GROESSE);
    return v;
}

// ---- EMF -----------------------------------------------------------------------------

int plEmfPruefen(const uint8_t* daten, size_t laenge, ENHMETAHEADER& kopf, std::vector<plEmfDatensatz>& saetze,
                 std::string* fehler)
{
    // Header and list are cleared first, so fields that a short header lacks read as zero.
    std::memset(&kopf, 0, sizeof kopf);
    saetze.clear();
    if (!daten || laenge < PL_EMF_KOPF_GROESSE) return formatFehler(fehler, "enhanced metafile header truncated");
    plLeLeser l(daten, laenge);
    uint32_t typ = l.u32();
    uint32_t kopfGroesse = l.u32();
    if (typ != EMR_HEADER) return formatFehler(fehler, "first record is not a header");
    if (kopfGroesse < PL_EMF_KOPF_GROESSE || kopfGroesse % 4 != 0) return formatFehler(fehler, "header size invalid");
    if (kopfGroesse > laenge) return formatFehler(fehler, "enhanced metafile header truncated");
    // Copies at most 108 bytes. An 88-byte header leaves the last 20 bytes at the zero set above.
    std::memcpy(&kopf, daten, std::min<size_t>(kopfGroesse, sizeof kopf));
    // The copy is in host order; the platform is little-endian like the format.
    if (kopf.dSignature != PL_EMF_SIGNATUR) return formatFehler(fehler, "signature missing");
    // Whenever the header is shorter than the full 108 bytes, the optional tail fields are zeroed,
    // even those that were copied in.
    if (kopfGroesse < PL_EMF_KOPF_VOLL) {
        kopf.szlMicrometers = {0, 0};
        kopf.cbPixelFormat = kopf.offPixelFormat = kopf.bOpenGL = 0;
        if (kopfGroesse < 100) kopf.bOpenGL = 0;
    }
    if (kopf.nBytes > laenge) return formatFehler(fehler, "enhanced metafile truncated");
    if (kopf.nBytes < kopfGroesse) return formatFehler(fehler, "stated size smaller than the header");
    // A table of zero handles is refused, as is one above the cap.
    if (kopf.nHandles == 0 || kopf.nHandles > PL_META_OBJEKTSUP) return formatFehler(fehler, "object table size invalid");
    // The description is counted in 2-byte units. The sum is taken in 64 bits so that a huge count
    // cannot wrap, and the description must lie between the fixed 88 bytes and the header's end.
    if (kopf.nDescription != 0 &&
        (kopf.offDescription < PL_EMF_KOPF_GROESSE || static_cast<uint64_t>(kopf.offDescription) + 2ull * kopf.nDescription > kopfGroesse))
        return formatFehler(fehler, "description outside the header");
    // Records collect here and move into `saetze` only on success, so a failure leaves it empty.
    std::vector<plEmfDatensatz> v;
    size_t pos = 0;
    bool ende = false;
    // The walk starts at 0, so the header record is the first entry and is counted against
    // `nRecords`.
    while (pos < kopf.nBytes) {
        // The reader is bounded by the stated size, so a head cut short by `nBytes` clears `gut`.
        plLeLeser r(daten + pos, kopf.nBytes - pos);
        uint32_t t = r.u32();
        uint32_t g = r.u32();
        if (!r.gut) return formatFehler(fehler, "record head truncated");
        // A size under 8 would not move `pos` past the head.
        if (g < 8 || g % 4 != 0) return formatFehler(fehler, "record size invalid");
        if (g > kopf.nBytes - pos) return formatFehler(fehler, "record reaches past the end");
        if (pos != 0 && t == EMR_HEADER) return formatFehler(fehler, "second header record");
        v.push_back({t, daten + pos, g});
        pos += g;
        if (t == EMR_EOF) {
            ende = true;
            break;
        }
    }
    if (!ende) return formatFehler(fehler, "enhanced metafile ends without an end record");
    // The count includes the header record and the end record.
    if (v.size() != kopf.nRecords) return formatFehler(fehler, "record count differs from the header");
    // Bytes after the end record but inside `nBytes` are refused; bytes past `nBytes` are not
    // looked at.
    if (pos != kopf.nBytes) return formatFehler(fehler, "data after the end record");
    saetze = std::move(v);
    return 0;
}

// Reserves 108 zero bytes that `fertig` drops, putting the real header in their place; that header
// can be longer when there is a description.
plEmfSchreiber::plEmfSchreiber() { s_.nullen(PL_EMF_KOPF_VOLL); }

plLeSchreiber& plEmfSchreiber::beginnen(uint32_t typ)
{
    if (offen_) beenden();
    anfang_ = s_.groesse();
    s_.u32(typ);
    // A size placeholder that `beenden` patches at `anfang_ + 4`.
    s_.u32(0);
    offen_ = true;
    return s_;
}

void plEmfSchreiber::beenden()
{
    if (!offen_) return;
    while ((s_.groesse() - anfang_) % 4) s_.u8(0);
    s_.u32An(anfang_ + 4, static_cast<uint32_t>(s_.groesse() - anfang_));
    // `anzahl_` starts at 1 to count the header record, which `fertig` writes.
    ++anzahl_;
    offen_ = false;
}

std::vector<uint8_t> plEmfSchreiber::fertig(const RECTL& bounds, const RECTL& frame, SIZEL geraetPixel, SIZEL geraetMm,
                                            uint16_t handles, const std::string& beschreibung)
{
    beenden();
    // The end record carries zero palette entries, a palette offset of 16 and its own size of 20
    // (an 8-byte head plus these three fields).
    plLeSchreiber& e = beginnen(EMR_EOF);
    e.u32(0);
    e.u32(16);
    e.u32(20);
    beenden();
    // Header record with the description after the fixed part: UTF-16 (each
    // byte of the text as one unit; callers give plain ASCII), as the format
    // wants it the application name and an empty picture name, each ended
    // by a NUL, and a closing NUL.
    plLeSchreiber k;
    k.u32(EMR_HEADER);
    // One unit per character plus the two zero units written below. Example: "abc" gives 5 units.
    size_t beschrWorte = beschreibung.empty() ? 0 : beschreibung.size() + 2;
    // Rounds the description bytes up to 4. Example: 5 units are 10 bytes, rounded to 12, so the
    // header is 120 bytes.
    size_t kopfGroesse = PL_EMF_KOPF_VOLL + ((beschrWorte * 2 + 3) & ~size_t{3});
    k.u32(static_cast<uint32_t>(kopfGroesse));
    for (LONG v : {bounds.left, bounds.top, bounds.right, bounds.bottom}) k.i32(v);
    for (LONG v : {frame.left, frame.top, frame.right, frame.bottom}) k.i32(v);
    k.u32(PL_EMF_SIGNATUR);
    k.u32(0x10000);
    // The records after the placeholder plus the real header. Example: 108 + 40 record bytes with
    // a 120-byte header give 160.
    size_t gesamt = s_.groesse() - PL_EMF_KOPF_VOLL + kopfGroesse;
    k.u32(static_cast<uint32_t>(gesamt));
    // Counts the header and end records as well.
    k.u32(anzahl_);
    k.u16(handles);
    k.u16(0);
    k.u32(static_cast<uint32_t>(beschrWorte));
    // The description starts right after the fixed 108 bytes.
    k.u32(beschrWorte ? static_cast<uint32_t>(PL_EMF_KOPF_VOLL) : 0);
    k.u32(0);
    k.i32(geraetPixel.cx);
    k.i32(geraetPixel.cy);
    k.i32(geraetMm.cx);
    k.i32(geraetMm.cy);
    k.u32(0);
    k.u32(0);
    k.u32(0);
    // Micrometres are taken as millimetres times 1000.
    k.i32(geraetMm.cx * 1000);
    k.i32(geraetMm.cy * 1000);
    // Each byte is zero-extended, so a byte of 0x80 or above becomes the unit of the same value.
    for (char c : beschreibung) k.u16(static_cast<uint8_t>(c));
    if (beschrWorte) {
        k.u16(0);
        k.u16(0);
    }
    while (k.groesse() < kopfGroesse) k.u8(0);
    std::vector<uint8_t> v;
    v.reserve(gesamt);
    v.insert(v.end(), k.daten.begin(), k.daten.end());
    // Skips the placeholder, so the records follow the real header directly.
    v.insert(v.end(), s_.daten.begin() + PL_EMF_KOPF_VOLL, s_.daten.end());
    return v;
}
