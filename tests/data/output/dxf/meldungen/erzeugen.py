#!/usr/bin/python3
# Writes the DXF fixtures of what an import has to say beyond the elements
# under 0.1 (those are in ../verluste): an empty ENTITIES section followed by
# OBJECTS, INSERTs with rows and columns, texts outside the sizes a drawing
# keeps, entities of paper space, values that are no number, a file cut in
# the middle, a file of nothing but blocks, characters code page 1252 lacks,
# a header line type "ByLayer" with a polyline of tiny segments. Damaged files
# are written pair by pair here, the others with ezdxf (python3-ezdxf).
# "erwartet.txt" holds, per file, what the import must report and draw, in
# the form of ../verluste/erwartet.txt: the lines of the closing message
# ("meldung", in order; none: no message), log lines ("log") and lines the
# log must not hold ("kein-log"), the exit status of a run without a user
# ("status"), the drawing's objects by kind ("objekte ZL 2 KRE 1 TKR 0 TFA 0
# ZB 0"), its texts ("text") and text sizes ("hoehen"), and, for the record,
# the entities ezdxf reads in the file ("ezdxf", model and paper space, read
# with ezdxf.recover for the damaged ones). Every count is counted here.
# Run from anywhere: /usr/bin/python3 tests/data/output/dxf/meldungen/erzeugen.py
import math
import os
import sys
from collections import Counter

# ezdxf writes some objects of R2018 in the order of a set: one hash seed
# for every run.
if os.environ.get("PYTHONHASHSEED") != "0":
    os.execve(sys.executable, [sys.executable] + sys.argv, dict(os.environ, PYTHONHASHSEED="0"))

import ezdxf  # noqa: E402
from ezdxf import recover  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))
LOG = "dxflog.txt"
ezdxf.options.write_fixed_meta_data_for_testing = True


def liste(c):
    return ", ".join("%s %d" % (t, c[t]) for t in sorted(c))


def faktor(v):
    return ("%.10g" % v).replace(".", ",")


def skala_auf(p):
    """The smallest of 1, 2 or 5 times a power of ten at or above p."""
    z = 10.0 ** math.floor(math.log10(p))
    while True:
        for f in (1, 2, 5):
            if f * z >= p * (1 - 1e-9):
                return f * z
        z *= 10


def skala_ab(p):
    """The largest of 1, 2 or 5 times a power of ten at or below p."""
    z = 10.0 ** (math.floor(math.log10(p)) + 1)
    while True:
        for f in (5, 2, 1):
            if f * z <= p * (1 + 1e-9):
                return f * z
        z /= 10


class Soll:
    """What the import of one file must give."""

    def __init__(self):
        self.meldung, self.log, self.kein_log, self.texte, self.hoehen = [], [], [], [], []
        self.objekte = Counter()
        self.status = 0

    def zeilen(self, name, ezdxf_anzahl):
        z = ["%s meldung %s" % (name, m) for m in self.meldung]
        z += ["%s log %s" % (name, m) for m in self.log]
        z += ["%s kein-log %s" % (name, m) for m in self.kein_log]
        z.append("%s status %d" % (name, 2 if self.meldung else 0))
        z.append("%s objekte %s" % (name, " ".join("%s %d" % (k, self.objekte[k]) for k in ("ZL", "KRE", "TKR", "TFA", "ZB"))))
        z += ["%s text %s" % (name, t) for t in self.texte]
        if self.hoehen:
            z.append("%s hoehen %s" % (name, " ".join("%.4f" % h for h in self.hoehen)))
        z.append("%s ezdxf %s" % (name, ezdxf_anzahl))
        return z


def neu(version):
    """A new drawing in millimetres (ezdxf's own default is metres)."""
    doc = ezdxf.new(version)
    if version != "R12":
        doc.header["$INSUNITS"] = 4
    return doc


def paare(p):
    """DXF text of group-code pairs."""
    return "".join("%3d\r\n%s\r\n" % (c, w) for c, w in p)


