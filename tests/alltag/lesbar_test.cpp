// The legibility check itself, on PDFs drawn here with known faults: each
// fault is found and named, and a clean sheet passes.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/alltag/lesbar.h"
#include "tests/tempmuster.h"

namespace fs = std::filesystem;

namespace {

// A4 landscape in points; the frame 28 pt inside the paper's edge.
constexpr double B = 842, H = 595, RAND = 28;

class Lesbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string muster = tempMuster("velmo-lesbar-");
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        ordner = muster;
    }
    void TearDown() override { fs::remove_all(ordner); }

    // A PDF of one page per callable; each draws on a fresh page.
    fs::path pdf(const std::string& name, const std::vector<std::function<void(cairo_t*)>>& seiten)
    {
        const fs::path p = ordner / name;
        cairo_surface_t* f = cairo_pdf_surface_create(p.c_str(), B, H);
        cairo_t* cr = cairo_create(f);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12);
        for (const auto& s : seiten) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            s(cr);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(f);
        return p;
    }
    fs::path ordner;
};

void rahmen(cairo_t* cr)
{
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, RAND, RAND, B - 2 * RAND, H - 2 * RAND);
    cairo_stroke(cr);
}

void text(cairo_t* cr, double x, double y, const char* t)
{
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, t);
}

}  // namespace

TEST_F(Lesbar, FindsOverprintsTextsOffThePageOrAcrossTheFrameAndPagesWithoutAFrame)
{
    const fs::path schlecht = pdf("schlecht.pdf", {
                                                      [](cairo_t* cr) {
                                                          rahmen(cr);
                                                          text(cr, 300, 300, "Gut lesbar");
                                                          // two texts of their own lines, one over the other
                                                          text(cr, 200, 200, "Motorschutz");
                                                          text(cr, 204, 204, "Leistung");
                                                          text(cr, B - 20, 400, "Draussen");
                                                          text(cr, RAND - 15, 450, "Querlage");
                                                      },
                                                      [](cairo_t* cr) { text(cr, 300, 300, "Ohne Rahmen"); },
                                                  });
    const lesbar::Befund b = lesbar::pruefen(schlecht);
    EXPECT_EQ(b.seiten, 2) << b.bericht;
    EXPECT_GE(b.ueberlappt, 1) << b.bericht;
    EXPECT_NE(b.bericht.find("page 1: OVERLAP 'Motorschutz'"), std::string::npos) << b.bericht;
    EXPECT_EQ(b.ausserhalb, 1) << b.bericht;
    // pdftotext reads only what lies on the page: the word's start
    EXPECT_NE(b.bericht.find("page 1: OFF PAGE 'Dra"), std::string::npos) << b.bericht;
    EXPECT_EQ(b.rahmen, 1) << b.bericht;
    EXPECT_NE(b.bericht.find("page 1: FRAME 'Querlage'"), std::string::npos) << b.bericht;
    EXPECT_EQ(b.ohneRahmen, 1) << b.bericht;
    EXPECT_NE(b.bericht.find("page 2: NO FRAME (none found)"), std::string::npos) << b.bericht;
    EXPECT_EQ(b.bericht.find("Gut"), std::string::npos) << b.bericht;

    const lesbar::Befund gut = lesbar::pruefen(pdf("gut.pdf", {[](cairo_t* cr) {
                                                   rahmen(cr);
                                                   text(cr, 300, 300, "Gut lesbar");
                                                   text(cr, 300, 320, "Zweite Zeile");
                                               }}));
    EXPECT_EQ(gut.seiten, 1);
    EXPECT_EQ(gut.woerter, 4);
    EXPECT_EQ(gut.ueberlappt + gut.ausserhalb + gut.rahmen + gut.ohneRahmen, 0) << gut.bericht;
}

// A page that cannot be rendered is not a page without findings.
TEST_F(Lesbar, APageThatCannotBeRenderedIsSaid)
{
    const fs::path p = pdf("gut.pdf", {[](cairo_t* cr) {
                               rahmen(cr);
                               text(cr, 300, 300, "Gut lesbar");
                           }});
    const char* alt = std::getenv("PATH");
    const std::string vorher = alt ? alt : "";
    // pdftotext is read first; then pdftoppm is found nowhere.
    const std::string text = lesbar::ausgabe("pdftotext -bbox-layout -enc UTF-8 '" + p.string() + "' - 2>/dev/null");
    ASSERT_NE(text.find("Gut"), std::string::npos);
    std::string fehler;
    setenv("PATH", ordner.c_str(), 1);
    const auto r = lesbar::rahmenFinden(p.string(), 1, B, H, fehler);
    setenv("PATH", vorher.c_str(), 1);
    EXPECT_TRUE(r.empty());
    EXPECT_NE(fehler.find("pdftoppm ended with status"), std::string::npos) << fehler;
}
