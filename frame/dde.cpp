// Local commands, the command file, option texts and the log (see dde.h).
#include "frame/dde.h"
#include "frame/pruefnaht.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "config/datwache.h"
#include "config/reaktion.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "model/befehl.h"
#include "model/zeichnun.h"
#include "output/ansicht.h"
#include "output/bilder.h"
#include "output/dxfexp.h"
#include "output/dxfimp.h"
#include "output/element.h"
#include "output/gdi.h"
#include "output/schrift.h"
#include "output/show.h"
#include "output/tbar.h"
#include "platform/fenster/eingabe.h"
#include "platform/basis/cp1252.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/dateien/orte.h"
#include "platform/dateien/shell.h"
#include "platform/basis/winconst.h"
#include "project/dirhist.h"
#include "support/basis.h"
#include "support/bdatei.h"
#include "support/datum.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/anwdaten.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"

namespace {

DWORD ddeServer = 0;
DWORD ddeKlientInstanz = 0;
void (*ddeUmschalten)(const char*) = nullptr;

BDAT befDatei{};
int befLaeuft = 0;
std::string befPfad;  // the command file's name, for the read error
long befZeilen = 0;     // lines read so far
bool befExit = false;   // an "exit" was read
bool befStrgZ = false;  // the file holds a Ctrl-Z, which ends its readable text
bool befUtf8 = false;   // the file is UTF-8 with characters beyond ASCII (as Linux editors write)
long befOffen = 0;      // the last line when the file ends inside it, without its line end (0 none)
// Why the file's writing commands are refused: an "open" or "switch" of it,
// a line of it or the start folder was refused, so the project open is not
// the one the file meant ("" none).
std::string befSperre;
std::string ddeUebergabe;  // a switch or end that waits for a box or modal dialog to end
DWORD ddeUebergabeAntwort = 0;    // its sender's held answer (plLokalAntwortHalten), 0 none
bool ddeUebergabeVonAussen = false;  // it came over the local socket
bool ddeNachgeholt = false;  // a waiting command from the socket runs now (DdeUebergabeNachholen)
std::vector<std::string> ddeAblehnungen;  // refusals of local commands, shown after their answer
bool ddeVomSocket = false;  // the command being run came over the local socket

char logPfadText[VERSUP + 16] = "";
int logAn = 1;

// false when the message was not taken (the queue is full).
bool ddeHauptPost(int id)
{
    return PostMessage(anwHauptfenster(), WM_COMMAND, static_cast<WPARAM>(id), 0) != FALSE;
}

// The main window to the front, restored when it was minimised.
void ddeNachVorn()
{
    HWND h = anwHauptfenster();
    if (h == 0) return;
    if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
    SetForegroundWindow(h);
}

// Timer 1 of the main window ticks while it has work (the command file, a
// command that waits for a box, a refusal to show): an idle program sleeps.
void ddeTaktAn()
{
    HWND h = anwHauptfenster();
    if (h != 0) SetTimer(h, 1, 1, nullptr);
}

// Says a refused command in a warning box: a run without a user answers it
// at once and says it on stderr (counted, so the run ends with 2). For a
// user, a refusal of a local command waits for the next tick, so that the
// sender has its answer first.
void ddeAblehnen(const std::string& text)
{
    if ((ddeVomSocket || ddeNachgeholt) && !plOhneBenutzer()) {
        ddeAblehnungen.push_back(text);
        ddeTaktAn();
    } else {
        wiMeldung("%s", text.c_str());
    }
}

// Why "open" or "switch" cannot take the path as given (empty: it can): it
// names an existing folder that can be entered, or an existing file in
// one. Nothing else is put in its place.
std::string ddePfadFehler(const char* pfad)
{
    char puffer[4 * VERSUP];
    strkopie(puffer, pfad, sizeof puffer - 1);
    PfadAbsolut(puffer);
    std::string voll = puffer;
    for (char& c : voll)
        if (c == '\\') c = '/';
    // A folder text holds DATVERZSUP - 1 characters with its separator.
    const std::string zuLang = VerZuLangText(voll.c_str());
    if (voll.size() > static_cast<size_t>(VERSUP)) return zuLang;
    const int attr = dosattrib(voll.c_str());
    if (attr == DOSATTR_FEHLT) return std::string(pfad) + " ist nicht vorhanden; der Ordner bleibt, wie er ist.";
    std::string ordner = voll;
    if (!(attr & DOSATTR_VERZEICHNIS)) {
        const size_t s = ordner.find_last_of('/');
        ordner = s == std::string::npos ? std::string(".") : ordner.substr(0, s + 1);
    }
    if (ordner.size() + (ordner.back() == '/' ? 0 : 1) > static_cast<size_t>(DATVERZSUP - 1)) return zuLang;
    // Through the boundary's lookup: a name that is not UTF-8 on disk is
    // found byte for byte there, and the reason is the system's own.
    std::string echt;
    if (plDsPfad(ordner.c_str(), &echt) != 0 || access(echt.c_str(), X_OK) != 0)
        return "Der Ordner " + ordner + " kann nicht ge\xF6" "ffnet werden (" + plFehlerText(errno) + ").";
    return std::string();
}

// A switch asks first about a changed drawing in the editor: Yes saves,
// No drops the changes, Cancel (Esc, the close button) keeps the project
// and the drawing as they are. True when the switch may go on.
bool ddeAenderungenKlaeren()
{
    if (EdtFenster() == 0 || !ZeiIstGeaendert()) return true;
    ddeNachVorn();
    return ZeiFrageSpeichern() != 0;
}

// 1 switched (or nothing to switch), -1 refused (said).
int ddeUmschaltenAuf(const char* pfad)
{
    if (pfad[0]) {
        const std::string fehler = ddePfadFehler(pfad);
        if (!fehler.empty()) {
            ddeAblehnen(fehler);
            return -1;
        }
    }
    // Cancelled by the user at the question (or a save that failed, said
    // there): not done, and nothing more to say.
    if (!ddeAenderungenKlaeren()) return -1;
    if (ddeUmschalten != nullptr) {
        ddeUmschalten(pfad);
    } else {
        VerUmschalten(pfad);
    }
    return 1;
}

// "switch": only when the folder of the path differs (ignoring case) from
// the working directory. 1 done, -1 refused.
int ddeWechseln(const char* pfad)
{
    if (const std::string fehler = ddePfadFehler(pfad); !fehler.empty()) {
        ddeAblehnen(fehler);
        return -1;
    }
    char voll[VERSUP + 1];
    strkopie(voll, pfad, VERSUP);
    PfadAbsolut(voll);
    zeichentausch(voll, '\\', '/');
    int letzter = zeichenposr(voll, '/');
    voll[letzter >= 0 ? letzter + 1 : 0] = '\0';
    char verz[DATVERZSUP];
    VerNormieren(verz, sizeof verz, voll);
    if (strvgl(verz, VerAktuell()) != 0) return ddeUmschaltenAuf(pfad);
    return 1;
}

// Takes the next word off s: a double-quoted word whole (without its
// quotes), else up to the next white space. The rest of s stays trimmed.
void befWortAb(char* ziel, size_t groesse, char* s)
{
    strtrim(s);
    if (s[0] == '"') {
        int ende = zeichenpos(s + 1, '"');
        int n = ende >= 0 ? ende : static_cast<int>(std::strlen(s + 1));
        strkopie(ziel, groesse, s + 1, n);
        strloeschen(s, 0, n + (ende >= 0 ? 2 : 1));
        strtrim(s);
        return;
    }
    wortab(ziel, groesse, s);
    strtrim(s);
}

// The argument of a one-argument word: a quoted word whole, else the
// trimmed rest of the line as it stands.
void befArgument(char* ziel, size_t groesse, char* rest)
{
    if (rest[0] == '"') {
        befWortAb(ziel, groesse, rest);
    } else {
        strkopie(ziel, groesse, rest, static_cast<int>(groesse) - 1);
    }
}

// A box text on one line: its line breaks become blanks.
std::string laufEinzeilig(const char* text)
{
    std::string t;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') {
            if (!t.empty() && t.back() != ' ') t += ' ';
            continue;
        }
        t += *p;
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The reporter of the message boxes of a run without a user.
void laufBoxMelden(const char* art, const char* text, const char* antwort, bool bewahrt)
{
    std::string t = laufEinzeilig(text);
    if (antwort[0]) t += std::string(" -> ") + antwort;
    if (bewahrt)
        t += " (ohne Benutzer wird nichts gel\xF6scht oder \xFC" "berschrieben; mit Benutzer w\xE4re die Vorgabe Ja)";
    std::fprintf(stderr, "velmo: %s: %s\n", art, plCpNachUtf8(t).c_str());
    std::fflush(stderr);
    LogZeile("%s: %s", art, t.c_str());
}

// The command file of a run without a window ended without "exit": the
// program keeps running, as the command file's rule says, but not without
// a word.
void befOhneExit()
{
    // A Ctrl-Z ends the readable text of a file; an "exit" behind it is
    // never read.
    const bool strgZ = befStrgZ;
    char text[VERSUP + 400];
    std::snprintf(text, sizeof text,
                  "Die Befehlsdatei %s endet nach Zeile %ld ohne \"exit\"%s. Velmo l\xE4uft ohne Fenster weiter "
                  "(Prozess %ld); beenden mit Strg+C, mit \"kill %ld\" oder mit dem lokalen Befehl \"exit\".",
                  befPfad.c_str(), befZeilen, strgZ ? " (ein Strg-Z-Zeichen beendet dort ihren Text)" : "",
                  static_cast<long>(getpid()), static_cast<long>(getpid()));
    LaufMelden("Warnung", text);
}

// A DXF word of a run without a user that failed without a box saying so
// is said here (a user saw the boxes).
int befFehlerVorher = 0;
void befPruefen(int r, const char* wort, const char* dxf, const char* zei)
{
    if (r == 0 || !plOhneBenutzer() || plOhneBenutzerFehler() != befFehlerVorher) return;
    char text[3 * BEFZEILESUP];
    std::snprintf(text, sizeof text, "%s %s %s wurde nicht ausgef\xFChrt.", wort, dxf, zei);
    LaufMelden("Fehler", text);
}

// Why a DXF import may not write its drawing `zei` (empty: it may): the
// target is a drawing name in the project open (relative to it, or a path
// into it), and an existing file there must be a drawing.
std::string befImportZielFehler(const char* zei)
{
    char voll[4 * VERSUP];
    strkopie(voll, zei, sizeof voll - 1);
    PfadAbsolut(voll);
    zeichentausch(voll, '\\', '/');
    const int letzter = zeichenposr(voll, '/');
    const std::string name = voll + (letzter + 1);
    std::string ordner(voll, static_cast<size_t>(letzter + 1));
    char norm[DATVERZSUP] = "";
    if (ordner.size() < sizeof norm) VerNormieren(norm, sizeof norm, ordner.c_str());
    if (name.empty() || name == "." || name == ".." || strvgl(norm, VerAktuell()) != 0)
        return std::string("DXFImp: Das Ziel ") + zei + " ist kein Zeichnungsname im ge\xF6" "ffneten Projekt " +
               VerAktuell() + "; es wird nichts geschrieben.";
    if (!ZeiIstZeichnung(name.c_str()))
        return std::string("DXFImp: ") + zei + " ist kein Name einer Zeichnung; es wird nichts geschrieben.";
    const std::string pfad = std::string(norm) + name;
    const int attr = dosattrib(pfad.c_str());
    if (attr != DOSATTR_FEHLT && !ZeiIstDatei(pfad.c_str()))
        return std::string("DXFImp: ") + zei + " ist vorhanden und keine Zeichnung; es wird nicht \xFC" "berschrieben.";
    // As the editor refuses to save over it.
    if (attr != DOSATTR_FEHLT && (attr & DOSATTR_NURLESEN))
        return std::string("DXFImp: ") + zei + ": " + TextNr(1093) + " Sie wird nicht \xFC" "berschrieben.";
    return std::string();
}

// The number of drawing objects in the drawing file (-1: not readable).
long befObjekte(const char* pfad)
{
    ZeiDatei z;
    if (ZeiDateiLesend(&z, pfad) != 0) return -1;
    long n = 0;
    BEF b;
    while (ZeiBefLesen(&z, &b) == 0)
        if (BefIstObjekt(b.code)) ++n;
    ZeiDateiSchliessen(&z);
    return n;
}

// DXFImp into the drawing `zei` (checked by befImportZielFehler). An
// existing drawing is replaced only by an import that took something: the
// import goes beside it first (under the name an interrupted save leaves,
// which the project page finds), then takes its place in one step, and the
// log says so. 0, or -1 (said).
int befImportieren(const char* dxf, const char* zei)
{
    char ziel[4 * VERSUP];
    strkopie(ziel, zei, sizeof ziel - 1);
    PfadAbsolut(ziel);
    zeichentausch(ziel, '\\', '/');
    if (dosattrib(ziel) == DOSATTR_FEHLT) return DxfImport(dxf, zei);
    const int letzter = zeichenposr(ziel, '/');
    static unsigned zaehler = 0;
    char kennung[8];
    std::snprintf(kennung, sizeof kennung, "%06u", (static_cast<unsigned>(getpid()) * 31u + ++zaehler) % 1000000u);
    const std::string neben =
        std::string(ziel, static_cast<size_t>(letzter + 1)) + ".velmo-neu-" + (ziel + letzter + 1) + "-" + kennung;
    const int r = DxfImport(dxf, neben.c_str());
    if (r != 0) {
        // The import said why (under the name beside the drawing).
        plDsLoeschen(neben.c_str());
        ddeAblehnen(std::string("DXFImp: Die Zeichnung ") + zei + " bleibt, wie sie war.");
        return r;
    }
    if (befObjekte(neben.c_str()) <= 0) {
        plDsLoeschen(neben.c_str());
        ddeAblehnen(std::string("DXFImp: Aus ") + dxf + " wurde nichts \xFC" "bernommen; die Zeichnung " + zei +
                    " bleibt, wie sie war.");
        return -1;
    }
    // A file cut short after some objects holds less than the drawing it would replace.
    if (DxfLetzteAbgeschnitten()) {
        plDsLoeschen(neben.c_str());
        ddeAblehnen(std::string("DXFImp: ") + dxf + " endet vor ihrem Ende (EOF) und ist abgeschnitten; die Zeichnung " +
                    zei + " wird damit nicht ersetzt und bleibt, wie sie war.");
        return -1;
    }
    // The replaced drawing keeps its mode (a sheet kept private stays so).
    struct stat alt;
    if (plDsStat(ziel, &alt) == 0) plDsRechte(neben.c_str(), alt.st_mode & 07777);
    if (plDsUmbenennen(neben.c_str(), ziel) != 0) {
        plDsLoeschen(neben.c_str());
        ddeAblehnen(std::string("DXFImp: Die Zeichnung ") + zei + " kann nicht ersetzt werden; sie bleibt, wie sie war.");
        return -1;
    }
    LogZeile("DXFImp: Die vorhandene Zeichnung %s wurde durch den Import von %s ersetzt.", zei, dxf);
    return 0;
}

// Marks the file's later writing commands as refused (the first reason stays).
void befSperren(const std::string& warum)
{
    if (befSperre.empty()) befSperre = warum;
}

// A line not run: said, and what it may have meant (an "open") unknown, the
// file writes nothing after it.
void befZeileAblehnen(const std::string& text)
{
    ddeAblehnen(text);
    befSperren("Zeile " + std::to_string(befZeilen) + " wurde nicht ausgef\xFChrt");
}

void optNeuLaden()
{
    DatWechselZaehlen();
    OrdnerEinstLaden();
}

}  // namespace