def leer(pfad):
    # Nothing in model space: ENTITIES is empty, OBJECTS follows.
    doc = neu("R2000")
    doc.saveas(pfad)
    s = Soll()
    t = "Die DXF-Datei enthält kein Objekt im Abschnitt ENTITIES; die Zeichnung ist leer"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def anordnung(pfad):
    doc = neu("R2000")
    m = doc.modelspace()
    doc.blocks.new("ZEILE").add_line((0, 0), (10, 0))
    doc.blocks.new("KREIS").add_circle((0, 0), 2)
    s = Soll()
    kopien = einfuegungen = 0
    for name, lage, zeilen, spalten in [("ZEILE", (0, 0), 3, 2), ("ZEILE", (100, 0), 1, 1), ("KREIS", (0, 100), 5, 5)]:
        i = m.add_blockref(name, lage)
        if zeilen * spalten > 1:
            i.grid(size=(zeilen, spalten), spacing=(15, 20))
            kopien += zeilen * spalten - 1
            einfuegungen += 1
        s.objekte["ZL" if name == "ZEILE" else "KRE"] += 1
    doc.saveas(pfad)
    s.meldung.append("INSERT mit Zeilen und Spalten: %d Kopien nicht übernommen, nur die erste je INSERT (%d INSERT)."
                     % (kopien, einfuegungen))
    s.log.append("INSERT: %d mit Zeilen und Spalten, %d Kopien nicht übernommen (nur die erste je INSERT)"
                 % (einfuegungen, kopien))
    return s


def texthoehen(pfad):
    doc = neu("R2000")
    m = doc.modelspace()
    s = Soll()
    klein, gross = [], []
    for i, h in enumerate([0.1, 0.1, 0.1, 0.5, 2.5, 2.5, 150, 250]):
        m.add_text("H%d" % i, dxfattribs={"insert": (0, -10 * i), "height": h})
        s.objekte["TFA"] += 1
        s.texte.append("H%d" % i)
        s.hoehen.append(min(max(h, 1.0), 100.0))
        if h < 1:
            klein.append(100 / h if h > 0 else None)
        elif h > 100:
            gross.append(100 * 100 / h)
    doc.saveas(pfad)

    def hinweis(skalen, runden, best):
        moeglich = [p for p in skalen if p is not None]
        if len(moeglich) < len(skalen):
            wer = "behielten %d davon ihre" % len(moeglich)
        else:
            wer = "behielten sie ihre"
        return "Mit Skalierung %s %% %s Höhe" % (faktor(runden(best(moeglich))), wer)

    s.meldung.append("Texthöhe unter 1 mm, auf 1 mm gesetzt: TEXT %d." % len(klein))
    s.meldung.append(hinweis(klein, skala_auf, max) + ".")
    s.meldung.append("Texthöhe über 100 mm, auf 100 mm gesetzt: TEXT %d." % len(gross))
    s.meldung.append(hinweis(gross, skala_ab, min) + ".")
    s.log += ["TEXT: %d mit Texthöhe unter 1 mm, auf 1 mm gesetzt" % len(klein), hinweis(klein, skala_auf, max),
              "TEXT: %d mit Texthöhe über 100 mm, auf 100 mm gesetzt" % len(gross), hinweis(gross, skala_ab, min)]
    return s


def papier(pfad):
    doc = neu("R2000")
    m, p = doc.modelspace(), doc.layout()
    s = Soll()
    for i in range(3):
        m.add_line((0, 10 * i), (50, 10 * i))
        s.objekte["ZL"] += 1
    weg = Counter()
    for i in range(4):
        p.add_line((0, 5 * i), (200, 5 * i))
        weg["LINE"] += 1
    p.add_text("Blatt 1", dxfattribs={"insert": (10, 10), "height": 3.5})
    weg["TEXT"] += 1
    # A title block with its attribute: the INSERT and the ATTRIB after it.
    kopf = doc.blocks.new("SCHRIFTFELD")
    kopf.add_line((0, 0), (180, 0))
    kopf.add_attdef("NAME", (2, 2), dxfattribs={"height": 3.5})
    p.add_blockref("SCHRIFTFELD", (20, 0)).add_auto_attribs({"NAME": "Verteiler UV1"})
    weg["INSERT"] += 1
    weg["ATTRIB"] += 1
    doc.saveas(pfad)
    s.meldung.append("Im Papierbereich (Layout) gezeichnet, nicht übernommen: %s." % liste(weg))
    s.log += ["Papierbereich: %s %d nicht übernommen" % (t, weg[t]) for t in sorted(weg)]
    return s


