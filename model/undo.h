// Undo journal of the drawing store: one change record per object (or
// per state kind) and command generation in `ChgListe`, the last 20
// generations in `GenListe`, undo and redo by generation. Prefix `Undo`.
// Calls the record arrays of support/, the store's journal-free operations
// (tempzeic.h), the state ring (beffifo.h) and the editor hooks.
//
// Invariants:
//  1. GenListe[0] is the newest generation; entries past the first 0 are 0.
//  2. 0 <= undo position <= 18; the generations before it are undone.
//  3. An object record names its object by id, or by proxy (id 0) while the
//     object does not exist.
#pragma once

#include <cstdint>

#include "model/befehl.h"
#include "model/zustand.h"

constexpr int GENLISTESUP = 20;

enum : uint32_t { UNDO_CHG = 0, UNDO_INS = 1, UNDO_DEL = 2, UNDO_STT = 3, UNDO_MFL = 4, UNDO_APP = 5 };

struct CHGSATZ {
    uint32_t art;
    uint32_t stempel;
    uint32_t generation;
    int32_t id;
    uint32_t stellvertreter;
    BEF altbef;
    STT altstt;
    BEF neubef;
    STT neustt;
    int32_t altwert;
    int32_t neuwert;
};

void UndoInit();
void UndoFrei();
void UndoLeeren();
void UndoUeberlaufPruefen();
int UndoGeaendert(int loeschen);
int UndoVerfuegbar(int redo);
// Object entries from the store (null records for "none").
void UndoObjekt(uint32_t art, uint32_t stempel, uint32_t generation, int id, const BEF* ab, const STT* as,
                const BEF* nb, const STT* ns);
void UndoFortsetzen(uint32_t altstempel, uint32_t generation, int id, const BEF* nb, const STT* ns);
int UndoSttMerken(uint32_t vorher, uint32_t generation, int alt, int neu);
int UndoMflMerken(uint32_t vorher, uint32_t generation, int alt, int neu);
int UndoAppMerken(uint32_t vorher, uint32_t generation, int alt, int neu);
// Generation g is one step with `vorige`, recorded before it: undo and redo
// take both (an assignment confirmed right after its placement). Steps
// recorded between the two (other rows of the same dialog, answered first)
// are passed: `vorige` moves up next to g when g is undone, and the
// equipment returns to the state right before g.
void UndoMitVorigem(uint32_t g, uint32_t vorige);
// The newest generation recorded and not undone; 0 when none.
uint32_t UndoLetzteGeneration();
// The generations recorded after g and not undone, newest first, into
// `aus` (at most kap); -1 when g is none of those undo can reach.
int UndoSpaetere(uint32_t g, uint32_t* aus, int kap);
// 1 when generation g is recorded and not undone, 0 when it is undone (its
// redo waits), -1 when the journal does not hold it.
int UndoGenerationGilt(uint32_t g);
// The place of the saved state in the journal: noted when the drawing is
// saved or loaded, forgotten when that state can no longer be reached by
// undo and redo alone (a change the journal does not hold, a redo branch
// dropped, the journal emptied).
void UndoGespeichertMerken();
void UndoGespeichertVergessen();
// At the end of a command run: the saved place is taken again after what
// the run journaled, while nothing changed since (`unveraendert`), else
// forgotten.
void UndoGespeichertNachholen(int unveraendert);
// 1 when the undo and redo steps since the last call came back to the
// saved place; the steps' mark is cleared.
int UndoZurueckAmGespeicherten();
void UndoSchritt();
void RedoSchritt();
void UndoDump();
