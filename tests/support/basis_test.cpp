// The assertion and trace hooks and their stand-ins.
#include "support/basis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/basistest.h"

namespace {

// Gathers every text the trace sink receives.
std::string basisGesammelt;

void basisSammeln(const char* text)
{
    basisGesammelt += text;
}

}  // namespace

TEST(Basis, StandInEndsTheProcessWithTheTexts)
{
    EXPECT_EXIT(wiAssert("struarr", 99, "anzahl < SAISUP"), testing::ExitedWithCode(3),
                "ASSERT ERROR\nstruarr\\.99\nanzahl < SAISUP\nDas Programm wird beendet\\.");
}

TEST(Basis, AHandlerThatReturnsStillEndsTheProcess)
{
    // A handler that returns cannot stop the exit.
    EXPECT_EXIT(
        {
            wiAssertHandlerSetzen([](const char*, int, const char*) {});
            wiAssert("seite", 38, "x");
        },
        testing::ExitedWithCode(3), "seite\\.38");
}

TEST(Basis, ThrowingHandlerForTests)
{
    {
        // For its scope, failed assertions throw AssertAusnahme instead of ending the process.
        AssertWirft wirft;
        try {
            wiAssert("fileload", 31, "(*platz = fmalllong(*lang + 1L)) != NULL");
            FAIL() << "wiAssert returned";
        } catch (const AssertAusnahme& a) {
            EXPECT_EQ(a.datei, "fileload");
            EXPECT_EQ(a.zeile, 31);
            EXPECT_EQ(a.ausdruck, "(*platz = fmalllong(*lang + 1L)) != NULL");
        }
    }
    // Out of scope, the previous handler (the stand-in) is back.
    EXPECT_EQ(wiAssertHandlerSetzen(nullptr), nullptr);
}

TEST(Basis, TraceGoesToTheInstalledSinkCutAtItsSize)
{
    WiDebugSenke alt = wiDebugSenkeSetzen(basisSammeln);
    basisGesammelt.clear();
    wiDebug("PDFLoad ERROR: %d %s\n", 7, "a.pdf");
    EXPECT_EQ(basisGesammelt, "PDFLoad ERROR: 7 a.pdf\n");
    basisGesammelt.clear();
    // 5000 characters are cut to WIDEBUGSUP - 1, which leaves room for the terminator.
    wiDebug("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(basisGesammelt.size(), static_cast<size_t>(WIDEBUGSUP - 1));
    wiDebugSenkeSetzen(alt);

    // The stand-in writes to stderr only when the user asks for traces:
    // stderr is where a run says what failed.
    const char* vorher = std::getenv("VELMO_SPUR");
    const std::string vorherWert = vorher ? vorher : "";
    // Only the value "1" turns stderr traces on; an unset variable, an empty value and "0" give
    // nothing.
    for (const char* wert : {static_cast<const char*>(nullptr), "", "0", "1"}) {
        SCOPED_TRACE(wert ? wert : "(unset)");
        if (wert) setenv("VELMO_SPUR", wert, 1);
        else unsetenv("VELMO_SPUR");
        testing::internal::CaptureStderr();
        wiDebug("DateiVerzeichnis %s\n", "/home/a/Projekt/");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  wert && std::string(wert) == "1" ? "DateiVerzeichnis /home/a/Projekt/\n" : "");
    }
    // Puts the variable back as it was before the test.
    if (vorher) setenv("VELMO_SPUR", vorherWert.c_str(), 1);
    else unsetenv("VELMO_SPUR");
}