def keine_zahl(pfad):
    # R12 pairs by hand: values ezdxf would never write.
    kopf = [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1009"), (9, "$PDMODE"), (70, "abc"),
            (0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES")]
    s = Soll()
    p = list(kopf)
    weg = Counter()
    stellen = []  # (group, value, type)

    def linie(x1, y1, x2, y2, typ="LINE"):
        p.extend([(0, typ), (8, "0"), (10, x1), (20, y1), (11, x2), (21, y2)])

    linie("0", "0", "50", "0")
    s.objekte["ZL"] += 1
    linie("nan", "0", "50", "10")
    stellen.append((10, "nan", "LINE"))
    linie("0", "20", "1e400", "20")
    stellen.append((11, "1e400", "LINE"))
    linie("1e-400", "30", "50", "30")  # too small for a double: 0
    s.objekte["ZL"] += 1
    p.extend([(0, "CIRCLE"), (8, "0"), (10, "10"), (20, "50"), (40, "inf")])
    stellen.append((40, "inf", "CIRCLE"))
    p.extend([(0, "ARC"), (8, "0"), (10, "10"), (20, "60"), (40, "5"), (50, "abc"), (51, "90")])
    stellen.append((50, "abc", "ARC"))
    p.extend([(0, "ENDSEC"), (0, "EOF")])
    for _, _, typ in stellen:
        weg[typ] += 1
    text = paare(p)
    with open(pfad, "w", encoding="ascii", newline="") as f:
        f.write(text)
    # The line of each value: the value line after its code line.
    zeilen = text.split("\r\n")
    nr = {}
    for i in range(0, len(zeilen) - 1, 2):
        nr.setdefault((int(zeilen[i]), zeilen[i + 1]), i + 2)
    s.meldung.append("Mit einem Wert, der keine Zahl ist, nicht übernommen: %s (die Stellen in %s)." % (liste(weg), LOG))
    s.meldung.append("Werte, die keine Zahl sind, als 0 gelesen: 1 (die Stellen in %s)." % LOG)
    s.log.append("Zeile %d: Gruppe 70 \"abc\" ist keine Zahl, als 0 gelesen" % nr[(70, "abc")])
    s.log += ["Zeile %d: Gruppe %d \"%s\" ist keine Zahl, %s nicht übernommen" % (nr[(c, w)], c, w, t) for c, w, t in stellen]
    s.log += ["%s: %d mit einem Wert, der keine Zahl ist, nicht übernommen" % (t, weg[t]) for t in sorted(weg)]
    return s


def abgeschnitten(pfad):
    doc = neu("R12")
    m = doc.modelspace()
    for i in range(6):
        m.add_line((0, 10 * i), (40, 10 * i + 5))
    doc.saveas(pfad)
    with open(pfad, "rb") as f:
        text = f.read()
    # Cut after the end point x of the fifth line: its y is missing.
    ende = text.index(b"ENTITIES")
    for _ in range(5):
        ende = text.index(b"\n 11\n", ende + 1)
    ende = text.index(b"\n", ende + 5) + 1
    with open(pfad, "wb") as f:
        f.write(text[:ende])
    s = Soll()
    s.objekte["ZL"] = 5
    t = ("Die DXF-Datei endet im Abschnitt ENTITIES ohne dessen Ende (ENDSEC) und ohne EOF: sie ist abgeschnitten, "
         "was danach kam, fehlt; das letzte Objekt (LINE) kann unvollständig sein")
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def nur_bloecke(pfad):
    doc = neu("R12")
    b = doc.blocks.new("SCHALTER")
    b.add_line((0, 0), (10, 0))
    b.add_line((10, 0), (15, 5))
    doc.saveas(pfad)
    with open(pfad, "rb") as f:
        text = f.read()
    # Without its (empty) ENTITIES section.
    weg = b"  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n"
    assert text.count(weg) == 1
    with open(pfad, "wb") as f:
        f.write(text.replace(weg, b""))
    s = Soll()
    t = "Die DXF-Datei hat keinen Abschnitt ENTITIES; die Zeichnung ist leer (ihr Block wird nur durch ein INSERT-Objekt eingefügt)"
    s.meldung.append(t + ".")
    s.log.append(t)
    return s


def zeichen(pfad):
    doc = neu("R2018")
    m = doc.modelspace()
    s = Soll()
    ersetzt = texte = 0
    for i, t in enumerate(["Widerstand 4,7 k\u03a9", "\u03a9 \u2192 \u03a9", "Schütz"]):
        m.add_text(t, dxfattribs={"insert": (0, -10 * i), "height": 2.5})
        s.objekte["TFA"] += 1
        lesbar = "".join(c if c.encode("cp1252", "replace") != b"?" else "?" for c in t)
        s.texte.append(lesbar)
        n = lesbar.count("?")
        if n:
            ersetzt += n
            texte += 1
            s.log.append("\"%s\": %d Zeichen ohne Entsprechung in Codepage 1252 durch '?' ersetzt" % (lesbar, n))
    doc.saveas(pfad)
    s.meldung.append("Zeichen ohne Entsprechung in Codepage 1252 durch '?' ersetzt: %d in %d Texten und Namen "
                     "(je Text eine Zeile in %s)." % (ersetzt, texte, LOG))
    s.log.append("Zeichen ohne Entsprechung in Codepage 1252, als '?' übernommen: %d in %d Texten und Namen" % (ersetzt, texte))
    return s


def bylayer(pfad):
    doc = neu("R12")
    doc.header["$CELTYPE"] = "ByLayer"
    m = doc.modelspace()
    # Two long segments, then twelve of 0.05 (kept at 200 %).
    punkte = [(0, 0), (30, 0), (30, 20)] + [(30 + 0.05 * (i + 1), 20) for i in range(12)]
    m.add_polyline2d(punkte)
    doc.saveas(pfad)
    s = Soll()
    s.objekte["ZL"] = 2
    s.meldung.append("Unter 0,1 mm nicht übernommen: POLYLINE-Segment 12 (je Art eine Zeile in %s)." % LOG)
    s.meldung.append("Mit Skalierung 200 % blieben sie erhalten.")
    s.log += ["POLYLINE-Segment: 12 unter 0,1 mm nicht übernommen", "Mit Skalierung 200 % blieben sie erhalten"]
    s.kein_log.append("Linientyp ByLayer nicht gefunden (7)")
    return s


def ezdxf_anzahl(pfad):
    """The entities ezdxf reads in model space and every paper space (a
    file it refuses even to recover: "nicht lesbar")."""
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
    for name, f in [("leer.dxf", leer), ("anordnung.dxf", anordnung), ("texthoehen.dxf", texthoehen),
                    ("papier.dxf", papier), ("keine_zahl.dxf", keine_zahl), ("abgeschnitten.dxf", abgeschnitten),
                    ("nur_bloecke.dxf", nur_bloecke), ("zeichen.dxf", zeichen), ("bylayer.dxf", bylayer)]:
        pfad = os.path.join(HIER, name)
        s = f(pfad)
        zeilen += s.zeilen(name, ezdxf_anzahl(pfad))
    with open(os.path.join(HIER, "erwartet.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(zeilen) + "\n")


if __name__ == "__main__":
    sys.exit(main())
