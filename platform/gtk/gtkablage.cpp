// Clipboard and dropped files of the GTK backend. Prefix `gk`.
// Clipboard: the CLIPBOARD selection. The layer offers each format of one
// CloseClipboard in turn; offers made with no GTK iteration between belong
// together and are offered as one set of targets: CF_TEXT as UTF-8 text
// (line ends "\r\n" inside, "\n" outside), CF_HDROP as text/uri-list,
// CF_BITMAP as image/png (PNG bytes from the layer), registered formats as
// "application/x-velmo-<name>". Reading asks GTK and pumps GTK's loop until
// the answer comes or a bounded time passed; the GUI is never blocked
// without pumping. Losing the selection to another program drops the
// layer's own content (plClipFremd), after the iteration.
// Drops: each toplevel accepts text/uri-list; the files go to the layer as
// WM_DROPFILES through plAblegenDateien.
#include <cstring>
#include <map>
#include <memory>

#include "platform/dienste/ablegen.h"
#include "platform/basis/cp1252.h"
#include "platform/basis/globalmem.h"
#include "platform/gtk/gtkbackend.h"
#include "platform/gtk/gtkint.h"
#include "platform/dienste/zwischenablage.h"
#include "platform/gtk/pruefnaht.h"

namespace {

// gkClipLesen passes this to gkPumpenBis as its limit; when it runs out, the read returns 0 and
// the request is abandoned.
inline constexpr int GK_CLIP_LESEN_MS = 3000;  // longest wait for another program's answer

// One set of formats offered together. formate[i] and daten[i] belong together, and i is the
// target info that GTK hands back to gkClipGeben, so the two vectors must keep the same order.
struct gkAngebot {
    std::vector<std::string> formate;              // index = target info
    std::vector<std::vector<uint8_t>> daten;       // as sent outside
};

// The offer GTK holds at present. GTK owns it through the clipboard and gkClipWeg frees it;
// gkClipWeg also resets this pointer when it frees that offer.
gkAngebot* gkClipJetzt = nullptr;
// The GTK iteration count when the last offer was made. A write in the same iteration merges into
// that offer instead of replacing it.
uint64_t gkClipRunde = 0;
// Set around our own set_with_data and clear calls, so that gkClipWeg does not report the old
// offer's loss as taken by another program.
bool gkClipSelbst = false;  // we replace our own offer

// Stops at the first NUL within n. Each run of CRs before an LF becomes that LF, and a CR not
// followed by an LF is kept. The result goes through plCpNachUtf8.
std::string gkTextNachAussen(const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    size_t len = c ? strnlen(c, n) : 0;
    std::string t;
    t.reserve(len);
    for (size_t i = 0; i < len; ++i) {
        if (c[i] == '\r') {
            // A run of CRs before an LF is one line end outside; dropping only
            // the last CR lost one more of the run with every copy and paste.
            size_t j = i;
            while (j < len && c[j] == '\r') ++j;
            if (j < len && c[j] == '\n') {
                // The loop's ++i then lands on the LF, which is appended. For "a\r\r\n": i=1, j=3,
                // i becomes 2, and ++i gives 3, so the output is "a\n".
                i = j - 1;
                continue;
            }
        }
        t += c[i];
    }
    return plCpNachUtf8(t);
}

// Puts a CR before each LF not already preceded by one, so "x\r\ny\n" becomes "x\r\ny\r\n". It
// then converts from UTF-8 and NUL-terminates the result, as CF_TEXT is read as a C string.
std::vector<uint8_t> gkTextNachInnen(const char* utf8)
{
    std::string z;
    for (const char* p = utf8; p && *p; ++p) {
        if (*p == '\n' && (z.empty() || z.back() != '\r')) z += '\r';
        z += *p;
    }
    std::string t = plCpAusUtf8Melden(z, "Zwischenablage");
    std::vector<uint8_t> v(t.begin(), t.end());
    v.push_back(0);
    return v;
}

// The names of a DROPFILES block, bounded by its size.
std::vector<std::string> gkDropNamen(const void* p, size_t n)
{
    std::vector<std::string> namen;
    if (!p || n < sizeof(DROPFILES)) return namen;
    DROPFILES kopf;
    // The header is copied out rather than cast, so the block need not be aligned.
    std::memcpy(&kopf, p, sizeof kopf);
    if (kopf.fWide || kopf.pFiles < sizeof(DROPFILES) || kopf.pFiles >= n) return namen;
    const char* c = static_cast<const char*>(p);
    size_t i = kopf.pFiles;
    // The list ends at an empty name or at the block's end; strnlen keeps an unterminated last
    // name inside the block.
    while (i < n && c[i]) {
        size_t len = strnlen(c + i, n - i);
        namen.emplace_back(c + i, len);
        i += len + 1;
    }
    return namen;
}

// Builds the block with plAblegenListe, copies its bytes and frees the handle. The result is empty
// if no block could be made.
std::vector<uint8_t> gkDropBlock(const std::vector<std::string>& namen)
{
    std::vector<uint8_t> v;
    HGLOBAL h = plAblegenListe(namen, POINT{0, 0}, false);
    if (!h) return v;
    if (const auto* p = static_cast<const uint8_t*>(GlobalLock(h))) {
        v.assign(p, p + GlobalSize(h));
        GlobalUnlock(h);
    }
    GlobalFree(h);
    return v;
}

// GTK asks for one target; info is the index into the offer. CF_TEXT goes through set_text, so GTK
// converts to whichever text target was asked for. Other formats are sent as raw 8-bit data under
// the requested target.
void gkClipGeben(GtkClipboard*, GtkSelectionData* sd, guint info, gpointer p)
{
    auto* a = static_cast<gkAngebot*>(p);
    if (info >= a->formate.size()) return;
    const std::vector<uint8_t>& d = a->daten[info];
    if (a->formate[info] == "CF_TEXT")
        gtk_selection_data_set_text(sd, reinterpret_cast<const char*>(d.data()), static_cast<gint>(d.size()));
    else
        gtk_selection_data_set(sd, gtk_selection_data_get_target(sd), 8, d.data(), static_cast<gint>(d.size()));
}

// GTK calls this when an offer is dropped: replaced by us, cleared, or taken over by another
// owner.
void gkClipWeg(GtkClipboard*, gpointer p)
{
    auto* a = static_cast<gkAngebot*>(p);
    bool fremd = !gkClipSelbst && a == gkClipJetzt;
    if (a == gkClipJetzt) gkClipJetzt = nullptr;
    delete a;
    // gkSpaeter queues the call for after the iteration and marks the current wait as having news.
    if (fremd) gkSpaeter([] { plClipFremd(); });
}

// Shared between gkClipLesen and GTK's callback. If the reader gave up (aufgegeben), the callback
// deletes it; otherwise the reader deletes it after fertig is set.
struct gkLesen {
    bool fertig = false;
    bool aufgegeben = false;
    bool ok = false;
    std::vector<uint8_t> daten;
};

// A null text means the clipboard had no text: the read is finished but not ok. Otherwise the text
// is stored NUL-terminated.
void gkLesenText(GtkClipboard*, const gchar* text, gpointer p)
{
    auto* l = static_cast<gkLesen*>(p);
    if (l->aufgegeben) {
        delete l;
        return;
    }
    l->fertig = true;
    if (text) {
        l->ok = true;
        l->daten.assign(text, text + std::strlen(text));
        l->daten.push_back(0);
    }
}

// A length of -1 means the request failed. A length of zero counts as ok with empty data.
void gkLesenDaten(GtkClipboard*, GtkSelectionData* sd, gpointer p)
{
    auto* l = static_cast<gkLesen*>(p);
    if (l->aufgegeben) {
        delete l;
        return;
    }
    l->fertig = true;
    gint n = sd ? gtk_selection_data_get_length(sd) : -1;
    if (n >= 0) {
        const guchar* d = gtk_selection_data_get_data(sd);
        l->ok = true;
        if (d && n > 0) l->daten.assign(d, d + n);
    }
}

// p carries the toplevel's handle as an integer (see gkAblageVerbinden). The drop counts as a
// success only if some window took the files; the source's data is never deleted.
void gkAbgelegt(GtkWidget*, GdkDragContext* kontext, gint x, gint y, GtkSelectionData* sd, guint, guint zeit, gpointer p)
{
    HWND oben = static_cast<HWND>(GPOINTER_TO_UINT(p));
    gchar** uris = sd ? gtk_selection_data_get_uris(sd) : nullptr;
    std::vector<std::string> liste;
    for (gchar** u = uris; u && *u; ++u) liste.emplace_back(*u);
    g_strfreev(uris);
    HWND ziel = plGtkAblegen(oben, x, y, liste);
    if (kontext) gtk_drag_finish(kontext, ziel != 0, FALSE, zeit);
}

}  // namespace