void DdeInstanzSetzen(DWORD instanz)
{
    ddeServer = instanz;
}

DWORD DdeInstanz()
{
    return ddeServer;
}

void DdeUmschaltenSetzen(void (*umschalten)(const char* pfad))
{
    ddeUmschalten = umschalten;
}

HDDEDATA DdeServerRueckruf(UINT art, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA daten, ULONG_PTR, ULONG_PTR)
{
    switch (art) {
    case XTYP_CONNECT: {
        char dienst[DDENAMESUP + 1] = "";
        DdeQueryString(ddeServer, hsz2, dienst, sizeof dienst, CP_WINANSI);
        const char* klasse = anwDaten()->klassenName != nullptr ? anwDaten()->klassenName : "";
        return std::strcmp(dienst, klasse) == 0 ? 1 : 0;
    }
    case XTYP_EXECUTE: {
        // Taken whole or not at all: a cut command would run another one
        // (a folder cut to its first characters names another folder).
        std::string text(DdeGetData(daten, nullptr, 0, 0), '\0');
        if (!text.empty()) text.resize(DdeGetData(daten, reinterpret_cast<BYTE*>(text.data()), static_cast<DWORD>(text.size()), 0));
        while (!text.empty() && text.back() == '\0') text.pop_back();
        char thema[DDENAMESUP + 1] = "";
        DdeQueryString(ddeServer, hsz1, thema, sizeof thema, CP_WINANSI);
        DdeFreeDataHandle(daten);
        ddeVomSocket = true;
        std::string fehler;
        if (const size_t nul = text.find('\0'); nul != std::string::npos)
            fehler = "enth\xE4lt an Stelle " + std::to_string(nul + 1) + " ein Nullzeichen";
        else if (text.size() > static_cast<size_t>(DDEBEFEHLSUP))
            fehler = "ist " + std::to_string(text.size()) + " Zeichen lang, l\xE4nger als " + std::to_string(DDEBEFEHLSUP);
        if (!fehler.empty()) {
            ddeAblehnen("Ein lokaler Befehl (\"" + text.substr(0, std::min<size_t>(text.find('\0'), 60)) + "...\") " + fehler +
                        "; er wird nicht ausgef\xFChrt.");
            ddeVomSocket = false;
            return DDE_FNOTPROCESSED;
        }
        // A command the program could not take is not acknowledged: the
        // sender learns that it must try again.
        // A refused one is answered as not done.
        const int r = DdeAusfuehren(thema, text.c_str());
        ddeVomSocket = false;
        return r > 0 ? DDE_FACK : r == 0 ? DDE_FBUSY : DDE_FNOTPROCESSED;
    }
    default:
        return 0;
    }
}

