// The commands the record-list dialogs of the master data share (inside
// lists/ only, but for the program's end asking them, LsdAlleKlaeren; named in resources/velmo/listdlg_ids.h): the row commands
// LSD_SATZ_NEU..LSD_SATZ_LETZTER, Enter (in a cell too: what was typed is
// taken, unless the list refuses it, a new record below, its first cell
// edited; on a new record Enter made and nothing was typed into, no other), Escape (in a cell: the
// cell's value before editing is put back; else closes: with changes after
// "Änderungen speichern?", whose Abbrechen keeps it open), LSD_SPEICHERN
// save and close, LSD_VERWERFEN discard and close, LSD_EINZELN the single
// record, LSD_EINZELN_GESPEICHERT a single record saved. Prefix `Lsd`.
#pragma once

#include "controls/lisanzeige.h"
#include "resources/velmo/listdlg_ids.h"

struct LsdRuf {
    int liste;                        // the record list's display id
    int (*speichern)();               // 0 saved
    void (*einzeln)(int zeile);       // null: no single-record dialog
    LisZelleTextFn zelleText;
    LisZelleSpeichernFn zelleSpeichern;
    // Whether the open cell's value, taken into its row, may stand; false
    // when it may not, said to the user: Enter then leaves the cell open
    // with what was typed. Null: every value may.
    bool (*zellePasst)() = nullptr;
};

// 1 when the command was one of these.
int LsdBefehl(const LsdRuf& r, int id);
// The program's end asks every open record list with changes
// "Änderungen speichern?" with Abbrechen (its own exit, when the window goes,
// has no Abbrechen and took Esc as Nein): Ja saves, Nein drops, and false
// when one was cancelled or its save failed: the program keeps running.
bool LsdAlleKlaeren();
// Every event of the list's event callback, first: it keeps what Esc in a
// cell needs.
void LsdEreignis(int liste, int ereignis);
// The window's close button (WM_SYSCOMMAND SC_CLOSE) taken as Esc: a cell
// edit under way is ended, then Esc's way (a changed list asks, with
// Abbrechen). 1 when the message was the close button.
int LsdSchliessKnopf(const LsdRuf& r, UINT nachricht, WPARAM wp);
