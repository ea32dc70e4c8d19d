#!/usr/bin/python3
# Writes the DXF fixtures of where the import puts geometry and what it
# says when it cannot: entities in the mirrored plane (extrusion (0,0,-1))
# and one in a plane of its own, arcs and bulged segments whose ends must
# land within 0.1 mm, polylines with a width, texts in a code page the
# import cannot read and in UTF-8 under code page 1252, blocks nested too
# deep, an INSERT of a block the file lacks, a second paper-space layout, a
# negative text height, a value missing at the very end, and block content
# on layer 0 under INSERTs on layers that are off or frozen; blocks
# inserted with a z scale and with uneven scales (circles and arcs become
# ellipses), a negative radius, and attributes on layer 0 of an INSERT on a
# layer that is off. Written with
# ezdxf (python3-ezdxf), bytes ezdxf would not write patched in afterwards.
# "erwartet.txt" holds, per file, what the import must report and draw, in
# the form of ../meldungen/erwartet.txt, and the points the drawing must
# hold ("punkt KRE|TKR|TFA|ZL x y tolerance": a circle's centre, an arc's
# ends, a text's position, a line's start), in world coordinates as ezdxf
# computes them (its OCS transform, block references' virtual entities),
# the half axes of circles and ellipses ("achsen KRE|TKR x y a b phi
# tolerance": centre, half axes, the first axis's angle in degrees) and the
# text sizes in order ("hoehen"), as ezdxf reads them.
# Run from anywhere: /usr/bin/python3 tests/data/output/dxf/geometrie/erzeugen.py
import math
import os
import sys
from collections import Counter

if os.environ.get("PYTHONHASHSEED") != "0":
    os.execve(sys.executable, [sys.executable] + sys.argv, dict(os.environ, PYTHONHASHSEED="0"))

import ezdxf  # noqa: E402
from ezdxf import recover  # noqa: E402
from ezdxf.math import OCS  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))
LOG = "dxflog.txt"
ezdxf.options.write_fixed_meta_data_for_testing = True


def liste(c):
    return ", ".join("%s %d" % (t, c[t]) for t in sorted(c))


def mm(v):
    return ("%.2f" % v).replace(".", ",")


class Soll:
    def __init__(self):
        self.meldung, self.log, self.kein_log, self.texte, self.punkte = [], [], [], [], []
        self.achsen, self.hoehen = [], []
        self.objekte = Counter()

    def punkt(self, art, p, toleranz):
        self.punkte.append("%s %.6f %.6f %g" % (art, p[0], p[1], toleranz))

    def achse(self, art, c, a, b, phi, toleranz):
        self.achsen.append("%s %.6f %.6f %.6f %.6f %.6f %g" % (art, c[0], c[1], a, b, phi, toleranz))

    def zeilen(self, name, ezdxf_anzahl):
        z = ["%s meldung %s" % (name, m) for m in self.meldung]
        z += ["%s log %s" % (name, m) for m in self.log]
        z += ["%s kein-log %s" % (name, m) for m in self.kein_log]
        z.append("%s status %d" % (name, 2 if self.meldung else 0))
        z.append("%s objekte %s" % (name, " ".join("%s %d" % (k, self.objekte[k]) for k in ("ZL", "KRE", "TKR", "TFA", "ZB"))))
        z += ["%s text %s" % (name, t) for t in self.texte]
        z += ["%s punkt %s" % (name, p) for p in self.punkte]
        z += ["%s achsen %s" % (name, a) for a in self.achsen]
        if self.hoehen:
            z.append("%s hoehen %s" % (name, " ".join("%.4f" % h for h in self.hoehen)))
        z.append("%s ezdxf %s" % (name, ezdxf_anzahl))
        return z


def neu(version="R2000"):
    doc = ezdxf.new(version)
    if version != "R12":
        doc.header["$INSUNITS"] = 4
    return doc


def patchen(pfad, alt, neu_):
    with open(pfad, "rb") as f:
        text = f.read()
    assert text.count(alt) == 1, alt
    with open(pfad, "wb") as f:
        f.write(text.replace(alt, neu_))


UNTEN = (0, 0, -1)


