// The section readers' line and field helpers: a record line comes as the
// line reader and strtrim give it, a field ends at the separator or the
// line's end and is cut to its width and capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equipment/bmhilf.h"
#include "support/bdatei.h"
#include "support/texte.h"

namespace {

// Reads the same bytes through bdgets plus strtrim and through BmhZeileLesen; each line must match
// in text, and the returned count must equal the trimmed line's length. When bdgets reports the
// end with a negative value, BmhZeileLesen must return -1.
TEST(Bmh, RecordLinesComeAsTheLineReaderAndTrimGiveThem)
{
    // The lines cover leading and trailing blanks and tabs, carriage returns, embedded NUL bytes,
    // empty and blank lines, a line longer than the buffer, and text starting just below the
    // buffer limit.
    const std::string zeilen[] = {
        "0001\x1c" "A\x1c",
        "  \t 0002\x1c" "B \t\r",
        ")S Btl",
        "",
        " \t ",
        std::string("ab\0cd ", 6),
        std::string("  \0 x", 5),
        std::string(BMZEILESUP + 20, 'x'),
        std::string(BMZEILESUP - 2, ' ') + "abcdef",
        "a\rb",
        "letzte ohne Zeilenende",
    };
    std::string datei;
    for (const std::string& z : zeilen) datei += z + "\n";
    // Dropping the last newline leaves the final line without a line end; a Ctrl-Z byte and more
    // text then follow it.
    datei.pop_back();
    datei += "\x1a" "nach dem Ende\n";
    // Each reader is opened on its own copy of the same bytes.
    std::string kopie = datei;
    BDAT a, b;
    ASSERT_EQ(bdopenram(&a, datei.data(), static_cast<int32_t>(datei.size())), 0);
    ASSERT_EQ(bdopenram(&b, kopie.data(), static_cast<int32_t>(kopie.size())), 0);
    std::vector<char> z1(BMZEILESUP), z2(BMZEILESUP);
    for (int i = 0;; ++i) {
        SCOPED_TRACE(i);
        // Both readers get a limit of BMZEILESUP - 1 in a buffer of BMZEILESUP.
        const int soll = bdgets(&a, z1.data(), BMZEILESUP - 1);
        const int ist = BmhZeileLesen(&b, z2.data(), BMZEILESUP - 1);
        if (soll < 0) {
            EXPECT_EQ(ist, -1);
            break;
        }
        strtrim(z1.data());
        EXPECT_EQ(std::string(z2.data()), std::string(z1.data()));
        EXPECT_EQ(ist, static_cast<int>(std::string(z1.data()).size()));
    }
}

TEST(Bmh, AFieldEndsAtTheSeparatorOrTheLineAndIsCut)
{
    struct Fall {
        const char* zeile;
        int breite;
        size_t kap;
        const char* feld;
        const char* rest;
    };
    // A width of 3 cuts "abcdef" to "abc", and so does a capacity of 4 with width -1, leaving room
    // for the terminator. A capacity of 0 leaves the buffer alone but still moves the pointer past
    // the whole line.
    const Fall faelle[] = {
        {"abc\x1c" "def", 10, 20, "abc", "def"},
        {"\x1c" "def", 10, 20, "", "def"},
        {"abc", 10, 20, "abc", ""},
        {"", 10, 20, "", ""},
        {"abcdef\x1cx", 3, 20, "abc", "x"},
        {"abcdef\x1cx", -1, 4, "abc", "x"},
        {"abcdef", 10, 0, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        // The preset text shows whether the call wrote to the buffer at all.
        char feld[20] = "unberuehrt";
        const char* p = f.zeile;
        BmhFeldAb(feld, f.kap, f.breite, &p);
        if (f.kap > 0) EXPECT_STREQ(feld, f.feld);
        else EXPECT_STREQ(feld, "unberuehrt");
        EXPECT_STREQ(p, f.rest);
    }
}

// Sections gathered whole end their lines as bdputs ends them, in every
// line mode.
TEST(Bmh, GatheredLinesEndAsWrittenLinesEnd)
{
    // The line mode is global, so the mode in force before is restored after the loop.
    const int vorher = bdzeilenmodusholen();
    for (int modus = 0; modus < 3; ++modus) {
        SCOPED_TRACE(modus);
        bdzeilenmodus(modus);
        char puffer[16] = {};
        BDAT d;
        bdopenram(&d, puffer, sizeof puffer);
        ASSERT_EQ(bdputs(&d, "x"), 0);
        std::string block = "x";
        BmhZeilenende(block);
        // bdtell gives the count of bytes written, so the comparison covers exactly the line end
        // that bdputs added after "x".
        EXPECT_EQ(block, std::string(puffer, static_cast<size_t>(bdtell(&d))));
    }
    bdzeilenmodus(vorher);
}

}  // namespace
