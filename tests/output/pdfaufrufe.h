// The PDF library calls of an export, recorded in the test programs: the
// link step wraps the library's entry points (see CMakeLists.txt,
// VELMO_PDF_WRAP), and each wrapper passes the call on and, while a
// recorder is set, hands it over as one line ("DPLDrawLine 0.00 0.00 ...").
#pragma once

#include <string>

// Sets the recorder (nullptr: recording off).
void PdfAufrufeMitschreiben(void (*fn)(const std::string& zeile));
