// The editor's messages: status texts shown in the message part of the
// status bar (with or without a beep; never in the input line) and message boxes over the page that hold the
// command queue while open and post the drain (2501) when closed. Prefix
// none (the services' names). Calls the page (EdtFenster, EdtBefehlPosten),
// the numbered texts of config/ and the message boxes of platform/.
//
// Invariants:
//  1. The box flag is 1 exactly while one of this module's boxes is open.
#pragma once

void StatusMeldung(const char* text);  // with a beep
void StatusHinweis(const char* text);  // without
void StatusTextf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void StatusMeldungNr(int n);  // user text n + 1000, at most 80 characters
void StatusHinweisNr(int n);
int JaNeinFrage(int n);         // 1 Yes, else 0
void MeldungNr(int n, int warnung);
int MeldungOffen();
// A question with the given text and buttons (MB_YESNO or MB_YESNOCANCEL):
// the box's answer (IDYES, ...), under the box flag.
int EdFrage(const char* text, unsigned knoepfe);
// A message with its beep that leaves the prompt and the input line as
// they are (a value typed into a status field).
void StatusNotiz(const char* text);
// Takes the last message away (a new line is submitted).
void StatusLeeren();
// Installs the messages into the editor hooks of model/.
void EdMeldHakenSetzen();
