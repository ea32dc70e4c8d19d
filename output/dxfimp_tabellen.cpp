// DXF import, sections and tables: the header variables, the index of the
// table entries and blocks by name with their positions, and a table entry
// read from the file when an entity first names it.
#include "output/dxfimp_intern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/vorgaben.h"
#include "model/bauteil.h"
#include "model/befehl.h"
#include "model/geometri.h"
#include "model/justage.h"
#include "model/zeichnun.h"
#include "model/zustand.h"
#include "output/dxfkonf.h"
#include "platform/basis/cp1252.h"
#include "support/basis.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/fileload.h"
#include "support/pfade.h"
#include "support/speicher.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/langdlg.h"
#include "winlib/meldung.h"

namespace dxfimp {

// Reads the table entry of that kind and name into the cache. Each entry
// is read from the file once per run and kept by name; a name missing from
// the table is logged once.
void DxfTabEintragLesen(int art, const std::string& name)
{
    DxfLauf& L = *dxfL;
    DxfTabCache& C = L.cache;
    const std::string& zuletzt = art == DXF_LAYER ? C.layer : art == DXF_LTYPE ? C.ltype : C.style;
    if (dxfGleich(zuletzt, name)) return;
    auto g = C.gelesen[art].find(name);
    if (g == C.gelesen[art].end()) {
        DxfTabEintrag t{false, std::string(), 0, 0};
        auto it = L.index(art).find(dxfSchluessel(name));
        if (it == L.index(art).end()) {
            char zeile[300];
            std::snprintf(zeile, sizeof zeile,
                          art == DXF_LAYER   ? "Layer %.250s nicht gefunden"
                          : art == DXF_LTYPE ? "Ltype %.250s nicht gefunden"
                                             : "Style %.250s nicht gefunden",
                          name.c_str());
            dxfLogEinmal(zeile);
        } else {
            t.da = true;
            DxfCursor c = {L.daten + it->second, L.daten + L.laenge};
            int code;
            std::string_view w;
            while (dxfPaar(&c, &code, &w) && code != 0) {
                if (art != DXF_LAYER) continue;
                if (code == 6) t.ltype = dxfDekodieren(w, false);
                if (code == 62) t.farbe = dxfGanzSonst(code, w);
                if (code == 70) t.flags = dxfGanzSonst(code, w);
            }
        }
        g = C.gelesen[art].emplace(name, std::move(t)).first;
    }
    const DxfTabEintrag& t = g->second;
    if (!t.da) return;
    if (art == DXF_LAYER) {
        C.layer = name;
        C.layerLtype = t.ltype;
        C.layerFarbe = t.farbe;
        C.layerFlags = t.flags;
        // The layer's colour and line type are the current ones.
        L.farbe = C.layerFarbe;
        if (!C.layerLtype.empty()) L.ltype = C.layerLtype;
    } else if (art == DXF_LTYPE) {
        C.ltype = name;
    } else {
        C.style = name;
    }
}

void dxfIndex(int art, std::string_view name, long pos)
{
    // The first entry of a name stays.
    dxfL->index(art).emplace(dxfSchluessel(dxfDekodieren(name, false)), pos);
}

void DxfHeader(int code, std::string_view wert)
{
    DxfLauf& L = *dxfL;
    const std::string& var = L.headerVar;
    if (code == 9) {
        L.headerVar = dxfSchluessel(wert);
    } else if (code == 0 && wert == "ENDSEC") {
        L.header = false;
    } else if (code == 1 && var == "$ACADVER") {
        // From AC1021 (R2007) on a DXF file is UTF-8 whatever its code page.
        if (wert.size() == 6 && wert.substr(0, 2) == "AC" && wert >= "AC1021") L.kodierung = DXF_UTF8;
    } else if (code == 3 && var == "$DWGCODEPAGE") {
        L.codepage = dxfSchluessel(wert);
        if (L.kodierung != DXF_UTF8) {
            if (L.codepage == "DOS850" || L.codepage == "DOS437") {
                L.kodierung = DXF_CP850;
            } else if (L.codepage != "ANSI_1252" && !L.codepage.empty()) {
                dxfLogEinmal("Codepage " + L.codepage + " nicht unterst\xFC" "tzt, als ANSI_1252 gelesen");
                L.bericht.codepageFremd = std::string(dxfTrim(wert));
            }
        }
    } else if (code == 6 && var == "$CELTYPE") {
        // By layer or by block is no line type of its own: the current one
        // stays until a layer gives its own.
        if (!dxfGleich(wert, "BYLAYER") && !dxfGleich(wert, "BYBLOCK")) L.ltype = dxfDekodieren(wert, false);
    } else if (code == 7 && var == "$TEXTSTYLE") {
        L.style = dxfDekodieren(wert, false);
    } else if (code == 62 && var == "$CECOLOR") {
        L.farbe = dxfGanzSonst(code, wert);
    } else if (code == 70 && var == "$PDMODE") {
        L.pdmode = dxfGanzSonst(code, wert);
    } else if (code == 70 && var == "$INSUNITS") {
        L.bericht.insunits = dxfGanzSonst(code, wert);
    }
}

void DxfTabIndex(int art, int code, std::string_view wert, long pos)
{
    DxfLauf& L = *dxfL;
    if (art == DXF_BLOCK) {
        if (code == 0 && wert == "ENDSEC") L.blocks = false;
        if (code == 0) {
            // The entities of a further paper-space layout lie in its block
            // ("*Paper_Space0", ...): left out as those of the first one
            // are, and counted with them.
            if (L.imLayout && wert != "BLOCK" && wert != "ENDBLK" && wert != "ENDSEC" && wert != "VERTEX" &&
                wert != "SEQEND") {
                dxfZaehlen(&L.bericht.papier, std::string(dxfTrim(wert)).substr(0, DXFTYPSUP));
            }
            L.inBlock = wert == "BLOCK";
            if (L.inBlock || wert == "ENDBLK" || wert == "ENDSEC") L.imLayout = false;
        } else if (code == 2 && L.inBlock) {
            dxfIndex(DXF_BLOCK, wert, pos);
            const std::string k = dxfSchluessel(wert);
            L.imLayout = k.size() > 12 && k.compare(0, 12, "*PAPER_SPACE") == 0;
        }
        return;
    }
    if (code == 0 && (wert == "ENDTAB" || wert == "ENDSEC")) {
        L.table = L.inLayer = L.inLtype = L.inStyle = false;
        if (wert == "ENDSEC") L.tables = false;
    } else if (code == 2) {
        dxfIndex(art, wert, pos);
    }
}

void dxfTabellenZeile(int code, std::string_view w, long pos)
{
    DxfLauf& L = *dxfL;
    if (L.table) {
        if (L.inLayer) DxfTabIndex(DXF_LAYER, code, w, pos);
        else if (L.inLtype) DxfTabIndex(DXF_LTYPE, code, w, pos);
        else if (L.inStyle) DxfTabIndex(DXF_STYLE, code, w, pos);
    }
    if (!L.tables) return;
    if (L.table) {
        if (code == 0 && (w == "LAYER" || w == "STYLE" || w == "LTYPE")) {
            L.inLayer = w == "LAYER";
            L.inStyle = w == "STYLE";
            L.inLtype = w == "LTYPE";
        } else if (code == 0 && w == "ENDTAB") {
            L.table = L.inLayer = L.inLtype = L.inStyle = false;
        }
    } else if (code == 0) {
        if (w == "TABLE") L.table = true;
        else if (w == "ENDSEC") L.tables = false;
    }
}

}  // namespace dxfimp
