// The seam of equipment/ for tests: what a test may reach beyond the
// product's own calls. The equipment layer keeps module-wide state (the
// link to the editor and its waiting list, the hook and service tables, the
// lists of the store and its text files, the file watch); a test switches
// the link and the hooks back to their start, installs the service entries
// on their own, replaces the watch's sources so that it need not wait for
// the clock, lowers the memory bound of the sorted walk to reach the
// external sort, and reads counts and records that show what a load or an
// edit left in the lists, since no product caller needs either. Each name
// keeps the prefix of the module that defines it.
// May call equipment/app.h, apphaken.h, appzv7.h, btlredef.h, chk.h, fstx.h
// and wache.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "equipment/app.h"
#include "equipment/apphaken.h"
#include "equipment/appzv7.h"
#include "equipment/btlredef.h"
#include "equipment/chk.h"
#include "equipment/fstx.h"
#include "equipment/wache.h"

// app: sets the link; the waiting list and the current slot.
void AppAktivSetzen(int an);
int AppWarteAnzahl();
const wartet* AppWarteEintrag(int i);
int AppAktSlot();

// apphaken: the table in force, and back to the stand-ins.
const AppHaken& AppHakenTabelle();
void AppHakenStandard();

// appzv7haupt: the number of items, and one by id (1 found, 0 none,
// zeroed; whatever the file's order).
int Zv7HauptAnzahl();
int Zv7HauptSuchen(uint32_t id, zv7haupt* aus);

// bm: whether the equipment file is loaded.
int BMGeladen();

// btlredef: the lists as they stand.
int RedefVorratAnzahl();
const vorrat* RedefVorrat(int i);
int RedefAenderungAnzahl();
const aenderung* RedefAenderung(int i);

// chk: the entries of list n, and the number of attachment texts.
int ChkAnzahl(int n);
int ChkEintrag(int n, int i, CHKEINTRAG* e);
int ChkAnhangAnzahl();

// fstx: whether the list holds changes, its count, and the i-th record in
// list order (1, or 0 out of range).
int FstxGeaendert();
int FstxAnzahl();
int FstxEintrag(int i, FSTX* satz);

// hauspindex: the entries of the identifier index (0: no index).
int HbkIndexAnzahl();

// lagerart: the key length in force.
int LagerSchluessel();

// nartikel: the bytes of rows the sorted walk sorts in memory (64 MiB);
// more rows go through the external sort in the same order. Sets it; the
// previous value.
size_t BMSortiertSpeicherGrenze(size_t bytes);

// nhuliste: the source of a text column (0..11, -1 when out of range), the
// search mode, the longest identifier; installing the service entries and
// the extra-column count of config/'s hooks (HulTextSpalten), keeping
// every other entry.
int HulSpalteQuelle(int spalte);
int HulSuchModus();
int HulKennBreite();
void NhuDiensteSetzen();

// projdienst: installs the service entries at once (the other entries
// stay as they are).
void ProjDiensteSetzen();

// utitel: whether the titles hold changes, and the number of drawing
// heads in the cache.
int UtitelGeaendert();
int ZeiKopfAnzahl();

// wache: replaces the counter and the stamp reader; nullptr restores the
// defaults DatPruefZaehler and dateizeit (benchmarks too).
void WacheQuellenSetzen(WACHEZAEHLERFN zaehler, WACHESTEMPELFN stempel);

// wse: the group texts kept across a reload of the same equipment file on
// (1) or off (0) whatever VELMO_WSEMERK says, or back to it (-1). What was
// kept stays: switched on again, texts that still hold are used.
void WseMerkSetzen(int an);