namespace {

// A box or modal dialog disables the main window while it is up. A switch
// run from inside its loop would leave the old project's question over the
// new one and pull the list from under the code that asked it.
bool ddeModalOffen()
{
    HWND h = anwHauptfenster();
    return h != 0 && !IsWindowEnabled(h);
}

}  // namespace

bool DdeUebergabeWartet()
{
    return !ddeUebergabe.empty() || !ddeAblehnungen.empty();
}

namespace {

// A command that waits for the next tick: asked there as any other
// question, in the main loop, never in the handling of the local command
// (a box's loop would run inside the socket's service, which then serves
// no one). A sender over the socket is told to wait and gets the outcome
// once the command ran. The latest waiting command wins; an earlier one's
// sender learns that it was not done.
int ddeWarten(const char* text)
{
    if (ddeUebergabeAntwort != 0) plLokalAntworten(ddeUebergabeAntwort, DDE_FNOTPROCESSED);
    ddeUebergabe = text;
    ddeUebergabeVonAussen = ddeVomSocket;
    ddeUebergabeAntwort = ddeVomSocket ? plLokalAntwortHalten() : 0;
    ddeTaktAn();
    ddeNachVorn();
    return 1;
}

}  // namespace

void DdeUebergabeNachholen()
{
    if (ddeModalOffen()) return;
    // Refusals of local commands, said now that their sender has its answer.
    while (!ddeAblehnungen.empty() && !ddeModalOffen()) {
        const std::string t = ddeAblehnungen.front();
        ddeAblehnungen.erase(ddeAblehnungen.begin());
        wiMeldung("%s", t.c_str());
    }
    if (ddeUebergabe.empty() || ddeModalOffen()) return;
    const std::string text = ddeUebergabe;
    const DWORD antwort = ddeUebergabeAntwort;
    ddeUebergabe.clear();
    ddeUebergabeAntwort = 0;
    // Refusals wait, as for a command over the socket: the sender has its
    // answer before the box.
    ddeNachgeholt = ddeUebergabeVonAussen;
    const int r = DdeAusfuehren("system", text.c_str());
    ddeNachgeholt = false;
    if (antwort != 0) plLokalAntworten(antwort, r > 0 ? DDE_FACK : r == 0 ? DDE_FBUSY : DDE_FNOTPROCESSED);
    if (!ddeAblehnungen.empty()) ddeTaktAn();
}

