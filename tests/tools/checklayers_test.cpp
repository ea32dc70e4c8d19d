// scripts/check-layers on small trees of its own: each breaks one rule, in
// either spelling of an include, and must be refused with the rule's words;
// the same tree without the break passes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/tempmuster.h"

namespace fs = std::filesystem;

namespace {

struct Lauf {
    int status;
    std::string meldung;
};

// The script on `wurzel`: its exit status and what it said.
Lauf pruefen(const fs::path& wurzel)
{
    const std::string befehl =
        "python3 '" + std::string(VELMO_SOURCE_DIR) + "/scripts/check-layers' '" + wurzel.string() + "' 2>&1";
    Lauf l{-1, ""};
    if (FILE* f = popen(befehl.c_str(), "r")) {
        char puffer[4096];
        for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) l.meldung.append(puffer, n);
        const int s = pclose(f);
        l.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }
    return l;
}

class CheckLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string muster = tempMuster("velmo-layers-");
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        wurzel = muster;
    }
    void TearDown() override { fs::remove_all(wurzel); }
    void datei(const std::string& pfad, const std::string& text)
    {
        fs::create_directories((wurzel / pfad).parent_path());
        std::ofstream(wurzel / pfad) << text;
    }
    fs::path wurzel;
};

// A small tree that keeps every rule: rooms in platform/, a backend, a
// "May call" list, a prefix list and a folder's own test seam.
void baumAnlegen(const std::function<void(const std::string&, const std::string&)>& datei)
{
    datei("platform/basis/wert.h", "#pragma once\n");
    datei("platform/gdi/stift.h", "#pragma once\n#include <platform/basis/wert.h>\n");
    datei("platform/fenster/fenster.h", "#pragma once\n");
    datei("platform/fenster/backend.h", "#pragma once\n");
    datei("platform/gtk/gtkfenster.cpp", "#include <gtk/gtk.h>\n#include \"platform/fenster/backend.h\"\n");
    datei("model/pruefnaht.h", "#pragma once\n");
    datei("model/zeichnung.h", "#pragma once\n#include <string>\n#include \"model/pruefnaht.h\"\n");
    datei("editor/werkzeug.h", "// May call: model/.\n#pragma once\n#include <model/zeichnung.h>\n");
    datei("frame/anw.h", "// Prefix `Anw`.\n#pragma once\n#include <editor/werkzeug.h>\n");
    datei("docs/prefixes.md", "| `Anw` | frame/anw.h |\n");
}

}  // namespace

// The intact tree passes; then each break, one at a time on a fresh tree,
// is refused with its rule's words, whether the include is quoted or in
// angle brackets.
TEST_F(CheckLayers, EachRuleRefusesItsBreakInEitherSpelling)
{
    const auto anlegen = [this](const std::string& p, const std::string& t) { datei(p, t); };
    baumAnlegen(anlegen);
    const Lauf heil = pruefen(wurzel);
    ASSERT_EQ(heil.status, 0) << heil.meldung;
    ASSERT_EQ(heil.meldung, "");

    struct Fall {
        const char* regel;
        std::string pfad, text, erwartet;
    };
    std::vector<Fall> faelle;
    for (const auto& [auf, zu] : {std::pair<std::string, std::string>{"\"", "\""}, {"<", ">"}}) {
        const auto inc = [&](const std::string& h) { return "#include " + auf + h + zu + "\n"; };
        faelle.push_back({"layers", "model/linie.cpp", inc("frame/anw.h"), "model/linie.cpp:1: model/ may not include frame/"});
        faelle.push_back({"rooms", "platform/basis/uhr.cpp", inc("platform/gdi/stift.h"),
                          "platform/basis/uhr.cpp:1: room platform/basis/ may not include platform/gdi/"});
        faelle.push_back({"may call", "editor/linie.cpp", "// May call: model/.\n" + inc("platform/basis/wert.h"),
                          "editor/linie.cpp:2: includes platform/basis/wert.h, which its \"May call\" list does not name"});
        faelle.push_back({"backend seam", "platform/gtk/gtkmenue.cpp", inc("platform/fenster/fenster.h"),
                          "platform/gtk/gtkmenue.cpp:1: a backend may not include the window manager's "
                          "platform/fenster/fenster.h"});
        faelle.push_back({"test seam", "editor/pruefung.cpp", inc("model/pruefnaht.h"),
                          "editor/pruefung.cpp:1: includes model/pruefnaht.h, the test seam of another folder"});
    }
    // Rules that read no include: a file outside every room, a prefix the
    // list lacks.
    faelle.push_back({"no room", "platform/lose.cpp", "int lose;\n", "platform/lose.cpp:1: lies in no room of platform/"});
    faelle.push_back({"prefix", "frame/liste.h", "// Prefix `Lst`.\n#pragma once\n",
                      "frame/liste.h:1: prefix `Lst` is missing from docs/prefixes.md"});

    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.regel) + ": " + f.text);
        fs::remove_all(wurzel);
        fs::create_directories(wurzel);
        baumAnlegen(anlegen);
        datei(f.pfad, f.text);
        const Lauf l = pruefen(wurzel);
        EXPECT_EQ(l.status, 1) << l.meldung;
        EXPECT_NE(l.meldung.find("check-layers: " + f.erwartet), std::string::npos) << l.meldung;
    }
}

// <string>, <gtk/gtk.h> and other headers of the system are no file of the
// tree: no rule reads them, wherever they stand.
TEST_F(CheckLayers, SystemHeadersInAngleBracketsAreNotTheTreesOwn)
{
    baumAnlegen([this](const std::string& p, const std::string& t) { datei(p, t); });
    datei("platform/basis/zeit.cpp", "#include <string>\n#include <gtk/gtk.h>\n#include <sys/stat.h>\n");
    datei("editor/text.cpp", "// May call: model/.\n#include <vector>\n#include <model/zeichnung.h>\n");
    const Lauf l = pruefen(wurzel);
    EXPECT_EQ(l.status, 0) << l.meldung;
}