// Maps a layer format name to the GTK target it is offered and requested under.
std::string plGtkClipZiel(const char* format)
{
    if (!format) return std::string();
    if (std::strcmp(format, "CF_TEXT") == 0) return "UTF8_STRING";
    if (std::strcmp(format, "CF_HDROP") == 0) return "text/uri-list";
    if (std::strcmp(format, "CF_BITMAP") == 0) return "image/png";
    return std::string("application/x-velmo-") + format;
}

// Turns CF_TEXT into UTF-8 with LF line ends and CF_HDROP into a URI list. Other formats are
// copied unchanged, and missing data gives an empty vector.
std::vector<uint8_t> plGtkClipNachAussen(const char* format, const void* daten, size_t n)
{
    std::vector<uint8_t> d;
    if (!format) return d;
    if (std::strcmp(format, "CF_TEXT") == 0) {
        std::string t = gkTextNachAussen(daten, n);
        d.assign(t.begin(), t.end());
    } else if (std::strcmp(format, "CF_HDROP") == 0) {
        std::string t = plGtkUriListeSchreiben(gkDropNamen(daten, n));
        d.assign(t.begin(), t.end());
    } else if (daten && n) {
        const auto* b = static_cast<const uint8_t*>(daten);
        d.assign(b, b + n);
    }
    return d;
}