int DdeAusfuehren(const char* thema, const char* text)
{
    if (strvgl(thema, "system") == 0) {
        char rest[DDEBEFEHLSUP + 1];
        strkopie(rest, text, DDEBEFEHLSUP);
        char wort[DDEBEFEHLSUP + 1];
        wortab(wort, sizeof wort, rest);
        strtrim(rest);
        // Every word that switches or ends waits while a box or modal
        // dialog is up: its question is answered first.
        const bool wartet = strvgl(wort, "switch") == 0 || strvgl(wort, "exit") == 0 ||
                            (strvgl(wort, "open") == 0 && rest[0]);
        if (wartet && ddeModalOffen()) return ddeWarten(text);  // run once the box is answered
        // The question about a changed drawing that a switch asks.
        const bool fragt = (strvgl(wort, "switch") == 0 || (strvgl(wort, "open") == 0 && rest[0])) &&
                           EdtFenster() != 0 && ZeiIstGeaendert();
        if (fragt && ddeVomSocket) return ddeWarten(text);
        if (strvgl(wort, "exit") == 0) {
            return ddeHauptPost(1998) ? 1 : 0;
        } else if (strvgl(wort, "refresh") == 0) {
            return ddeHauptPost(1005) ? 1 : 0;
        } else if (strvgl(wort, "open") == 0) {
            // A second start hands its folder over this way, or nothing
            // when it named none: the window comes to the front either way.
            if (rest[0] && ddeUmschaltenAuf(rest) < 0) return -1;
            if (rest[0] && dosattrib(rest) != DOSATTR_FEHLT && (dosattrib(rest) & DOSATTR_VERZEICHNIS)) {
                // A folder handed over is a project to look at: its page,
                // not an editor left on a sheet of the project before; and
                // it is one of the recent projects from now on.
                wiSeiteUmschalten(1530);
                if (ddeVomSocket || ddeNachgeholt) {
                    PvwOrdnerMerken(VerAktuell());
                    PvwOrdnerSichern();
                }
            }
            ddeNachVorn();
        } else if (strvgl(wort, "switch") == 0) {
            return ddeWechseln(rest);
        } else {
            ddeAblehnen(std::string("Unbekannter Befehl \"") + wort + "\"; bekannt sind exit, refresh, open und switch.");
            return -1;
        }
    } else if (strvgl(thema, "option") == 0) {
        return OptionAusfuehren(text) == 0 ? 1 : -1;
    } else {
        ddeAblehnen(std::string("Unbekanntes Thema \"") + thema + "\"; bekannt sind system und option.");
        return -1;
    }
    return 1;
}