def extrusion(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    ocs = OCS(UNTEN)
    a = m.add_arc((50, 20), 10, 30, 120.5, dxfattribs={"extrusion": UNTEN})
    s.punkt("TKR", a.start_point, 0.01)
    s.punkt("TKR", a.end_point, 0.01)
    s.objekte["TKR"] += 1
    k = m.add_circle((50, 0), 5, dxfattribs={"extrusion": UNTEN})
    s.punkt("KRE", ocs.to_wcs(k.dxf.center), 0.01)
    s.objekte["KRE"] += 1
    t = m.add_text("Spiegel", dxfattribs={"insert": (40, -30), "height": 2.5, "rotation": 15, "extrusion": UNTEN})
    s.punkt("TFA", ocs.to_wcs(t.dxf.insert), 0.01)
    s.objekte["TFA"] += 1
    s.texte.append("Spiegel")
    # A polyline in the mirrored plane: a line and a bulged segment.
    p = m.add_polyline2d([(10, 10), (30, 10), (30, 30)], dxfattribs={"extrusion": UNTEN})
    p.vertices[1].dxf.bulge = 0.5
    for v in ocs.points_to_wcs([v.dxf.location for v in p.vertices]):
        s.punkt("TKR" if v.isclose((-30, 10, 0)) or v.isclose((-30, 30, 0)) else "ZL", v, 0.01)
    s.objekte["ZL"] += 1
    s.objekte["TKR"] += 1
    # A line lies in world coordinates whatever its extrusion.
    li = m.add_line((5, 5), (25, 5), dxfattribs={"extrusion": UNTEN})
    s.punkt("ZL", li.dxf.start, 0.01)
    s.objekte["ZL"] += 1
    # A block inserted in the mirrored plane, turned by 30 degrees.
    b = doc.blocks.new("BOGEN")
    b.add_arc((5, 0), 3, 0, 90)
    i = m.add_blockref("BOGEN", (100, 50), dxfattribs={"extrusion": UNTEN, "rotation": 30})
    for v in i.virtual_entities():
        s.punkt("TKR", v.start_point, 0.01)
        s.punkt("TKR", v.end_point, 0.01)
    s.objekte["TKR"] += 1
    # A circle in a plane of its own (a wall): left out.
    m.add_circle((0, 0), 4, dxfattribs={"extrusion": (1, 0, 0)})
    doc.saveas(pfad)
    t = "Mit einer Extrusionsrichtung au\u00dfer (0,0,1) und (0,0,-1) nicht \u00fcbernommen: CIRCLE 1"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def zehntel(a):
    return round(a * 10) / 10


def verschiebung(r, a):
    d = math.remainder(a - zehntel(a), 360)
    assert abs(abs(a * 10 - math.floor(a * 10)) - 0.5) > 1e-6, a  # no tie
    return 2 * r * math.sin(abs(d) * math.pi / 360)


def boegen(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    verschoben = Counter()
    groesste = 0
    for mitte, r, a0, a1 in [((0, 0), 50, 0.94, 89.46), ((0, 200), 400, 10.03, 80.07)]:
        a = m.add_arc(mitte, r, a0, a1)
        s.objekte["TKR"] += 1
        for w, p in ((a0, a.start_point), (a1, a.end_point)):
            v = verschiebung(r, w)
            if v > 0.1:
                verschoben["ARC"] += 1
                groesste = max(groesste, v)
            else:
                s.punkt("TKR", p, 0.1)
    # Bulged segments: a short one lands within 0.1 mm, a flat one of a
    # large radius cannot.
    for p0, p1, bulge in [((0, -50), (40, -50), 0.37), ((0, -100), (300, -100), 0.05)]:
        pl = m.add_polyline2d([p0, p1])
        pl.vertices[0].dxf.bulge = bulge
        s.objekte["TKR"] += 1
        theta = 4 * math.atan(bulge)
        sehne = math.dist(p0, p1)
        r = sehne / (2 * math.sin(theta / 2))
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        h = r * math.cos(theta / 2)  # centre to the chord, to the left of p0 -> p1
        ux, uy = (p1[0] - p0[0]) / sehne, (p1[1] - p0[1]) / sehne
        c = (mx - uy * h, my + ux * h)
        for p in (p0, p1):
            w = math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))
            v = verschiebung(r, w)
            if v > 0.1:
                verschoben["POLYLINE-Segment"] += 1
                groesste = max(groesste, v)
            else:
                s.punkt("TKR", p, 0.1)
    doc.saveas(pfad)
    t = "Bogenenden mehr als 0,1 mm verschoben (Winkel auf 0,1\u00b0 gerundet): %s; die gr\u00f6\u00dfte Verschiebung %s mm" % (
        liste(verschoben), mm(groesste))
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def breiten(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    # A filled disc as CAD programs write it: two half circles whose width
    # reaches their centre. The drawing keeps it as a filled circle.
    scheibe = m.add_polyline2d([(0, 0), (8, 0)], close=True, dxfattribs={"default_start_width": 8, "default_end_width": 8})
    for v in scheibe.vertices:
        v.dxf.bulge = 1
    s.objekte["KRE"] += 1
    s.punkt("KRE", (4, 0), 0.01)
    # A ring (the width does not reach the centre) and a track whose
    # vertices carry their own widths: drawn as thin lines.
    ring = m.add_polyline2d([(30, 0), (40, 0)], close=True, dxfattribs={"default_start_width": 2, "default_end_width": 2})
    for v in ring.vertices:
        v.dxf.bulge = 1
    s.objekte["TKR"] += 2
    spur = m.add_polyline2d([(0, 20), (30, 20), (30, 40)])
    spur.vertices[0].dxf.start_width = 0.5
    spur.vertices[0].dxf.end_width = 1.5
    s.objekte["ZL"] += 2
    m.add_polyline2d([(0, 50), (30, 50)])
    s.objekte["ZL"] += 1
    doc.saveas(pfad)
    t = "Polylinien mit Breite als d\u00fcnne Linien \u00fcbernommen: POLYLINE 2 (die gr\u00f6\u00dfte Breite 2,00 mm)"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def cp1251(pfad):
    doc = neu()
    doc.header["$DWGCODEPAGE"] = "ANSI_1251"
    m = doc.modelspace()
    s = Soll()
    m.add_text("XXSCHILDXX", dxfattribs={"insert": (0, 0), "height": 2.5})
    m.add_text("Verteiler", dxfattribs={"insert": (0, -10), "height": 2.5})
    s.objekte["TFA"] += 2
    doc.saveas(pfad)
    patchen(pfad, b"XXSCHILDXX", "\u0429\u0438\u0442 1".encode("cp1251"))
    # ezdxf writes every file as ANSI_1252.
    patchen(pfad, b"$DWGCODEPAGE\n  3\nANSI_1252\n", b"$DWGCODEPAGE\n  3\nANSI_1251\n")
    # Read as code page 1252, which is all the import can do.
    s.texte += ["\u0429\u0438\u0442 1".encode("cp1251").decode("cp1252"), "Verteiler"]
    t = ("Codepage ANSI_1251 der DXF-Datei kann der Import nicht lesen: 1 Text und Namen mit Sonderzeichen als "
         "ANSI_1252 gelesen, ihre Sonderzeichen k\u00f6nnen falsch sein")
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def utf8(pfad):
    # UTF-8 texts in an R2000 file that says ANSI_1252.
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    m.add_text("XXSCHUETZXX", dxfattribs={"insert": (0, 0), "height": 2.5})
    m.add_text("f\u00fcr", dxfattribs={"insert": (0, -10), "height": 2.5})
    s.objekte["TFA"] += 2
    doc.saveas(pfad)
    patchen(pfad, b"XXSCHUETZXX", "Sch\u00fctz \u00b0C".encode("utf-8"))
    s.texte += ["Sch\u00fctz \u00b0C", "f\u00fcr"]
    s.log.append("Texte und Namen als UTF-8 erkannt und so gelesen: 1")
    return s


def tief(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    m.add_line((0, 0), (10, 0))
    s.objekte["ZL"] += 1
    for n in range(1, 8):
        b = doc.blocks.new("EBENE%d" % n)
        b.add_line((0, n), (10, n))
        if n < 7:
            b.add_blockref("EBENE%d" % (n + 1), (0, 0))
        if n <= 5:
            s.objekte["ZL"] += 1
    m.add_blockref("EBENE1", (0, 0))
    doc.saveas(pfad)
    t = "Bl\u00f6cke tiefer als 5 Ebenen verschachtelt, nicht eingef\u00fcgt: INSERT 1 (Block EBENE6)"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def ohne_block(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    m.add_line((0, 0), (10, 0))
    s.objekte["ZL"] += 1
    doc.blocks.new("DA").add_line((0, 0), (5, 5))
    m.add_blockref("DA", (20, 0))
    doc.saveas(pfad)
    # The INSERT names a block the file does not define.
    with open(pfad, "rb") as f:
        text = f.read()
    a = text.index(b"  2\nDA\n", text.index(b"\nENTITIES\n"))
    with open(pfad, "wb") as f:
        f.write(text[:a] + b"  2\nFEHLT\n" + text[a + len(b"  2\nDA\n"):])
    t = "INSERT eines Blocks, den die DXF-Datei nicht enth\u00e4lt, nichts eingef\u00fcgt: 1 (Block FEHLT)"
    s.meldung.append(t + ".")
    s.log.append("Block FEHLT nicht gefunden")
    s.log.append(t)
    return s


def layouts(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    m.add_line((0, 0), (50, 0))
    s.objekte["ZL"] += 1
    doc.layout("Layout1").add_line((0, 0), (100, 0))
    zweites = doc.layouts.new("Blatt 2")
    zweites.add_line((0, 0), (200, 0))
    zweites.add_circle((10, 10), 5)
    zweites.add_text("Blatt 2", dxfattribs={"height": 3.5})
    doc.saveas(pfad)
    weg = Counter({"LINE": 2, "CIRCLE": 1, "TEXT": 1})
    s.meldung.append("Im Papierbereich (Layout) gezeichnet, nicht \u00fcbernommen: %s." % liste(weg))
    s.log += ["Papierbereich: %s %d nicht \u00fcbernommen" % (t, weg[t]) for t in sorted(weg)]
    return s


def negativ(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    m.add_text("Unten", dxfattribs={"insert": (0, 0), "height": 2.75})
    m.add_text("Oben", dxfattribs={"insert": (0, 10), "height": 2.5})
    s.objekte["TFA"] += 2
    s.texte += ["Unten", "Oben"]
    doc.saveas(pfad)
    patchen(pfad, b"\n 40\n2.75\n", b"\n 40\n-2.75\n")
    t = "Negative Texth\u00f6he als positive \u00fcbernommen: TEXT 1"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def ende(pfad):
    # R12 pairs by hand: the file ends after the code line of a line's
    # last value.
    zeilen = ["0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "10", "21", "0",
              "0", "LINE", "8", "0", "10", "0", "20", "5", "11", "10", "21"]
    with open(pfad, "w", encoding="ascii", newline="") as f:
        f.write("\r\n".join(zeilen) + "\r\n")
    s = Soll()
    s.objekte["ZL"] += 1
    s.meldung.append("Mit einem Wert, der keine Zahl ist, nicht \u00fcbernommen: LINE 1 (die Stellen in %s)." % LOG)
    t = ("Die DXF-Datei endet im Abschnitt ENTITIES ohne dessen Ende (ENDSEC) und ohne EOF: sie ist abgeschnitten, "
         "was danach kam, fehlt; das letzte Objekt (LINE) kann unvollst\u00e4ndig sein")
    s.meldung.append(t + ".")
    s.log.append("Zeile %d: Gruppe 21 ohne Wert am Ende der Datei, LINE nicht \u00fcbernommen" % (len(zeilen) + 1))
    s.kein_log.append("Zeile 0: Gruppe 21 \"\" ist keine Zahl, LINE nicht \u00fcbernommen")
    return s


def layer0(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    doc.layers.add("AUS").off()
    doc.layers.add("EIS").freeze()
    doc.layers.add("SICHTBAR")
    b = doc.blocks.new("SCHALTER")
    b.add_line((0, 0), (10, 0), dxfattribs={"layer": "0"})
    b.add_circle((5, 5), 2, dxfattribs={"layer": "SICHTBAR"})
    # Shown: both; off: the circle on its own layer; frozen: nothing.
    for layer, x in [("0", 0), ("AUS", 50), ("EIS", 100)]:
        m.add_blockref("SCHALTER", (x, 0), dxfattribs={"layer": layer})
    s.objekte["ZL"] += 1
    s.objekte["KRE"] += 2
    s.punkt("KRE", (5, 5), 0.01)
    s.punkt("KRE", (55, 5), 0.01)
    s.punkt("ZL", (0, 0), 0.01)
    doc.saveas(pfad)
    t = "Auf ausgeschalteten oder gefrorenen Layern: 3 nicht \u00fcbernommen"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def ellipse_soll(s, art, v):
    # A virtual entity of a block reference as ezdxf makes it: a circle or
    # arc, or an ellipse where the scales differ.
    if v.dxftype() in ("CIRCLE", "ARC"):
        s.achse(art, v.dxf.center, abs(v.dxf.radius), abs(v.dxf.radius), 0, 0.01)
    else:
        a = v.dxf.major_axis
        s.achse(art, v.dxf.center, a.magnitude, a.magnitude * v.dxf.ratio, math.degrees(math.atan2(a.y, a.x)), 0.01)


def skaliert(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    # A block scaled (2, 2, 2): a circle r 5 and a text 2.5 high arrive at
    # r 10 and 5 high, not squared.
    b = doc.blocks.new("KREIS", base_point=(5, 5))
    b.add_circle((5, 5), 5)
    b.add_text("Mass", dxfattribs={"insert": (6, 6), "height": 2.5})
    # A circle and an arc under uneven scales: ellipses; turned by 30
    # degrees the arc's axes lie askew.
    o = doc.blocks.new("OVAL")
    o.add_circle((0, 0), 4)
    o.add_arc((20, 0), 4, 0, 90)
    einfuegungen = [
        ("KREIS", (100, 0), (2, 2, 2), 0),
        ("OVAL", (0, 100), (2, 1, 1), 0),
        ("OVAL", (0, 200), (-1, 3, 1), 90),
        ("OVAL", (100, 200), (2, 1, 1), 30),
    ]
    for name, ort, (sx, sy, sz), rot in einfuegungen:
        i = m.add_blockref(name, ort, dxfattribs={"xscale": sx, "yscale": sy, "zscale": sz, "rotation": rot})
        for v in i.virtual_entities():
            if v.dxftype() == "TEXT":
                s.hoehen.append(v.dxf.height)
                s.texte.append(v.dxf.text)
                s.punkt("TFA", v.dxf.insert, 0.01)
                s.objekte["TFA"] += 1
            elif v.dxftype() == "CIRCLE" or (v.dxftype() == "ELLIPSE" and math.isclose(abs(v.dxf.end_param - v.dxf.start_param), 2 * math.pi)):
                ellipse_soll(s, "KRE", v)
                s.objekte["KRE"] += 1
            elif rot == 30:
                # Askew: a line chain from one end to the other.
                s.punkt("ZL", v.start_point, 0.01)
                s.objekte["ZL"] += 18
            else:
                ellipse_soll(s, "TKR", v)
                s.punkt("TKR", v.start_point, 0.01)
                s.punkt("TKR", v.end_point, 0.01)
                s.objekte["TKR"] += 1
    # A negative radius is taken with its amount.
    m.add_circle((300, 0), 3.5)
    s.objekte["KRE"] += 1
    s.achse("KRE", (300, 0), 3.5, 3.5, 0, 0.01)
    doc.saveas(pfad)
    patchen(pfad, b"\n 40\n3.5\n", b"\n 40\n-3.5\n")
    t = ("B\u00f6gen, die ein ungleich skalierter und gedrehter Block zu schr\u00e4g liegenden Ellipsenb\u00f6gen macht, "
         "als Linienzug angen\u00e4hert: ARC 1")
    u = "Negativer Radius als positiver \u00fcbernommen: CIRCLE 1"
    s.meldung += [u + ".", t + "."]
    s.log += [u, t]
    return s


def attribute(pfad):
    doc = neu()
    m = doc.modelspace()
    s = Soll()
    doc.layers.add("AUS").off()
    b = doc.blocks.new("GERAET")
    b.add_line((0, 0), (10, 0))
    b.add_attdef("BMK", (0, 2), dxfattribs={"height": 2.5})
    # On a layer that is on: line and attribute; on one that is off: the
    # attribute on layer 0 goes with the INSERT's layer, as the line does.
    for layer, x, text in [("0", 0, "-Q1"), ("AUS", 50, "-Q2")]:
        i = m.add_blockref("GERAET", (x, 0), dxfattribs={"layer": layer})
        i.add_auto_attribs({"BMK": text})
    s.objekte["ZL"] += 1
    s.objekte["TFA"] += 1
    s.texte.append("-Q1")
    s.punkt("TFA", (0, 2), 0.01)
    doc.saveas(pfad)
    t = "Auf ausgeschalteten oder gefrorenen Layern: 2 nicht \u00fcbernommen"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def ezdxf_anzahl(pfad):
    try:
        doc = ezdxf.readfile(pfad)
    except Exception:
        try:
            doc, _ = recover.readfile(pfad)
        except Exception:
            return "nicht lesbar"
    n = len(doc.modelspace())
    for name in doc.layout_names():
        if name.lower() != "model":
            n += len(doc.layout(name))
    return n


def main():
    zeilen = []
    for name, f in [("extrusion.dxf", extrusion), ("boegen.dxf", boegen), ("breiten.dxf", breiten),
                    ("cp1251.dxf", cp1251), ("utf8.dxf", utf8), ("tief.dxf", tief), ("ohne_block.dxf", ohne_block),
                    ("layouts.dxf", layouts), ("negativ.dxf", negativ), ("ende.dxf", ende), ("layer0.dxf", layer0),
                    ("skaliert.dxf", skaliert), ("attribute.dxf", attribute)]:
        pfad = os.path.join(HIER, name)
        s = f(pfad)
        zeilen += s.zeilen(name, ezdxf_anzahl(pfad))
    with open(os.path.join(HIER, "erwartet.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(zeilen) + "\n")


if __name__ == "__main__":
    sys.exit(main())