// aus must not be null. For CF_HDROP it fails when no local file remains or no block could be
// built. Other formats with no data succeed with an empty result.
bool plGtkClipVonAussen(const char* format, const void* daten, size_t n, std::vector<uint8_t>* aus)
{
    aus->clear();
    if (!format) return false;
    if (std::strcmp(format, "CF_TEXT") == 0) {
        const char* c = static_cast<const char*>(daten);
        const std::string t = c ? std::string(c, strnlen(c, n)) : std::string();
        *aus = gkTextNachInnen(t.c_str());
    } else if (std::strcmp(format, "CF_HDROP") == 0) {
        const std::string t = daten ? std::string(static_cast<const char*>(daten), n) : std::string();
        std::vector<std::string> namen = plGtkUriListeLesen(t);
        if (namen.empty()) return false;
        *aus = gkDropBlock(namen);
        if (aus->empty()) return false;
    } else if (daten && n) {
        const auto* b = static_cast<const uint8_t*>(daten);
        aus->assign(b, b + n);
    }
    return true;
}

int gkClipSchreiben(const char* format, const void* daten, size_t n)
{
    if (!format || !*format) return 0;
    auto* neu = new gkAngebot;
    // For example, CF_TEXT followed by CF_HDROP in one GTK iteration become one offer with two
    // targets.
    if (gkClipJetzt && gkClipRunde == gkIterationen()) *neu = *gkClipJetzt;
    gkClipRunde = gkIterationen();
    std::vector<uint8_t> d = plGtkClipNachAussen(format, daten, n);
    bool ersetzt = false;
    // Writing a format again replaces its data instead of adding a second entry.
    for (size_t i = 0; i < neu->formate.size(); ++i)
        if (neu->formate[i] == format) {
            neu->daten[i] = d;
            ersetzt = true;
        }
    if (!ersetzt) {
        neu->formate.emplace_back(format);
        neu->daten.push_back(std::move(d));
    }
    // CF_TEXT gets all of GTK's text targets, each with the same info i; every other format gets
    // one atom.
    GtkTargetList* liste = gtk_target_list_new(nullptr, 0);
    for (size_t i = 0; i < neu->formate.size(); ++i) {
        if (neu->formate[i] == "CF_TEXT")
            gtk_target_list_add_text_targets(liste, static_cast<guint>(i));
        else
            gtk_target_list_add(liste, gdk_atom_intern(plGtkClipZiel(neu->formate[i].c_str()).c_str(), FALSE), 0,
                                static_cast<guint>(i));
    }
    gint anzahl = 0;
    GtkTargetEntry* ziele = gtk_target_table_new_from_list(liste, &anzahl);
    gtk_target_list_unref(liste);
    GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    // Replacing our own offer makes GTK call gkClipWeg on the old one while this flag is set.
    gkClipSelbst = true;
    gboolean ok = gtk_clipboard_set_with_data(cb, ziele, static_cast<guint>(anzahl), gkClipGeben, gkClipWeg, neu);
    gkClipSelbst = false;
    gtk_target_table_free(ziele, anzahl);
    if (!ok) {
        delete neu;
        return 0;
    }
    gkClipJetzt = neu;
    // With no targets listed, a clipboard manager may keep every target after the program ends.
    gtk_clipboard_set_can_store(cb, nullptr, 0);
    return 1;
}