int DdeKlientErgebnis(const char* dienst, const char* thema, const char* befehl, DWORD* flags)
{
    if (flags) *flags = 0;
    if (ddeKlientInstanz == 0 &&
        DdeInitialize(&ddeKlientInstanz, nullptr, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        ddeKlientInstanz = 0;
        return -1;
    }
    HSZ hDienst = DdeCreateStringHandle(ddeKlientInstanz, dienst, CP_WINANSI);
    HSZ hThema = DdeCreateStringHandle(ddeKlientInstanz, thema, CP_WINANSI);
    HCONV conv = DdeConnect(ddeKlientInstanz, hDienst, hThema, nullptr);
    if (conv != 0) {
        DWORD ergebnis = 0;
        DdeClientTransaction(reinterpret_cast<const BYTE*>(befehl), static_cast<DWORD>(std::strlen(befehl) + 1), conv,
                             0, CF_TEXT, XTYP_EXECUTE, 10000, &ergebnis);
        if (flags) *flags = ergebnis;
        DdeDisconnect(conv);
    }
    DdeFreeStringHandle(ddeKlientInstanz, hDienst);
    DdeFreeStringHandle(ddeKlientInstanz, hThema);
    return conv != 0 ? 0 : -1;
}

int DdeKlient(const char* dienst, const char* thema, const char* befehl)
{
    return DdeKlientErgebnis(dienst, thema, befehl, nullptr);
}

void DdeKlientEnde()
{
    if (ddeKlientInstanz != 0) {
        DdeUninitialize(ddeKlientInstanz);
        ddeKlientInstanz = 0;
    }
}

int DdeAlleBeenden()
{
    DdeKlient("ZVKView", "system", "exit");
    DdeKlient("ZVKBauteil", "system", "exit");
    return 0;
}

void DdeDateiMelden(const char* datei, int art)
{
    char pfad[VERSUP + 1];
    PfadBilden(1, datei, nullptr, pfad);
    std::string p = pfad;
    switch (art) {
    case 0:
        DdeKlient("ZVKView", "system", ("close " + p).c_str());
        DdeKlient("ZVKEdit", "system", ("save " + p).c_str());
        break;
    case 1: DdeKlient("ZVKEdit", "system", ("refresh " + p).c_str()); break;
    case 2: DdeKlient("ZVKEdit", "system", ("close " + p).c_str()); break;
    case 3: DdeKlient("ZVKEdit", "system", "close"); break;
    case 4: DdeKlient("ZVKEdit", "system", "save"); break;
    default: break;
    }
}

int ProgrammStarten(const char* name)
{
    std::string pfad = plOrtProgramm() + "/" + name;
    int attr = dosattrib(pfad.c_str());
    if (attr == DOSATTR_FEHLT || (attr & DOSATTR_VERZEICHNIS)) {
        wiHinweis("Programmdatei %s nicht vorhanden.", pfad.c_str());
        return -1;
    }
    std::string zeile = "\"" + pfad + "\"";
    return WinExec(zeile.c_str(), SW_SHOWNORMAL) > 31 ? 0 : -1;
}

int BefehlsdateiOeffnen(const char* pfad)
{
    BefehlsdateiZuruecksetzen();
    int r = bdopenlesen(&befDatei, pfad);
    befLaeuft = r >= 0 ? 1 : 0;
    befPfad = pfad != nullptr ? pfad : "";
    if (r >= 0) {
        const int fd = plDsOeffnen(pfad, O_RDONLY);
        char puffer[4096];
        std::string alles;
        for (ssize_t n; fd >= 0 && (n = plDsLesen(fd, puffer, sizeof puffer)) > 0;)
            alles.append(puffer, static_cast<size_t>(n));
        if (fd >= 0) plDsSchliessenLesen(fd);
        befStrgZ = alles.find('\x1A') != std::string::npos;
        // A file that ends inside a line may have been cut there (a copy
        // or a write broken off): that line may not be the one written.
        const char ende = bdzeilenmodusholen() == 2 ? '\r' : '\n';
        if (fd >= 0 && !befStrgZ && !alles.empty() && alles.back() != ende)
            befOffen = static_cast<long>(std::count(alles.begin(), alles.end(), ende)) + 1;
        // Text in code page 1252 is rarely valid UTF-8 once it holds an
        // umlaut: a file that is, is read as UTF-8.
        const bool breit = std::any_of(alles.begin(), alles.end(), [](char c) { return (c & 0x80) != 0; });
        befUtf8 = breit && plCpUtf8Gueltig(alles);
    }
    return r;
}

void BefehlsdateiStartAbgelehnt()
{
    befSperren("der Startordner wurde abgelehnt");
}

int BefehlsdateiLaeuft()
{
    return befLaeuft;
}

void BefehlsdateiSchliessen()
{
    if (befLaeuft) {
        bdcloselesen(&befDatei);
        befLaeuft = 0;
    }
}

void BefehlsdateiSchritt()
{
    if (!befLaeuft) {
        return;
    }
    // A box or modal dialog a line opened is answered before the next line
    // runs (it would run under the question).
    if (ddeModalOffen()) return;
    // Room for a line of UTF-8 text at four bytes a character, and one
    // byte more to see a longer one.
    constexpr int roh = 4 * BEFZEILESUP + 1;
    char zeile[roh + 1];
    const int n = bdgets(&befDatei, zeile, roh);
    if (bdlesefehler(&befDatei)) {
        // The line the error cut is not run, and the rest cannot come.
        BefehlsdateiSchliessen();
        wiMeldung("Kann %s nicht lesen.", befPfad.c_str());
        return;
    }
    if (n < 0) {
        BefehlsdateiSchliessen();
        if (!befExit && plOhneBenutzer()) befOhneExit();
        return;
    }
    ++befZeilen;
    std::string z(zeile, static_cast<size_t>(n));
    const std::string nr = "Zeile " + std::to_string(befZeilen) + " der Befehlsdatei " + befPfad;
    // A NUL would end the line's text where it stands, a long line would
    // be cut: either would run another command than the one written.
    if (const size_t nul = z.find('\0'); nul != std::string::npos) {
        befZeileAblehnen(nr + " enth\xE4lt an Stelle " + std::to_string(nul + 1) +
                         " ein Nullzeichen; sie wird nicht ausgef\xFChrt.");
        return;
    }
    if (befUtf8) {
        if (befZeilen == 1 && z.rfind("\xEF\xBB\xBF", 0) == 0) z.erase(0, 3);  // the byte order mark
        int ersetzt = 0;
        z = plCpAusUtf8(z, &ersetzt);
        if (ersetzt > 0)
            ddeAblehnen(nr + " enth\xE4lt " + std::to_string(ersetzt) +
                        " Zeichen, die Velmo nicht darstellen kann (als ? gelesen).");
    }
    if (n >= roh || z.size() > static_cast<size_t>(BEFZEILESUP)) {
        befZeileAblehnen(nr + " ist " + (n >= roh ? std::string("mehr als ") + std::to_string(roh - 1) : std::to_string(z.size())) +
                         " Zeichen lang, l\xE4nger als " + std::to_string(BEFZEILESUP) + "; sie wird nicht ausgef\xFChrt.");
        return;
    }
    BefehlsdateiZeile(z.c_str());
}

void BefehlsdateiZeile(const char* zeile)
{
    char rest[BEFZEILESUP + 1];
    strkopie(rest, zeile, BEFZEILESUP);
    char wort[BEFZEILESUP + 1];
    befWortAb(wort, sizeof wort, rest);
    char arg[BEFZEILESUP + 1];
    if (wort[0] == '#' || wort[0] == '\0') {
        return;
    }
    if (strvgl(wort, "exit") == 0) {
        befExit = true;
        ddeHauptPost(1998);
    } else if (strvgl(wort, "refresh") == 0) {
        ddeHauptPost(1005);
    } else if (strvgl(wort, "open") == 0) {
        befArgument(arg, sizeof arg, rest);
        if (!arg[0]) {
            ddeAblehnen("\"open\" ohne Ordner in Zeile " + std::to_string(befZeilen) + " der Befehlsdatei.");
            befSperren("\"open\" in Zeile " + std::to_string(befZeilen) + " wurde abgelehnt");
        } else if (ddeUmschaltenAuf(arg) < 0) {
            befSperren("\"open\" in Zeile " + std::to_string(befZeilen) + " wurde abgelehnt");
        }
    } else if (strvgl(wort, "switch") == 0) {
        befArgument(arg, sizeof arg, rest);
        if (ddeWechseln(arg) < 0) befSperren("\"switch\" in Zeile " + std::to_string(befZeilen) + " wurde abgelehnt");
    } else if (strvgl(wort, "option") == 0) {
        befArgument(arg, sizeof arg, rest);
        OptionAusfuehren(arg);
    } else if (strvgl(wort, "log") == 0) {
        LogSchalten(std::atoi(rest));
    } else if (strvgl(wort, "print") == 0) {
        LogZeile("%s", rest);
    } else if (strvgl(wort, "DXFExp") == 0 || strvgl(wort, "DXFImp") == 0) {
        char dxf[BEFZEILESUP + 1];
        char zei[BEFZEILESUP + 1];
        befWortAb(dxf, sizeof dxf, rest);
        befWortAb(zei, sizeof zei, rest);
        bool export_ = strvgl(wort, "DXFExp") == 0;
        befFehlerVorher = plOhneBenutzerFehler();
        LogZeile(export_ ? "DXFExp >%s< >%s<" : "DXFImp >%s< >%s<", dxf, zei);
        if (dxf[0] == '\0' || zei[0] == '\0') {
            // Said as such: with an empty name the export and the import
            // would only say they cannot open "".
            ddeAblehnen(std::string(wort) + " in Zeile " + std::to_string(befZeilen) + " der Befehlsdatei " + befPfad +
                        ": es fehlt " + (dxf[0] == '\0' ? "die DXF-Datei" : "die Zeichnung") + " (" + wort +
                        " DXF-Datei Zeichnung); es wird nichts geschrieben.");
        } else if (befLaeuft && befZeilen == befOffen) {
            ddeAblehnen(std::string(wort) + " in Zeile " + std::to_string(befZeilen) + " der Befehlsdatei " + befPfad +
                        " wird nicht ausgef\xFChrt: die Datei endet in dieser Zeile ohne Zeilenende und ist vielleicht "
                        "abgeschnitten; es wird nichts geschrieben.");
        } else if (!befSperre.empty()) {
            // The project open is not the one the file meant: what it
            // writes would land in another project or in no project at all.
            ddeAblehnen(std::string(wort) + " in Zeile " + std::to_string(befZeilen) + " der Befehlsdatei " + befPfad +
                        " wird nicht ausgef\xFChrt: " + befSperre + "; es wird nichts geschrieben.");
        } else if (export_) {
            // The drawing's symbols come from the libraries of the project
            // open: a drawing outside it would go out without them.
            char verz[VERSUP + 1];
            strkopie(verz, zei, VERSUP);
            PfadAbsolut(verz);
            zeichentausch(verz, '\\', '/');
            const int letzter = zeichenposr(verz, '/');
            verz[letzter >= 0 ? letzter + 1 : 0] = '\0';
            char norm[DATVERZSUP];
            VerNormieren(norm, sizeof norm, verz);
            if (strvgl(norm, VerAktuell()) != 0) {
                wiMeldung("DXFExp: Die Zeichnung %s liegt nicht im ge\xf6" "ffneten Projekt. Erst \"open\" mit "
                          "ihrem Projektordner, dann \"DXFExp\".",
                          zei);
            } else {
                befPruefen(DxfExport(dxf, zei), wort, dxf, zei);
            }
        } else if (const std::string fehler = befImportZielFehler(zei); !fehler.empty()) {
            ddeAblehnen(fehler);
        } else {
            befPruefen(befImportieren(dxf, zei), wort, dxf, zei);
        }
    } else {
        ddeAblehnen(std::string("Unbekannter Befehl \"") + wort + "\" in Zeile " + std::to_string(befZeilen) +
                    " der Befehlsdatei " + befPfad + "; er wird \xFC" "bergangen.");
    }
}

int OptionAusfuehren(const char* text)
{
    char t[BEFZEILESUP + 1];
    strkopie(t, text, BEFZEILESUP);
    strtrim(t);
    // A value the program does not know is refused and said: nothing of the
    // settings in force is changed for it.
    auto ablehnen = [&](const std::string& warum) {
        ddeAblehnen(std::string("Option ") + t + ": " + warum + "; die Einstellungen bleiben, wie sie sind.");
        return -1;
    };
    auto zahl = [](const char* w, int* n) {
        char* ende = nullptr;
        const long v = std::strtol(w, &ende, 10);
        if (ende == w || *ende != '\0') return false;
        *n = static_cast<int>(v);
        return true;
    };
    if (strnvgl(t, "-GD=", 4) == 0) {
        char pfad[VERSUP + 1];
        strkopie(pfad, t + 4, VERSUP);
        VgbDekodieren(pfad);
        const int attr = dosattrib(pfad);
        if (attr == DOSATTR_FEHLT || (attr & DOSATTR_VERZEICHNIS))
            return ablehnen(std::string("die Datei ") + pfad + " ist nicht vorhanden");
        if (strvgl(pfad, VgbSetPfadZeiger()) != 0) {
            VgbGruppenDatei(pfad);
            optNeuLaden();
        }
    } else if (strnvgl(t, "-G=", 3) == 0) {
        if (strvgl(t + 3, VgbSetNameZeiger()) != 0) {
            char p[VERSUP + 1];
            if (t[3] == '\0' || VgbSetSuchen(t + 3, p, sizeof p) != 0)
                return ablehnen(std::string("einen Vorgabensatz \"") + (t + 3) + "\" gibt es nicht");
            VgbSetWaehlen(t + 3);
            optNeuLaden();
        }
    } else if (strnvgl(t, "-S=", 3) == 0) {
        int n = 0;
        if (!zahl(t + 3, &n) || n < 0 || n > 9) return ablehnen("eine Sprache ist eine Nummer von 0 bis 9");
        if (n != SprNummer()) {
            SprSetzen(n);
            optNeuLaden();
        }
    } else if (strnvgl(t, "-N=", 3) == 0) {
        int n = 0;
        if (!zahl(t + 3, &n)) return ablehnen("eine Norm ist eine Nummer");
        if (n < 0 || n > 1) {
            // Bounded to the norms there are, and said.
            const int grenze = n < 0 ? 0 : 1;
            ddeAblehnen(std::string("Option ") + t + ": eine Norm ist 0 oder 1; es gilt " + std::to_string(grenze) + ".");
            n = grenze;
        }
        if (n != BMNorm()) {
            BMNormSetzen(n);
            optNeuLaden();
        }
    } else if (strnvgl(t, "-V=", 3) == 0) {
        // Taken whole: a cut folder would look missing, or name another.
        const char* ordner = t + 3;
        const std::string fehler = ddePfadFehler(ordner);
        if (!fehler.empty() || !(dosattrib(ordner) & DOSATTR_VERZEICHNIS)) {
            if (befLaeuft) befSperren("\"option -V=\" in Zeile " + std::to_string(befZeilen) + " wurde abgelehnt");
            return ablehnen(fehler.empty() ? std::string(ordner) + " ist kein Ordner" : fehler);
        }
        std::string pfad = std::string(ordner) + "/OPTION.TXT";
        VerUmschalten(pfad.c_str());
    } else if (strnvgl(t, "-X=", 3) == 0) {
        // Accepted, without effect.
    } else {
        return ablehnen("unbekannt (bekannt sind -G=, -GD=, -S=, -N=, -V= und -X=)");
    }
    return 0;
}

void LogPfad()
{
    std::snprintf(logPfadText, sizeof logPfadText, "%slog.txt", VerAktuell());
}

const char* LogPfadText()
{
    return logPfadText;
}

void LogSchalten(int ein)
{
    logAn = ein;
}

namespace {

// A log line that could not be kept: a run without a user says so on
// stderr and ends as failed (the log is where such a run reports); with a
// user it is a trace, as each line would otherwise raise a box.
void ddeLogFehler(const char* was)
{
    if (plOhneBenutzer()) {
        std::fprintf(stderr, "velmo: Protokoll %s nicht %s.\n", plCpNachUtf8(logPfadText).c_str(), was);
        plOhneBenutzerFehlerZaehlen();
    } else {
        wiDebug("LogZeile: %s nicht %s", logPfadText, was);
    }
}

// Said once for each log path: every later line would say it again.
std::string logVerweisGesagt;
void ddeLogVerweis(const std::string& wohin)
{
    if (logVerweisGesagt == logPfadText) return;
    logVerweisGesagt = logPfadText;
    char text[2 * VERSUP + 200];
    std::snprintf(text, sizeof text,
                  "Das Protokoll %s ist ein Verweis (symbolischer Link) auf %s; es wird nicht dorthin geschrieben.",
                  logPfadText, wohin.c_str());
    if (plOhneBenutzer()) {
        std::fprintf(stderr, "velmo: %s\n", plCpNachUtf8(text).c_str());
        plOhneBenutzerFehlerZaehlen();
    } else {
        wiMeldung("%s", text);
    }
}

}  // namespace

void LogZeile(const char* format, ...)
{
    if (!logAn) {
        return;
    }
    if (logPfadText[0] == '\0') {
        LogPfad();
    }
    char zeile[2048];
    int kopf = std::snprintf(zeile, sizeof zeile, "%05d ", msekunden());
    va_list args;
    va_start(args, format);
    std::vsnprintf(zeile + kopf, sizeof zeile - static_cast<size_t>(kopf), format, args);
    va_end(args);
    // A log.txt that is a link would take the lines wherever it points (a
    // project folder may come from someone else): refused, said once.
    std::string wohin;
    if (plDsVerweis(logPfadText, &wohin)) {
        ddeLogVerweis(wohin);
        return;
    }
    BDAT d;
    if (bdopen(&d, logPfadText) < 0 && bdmake(&d, logPfadText) < 0) {
        return;
    }
    bdappend(&d);
    if (bdlesefehler(&d)) {
        // The end was not found: a line written now would cut the last one.
        bdcloselesen(&d);
        ddeLogFehler("gelesen");
        return;
    }
    bdputsmodus(&d, zeile, 0);
    if (bdclose(&d) != 0) ddeLogFehler("geschrieben");
}

void LaufOhneBenutzer(int an)
{
    plOhneBenutzerSetzen(an);
    plOhneBenutzerMelder(an ? laufBoxMelden : nullptr);
    plOhneBenutzerFehlerLeeren();
}

void LaufMelden(const char* art, const char* text)
{
    const std::string t = laufEinzeilig(text);
    std::fprintf(stderr, "velmo: %s: %s\n", art, plCpNachUtf8(t).c_str());
    std::fflush(stderr);
    LogZeile("%s: %s", art, t.c_str());
    plOhneBenutzerFehlerZaehlen();
}

int LaufEndcode(int code)
{
    if (code == 0 && plOhneBenutzer() && plOhneBenutzerFehler() > 0) return LAUF_FEHLER;
    return code;
}

void LogZuruecksetzen()
{
    logPfadText[0] = '\0';
    logVerweisGesagt.clear();
    logAn = 1;
}

void BefehlsdateiZuruecksetzen()
{
    BefehlsdateiSchliessen();
    befPfad.clear();
    befZeilen = 0;
    befExit = false;
    befStrgZ = false;
    befUtf8 = false;
    befOffen = 0;
    befSperre.clear();
}
