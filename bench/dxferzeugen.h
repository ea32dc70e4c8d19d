// The DXF file of the DXF benches: `anzahl` entities (lines, arcs, circles,
// texts, polylines with bulges and inserts of a few blocks, on 20 layers with
// their line types), numbers of six decimals or (`voll`) full precision as
// most CAD programs write them. Header-only; used by dxf_import_bench and
// nutzerweg_bench.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace dxferzeugen {

inline const char* const kTypen[] = {"CONTINUOUS", "DASHED", "DOTTED", "DASHDOT", "DIVIDE", "HIDDEN", "CENTER"};

struct Schreiber {
    std::string t;
    unsigned handle = 0x100;
    bool voll = false;  // full precision
    unsigned rauschen = 1;
    void paar(int code, const std::string& wert)
    {
        char c[8];
        std::snprintf(c, sizeof c, "%3d", code);
        t += c;
        t += "\r\n";
        t += wert;
        t += "\r\n";
    }
    void zahl(int code, double v)
    {
        char z[40];
        if (voll) {
            // What a drawing computed by a CAD program holds: values a few
            // ulps off their round ones, written in full.
            rauschen = rauschen * 1103515245u + 12345u;
            if (v != 0) v += v * ((rauschen >> 8) % 1000) * 1e-15 + 1.0 / 3 * 1e-9;
            auto r = std::to_chars(z, z + sizeof z - 1, v);
            *r.ptr = '\0';
        } else {
            std::snprintf(z, sizeof z, "%.6f", v);
        }
        paar(code, z);
    }
    // An entity's head as common writers give it: layer, line type and
    // colour by layer.
    void kopf(const char* typ, const std::string& layer)
    {
        char h[16];
        std::snprintf(h, sizeof h, "%X", ++handle);
        paar(0, typ);
        paar(5, h);
        paar(8, layer);
        paar(6, "BYLAYER");
        paar(62, "   256");
    }
    void punkt(int code, double x, double y)
    {
        zahl(code, x);
        zahl(code + 10, y);
        zahl(code + 20, 0);
    }
};

inline std::string erzeugen(int anzahl, bool voll)
{
    Schreiber s;
    s.voll = voll;
    s.paar(0, "SECTION");
    s.paar(2, "HEADER");
    s.paar(9, "$ACADVER");
    s.paar(1, "AC1009");
    s.paar(0, "ENDSEC");
    s.paar(0, "SECTION");
    s.paar(2, "TABLES");
    // A table of `anzahl` entries: each its kind, name and flags, then
    // what `rest` adds.
    const auto tabelle = [&s](const char* art, int anzahl, const auto& name, const auto& rest) {
        s.paar(0, "TABLE");
        s.paar(2, art);
        for (int i = 0; i < anzahl; ++i) {
            s.paar(0, art);
            s.paar(2, name(i));
            s.paar(70, "0");
            rest(i);
        }
        s.paar(0, "ENDTAB");
    };
    tabelle("LTYPE", 7, [](int i) { return std::string(kTypen[i]); }, [](int) {});
    tabelle("LAYER", 20, [](int i) { return "L" + std::to_string(i); },
            [&s](int i) {
                s.paar(62, std::to_string(i + 1));
                s.paar(6, kTypen[i % 7]);
            });
    s.paar(0, "ENDSEC");
    s.paar(0, "SECTION");
    s.paar(2, "BLOCKS");
    for (int b = 0; b < 3; ++b) {
        s.paar(0, "BLOCK");
        s.paar(8, "0");
        s.paar(2, "B" + std::to_string(b));
        s.paar(70, "0");
        s.zahl(10, 0);
        s.zahl(20, 0);
        s.paar(0, "LINE");
        s.paar(8, "L1");
        s.zahl(10, 0);
        s.zahl(20, 0);
        s.zahl(11, 5 + b);
        s.zahl(21, 5);
        s.paar(0, "CIRCLE");
        s.paar(8, "L2");
        s.zahl(10, 2);
        s.zahl(20, 2);
        s.zahl(40, 1.5);
        s.paar(0, "ENDBLK");
        s.paar(8, "0");
    }
    s.paar(0, "ENDSEC");
    s.paar(0, "SECTION");
    s.paar(2, "ENTITIES");
    // The kind goes round by its own count: a polyline counts five entities.
    for (int i = 0, art = 0; i < anzahl; ++i) {
        const std::string layer = "L" + std::to_string((i / 50) % 20);
        const double x = (i % 400) * 1.25, y = (i / 400) % 300 * 1.5;
        switch (art++ % 8) {
        case 0:
        case 1:
            s.kopf("LINE", layer);
            s.punkt(10, x, y);
            s.punkt(11, x + 3.5, y + 1.25);
            break;
        case 2:
            s.kopf("ARC", layer);
            s.punkt(10, x, y);
            s.zahl(40, 2.5);
            s.zahl(50, 30);
            s.zahl(51, 120);
            break;
        case 3:
            s.kopf("CIRCLE", layer);
            s.punkt(10, x, y);
            s.zahl(40, 1.75);
            break;
        case 4:
            s.kopf("TEXT", layer);
            s.punkt(10, x, y);
            s.zahl(40, 2.5);
            s.paar(1, "Klemme X" + std::to_string(i));
            break;
        case 5: {
            // A polyline counts its head, three vertices and the end.
            s.kopf("POLYLINE", layer);
            s.paar(66, "1");
            s.punkt(10, 0, 0);
            s.paar(70, "1");
            const double p[3][3] = {{x, y, 0.5}, {x + 4, y, 0}, {x + 4, y + 3, -0.25}};
            for (const auto& v : p) {
                s.kopf("VERTEX", layer);
                s.punkt(10, v[0], v[1]);
                s.zahl(42, v[2]);
            }
            s.paar(0, "SEQEND");
            s.paar(8, layer);
            i += 4;
            break;
        }
        default:
            s.kopf("INSERT", layer);
            s.paar(2, "B" + std::to_string(i % 3));
            s.punkt(10, x, y);
            s.zahl(41, 1);
            s.zahl(42, 1);
            s.zahl(50, (i % 4) * 90.0);
            break;
        }
    }
    s.paar(0, "ENDSEC");
    s.paar(0, "EOF");
    return s.t;
}

}  // namespace dxferzeugen