int gkClipLesen(const char* format, std::vector<uint8_t>* aus)
{
    if (!format || !aus) return 0;
    GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    bool text = std::strcmp(format, "CF_TEXT") == 0;
    auto* l = new gkLesen;
    // request_text lets GTK choose among the text targets and deliver UTF-8.
    if (text)
        gtk_clipboard_request_text(cb, gkLesenText, l);
    else
        gtk_clipboard_request_contents(cb, gdk_atom_intern(plGtkClipZiel(format).c_str(), FALSE), gkLesenDaten, l);
    // On timeout the callback may still come, so the reader marks the record abandoned instead of
    // freeing it.
    if (!gkPumpenBis([l] { return l->fertig; }, GK_CLIP_LESEN_MS)) {
        l->aufgegeben = true;  // the late answer frees it
        return 0;
    }
    // The answer has arrived, so nothing else touches the record and the reader frees it.
    std::unique_ptr<gkLesen> weg(l);
    if (!l->ok) return 0;
    std::vector<uint8_t> d;
    if (!plGtkClipVonAussen(format, l->daten.data(), l->daten.size(), &d)) return 0;
    *aus = std::move(d);
    return 1;
}

// Clears our offer with the flag set, so gkClipWeg frees it without calling plClipFremd.
void gkClipEnde()
{
    if (gkClipJetzt) {
        gkClipSelbst = true;
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        gkClipSelbst = false;
    }
}

