// ORVAMKAL, the month calendar: the week rows of its grid. The window
// procedure is registered by the class core.
// Prefix `mkal`. May call: support/datum.
#pragma once

#include "platform/basis/windef.h"

// Week row of a day in its month's grid: the day's week within the calendar
// year minus that of the 1st, plus 1 (row 0 holds the weekday names).
int mkalZeileVon(int jahr, int monat, int tag);