// The drawing area accepts URI lists with the copy action. The window handle travels as a
// pointer-sized integer.
void gkAblageVerbinden(gkFenster* f)
{
    static const GtkTargetEntry ziel[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_drag_dest_set(f->flaeche, GTK_DEST_DEFAULT_ALL, ziel, 1, GDK_ACTION_COPY);
    g_signal_connect(f->flaeche, "drag-data-received", G_CALLBACK(gkAbgelegt), GUINT_TO_POINTER(static_cast<guint>(f->h)));
}

// Joins the URIs into URI-list text so that plGtkUriListeLesen turns them into local paths.
HWND plGtkAblegen(HWND oben, int x, int y, const std::vector<std::string>& uris)
{
    gkFenster* f = gkFensterVon(oben);
    if (!f) return 0;
    std::string liste;
    for (const std::string& u : uris) liste += u + "\r\n";
    std::vector<std::string> pfade = plGtkUriListeLesen(liste);
    if (pfade.empty()) return 0;
    // The screen point is the window's rectangle plus the f->aus offset plus the drop position
    // within the area.
    HWND ziel = plAblegenDateien(f->rc.left + f->aus.left + x, f->rc.top + f->aus.top + y, pfade);
    // gkGeschehen makes the current wait return, so the layer handles the drop message.
    if (ziel) gkGeschehen();
    return ziel;
}

// URIs that are not local files are skipped; paths are converted from UTF-8.
std::vector<std::string> plGtkUriListeLesen(const std::string& text)
{
    std::vector<std::string> pfade;
    gchar** uris = g_uri_list_extract_uris(text.c_str());
    for (gchar** u = uris; u && *u; ++u) {
        gchar* pfad = g_filename_from_uri(*u, nullptr, nullptr);
        if (!pfad) continue;  // not a local file
        pfade.push_back(plCpAusUtf8Melden(pfad, "abgelegte Datei"));
        g_free(pfad);
    }
    g_strfreev(uris);
    return pfade;
}

// Backslashes become slashes before g_filename_to_uri, and paths it rejects are left out. Lines
// end in CRLF.
std::string plGtkUriListeSchreiben(const std::vector<std::string>& pfade1252)
{
    std::string liste;
    for (const std::string& p : pfade1252) {
        std::string u8 = plCpNachUtf8(p);
        for (char& c : u8)
            if (c == '\\') c = '/';
        gchar* uri = g_filename_to_uri(u8.c_str(), nullptr, nullptr);
        if (!uri) continue;  // not an absolute path
        liste += uri;
        liste += "\r\n";
        g_free(uri);
    }
    return liste;
}

// ---- A drag source for the desktop tests ------------------------------------------------------

namespace {

// A popup window offering gkQuelleUris by dragging, used by the desktop tests.
GtkWidget* gkQuelle = nullptr;
std::vector<std::string> gkQuelleUris;

// The array points into gkQuelleUris' strings and ends with a null pointer.
void gkQuelleGeben(GtkWidget*, GdkDragContext*, GtkSelectionData* sd, guint, guint, gpointer)
{
    std::vector<gchar*> v;
    for (std::string& u : gkQuelleUris) v.push_back(u.data());
    v.push_back(nullptr);
    gtk_selection_data_set_uris(sd, v.data());
}

// Fills the window with one colour so that it can be seen on screen.
gboolean gkQuelleMalen(GtkWidget*, cairo_t* cr, gpointer)
{
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    return TRUE;
}

}  // namespace

// Removes any earlier source first, then shows a 40 x 40 popup at x, y that drags the URIs with
// button 1 as a copy.
void plGtkZiehQuelle(int x, int y, const std::vector<std::string>& uris)
{
    plGtkZiehQuelleWeg();
    gkQuelleUris = uris;
    gkQuelle = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(gkQuelle), x, y);
    gtk_window_resize(GTK_WINDOW(gkQuelle), 40, 40);
    gtk_widget_set_app_paintable(gkQuelle, TRUE);
    static const GtkTargetEntry ziel[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_drag_source_set(gkQuelle, GDK_BUTTON1_MASK, ziel, 1, GDK_ACTION_COPY);
    g_signal_connect(gkQuelle, "drag-data-get", G_CALLBACK(gkQuelleGeben), nullptr);
    g_signal_connect(gkQuelle, "draw", G_CALLBACK(gkQuelleMalen), nullptr);
    gtk_widget_show(gkQuelle);
}

// Safe to call when no source exists; it also forgets the URIs.
void plGtkZiehQuelleWeg()
{
    if (gkQuelle) gtk_widget_destroy(gkQuelle);
    gkQuelle = nullptr;
    gkQuelleUris.clear();
}
