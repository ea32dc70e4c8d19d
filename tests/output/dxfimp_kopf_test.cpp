// DXF import: the current line type of the file's header. "ByLayer" and
// "ByBlock" name no line type of their own; in a file without tables no
// layer gives one either, so nothing may stand in for the line type the
// import starts with (a layer table would hide the case: its layer 0 sets
// CONTINUOUS before the first entity is written).
#include <cstdio>
#include <string>
#include <vector>

#include "dxftest.h"
#include "output/dxfimp.h"
#include "output/dxfkonf.h"

namespace {

using namespace dxftest;

std::vector<std::string> kopfZeilen;
void kopfMerken(const char* z) { kopfZeilen.push_back(z); }

std::string paarText(const std::string& t)
{
    std::string aus;
    size_t p = 0;
    while (p <= t.size()) {
        size_t e = t.find('|', p);
        if (e == std::string::npos) e = t.size();
        aus += t.substr(p, e - p) + "\r\n";
        p = e + 1;
    }
    return aus;
}

class DxfKopf : public DxfOrdner {};

TEST_F(DxfKopf, AHeaderLineTypeByLayerOrByBlockKeepsTheStartingOne)
{
    struct Fall {
        const char* celtype;
        const char* sa;  // the line type record of the first line
        bool geloggt;    // a line type missing from dxfconfig.txt logged
    };
    const Fall faelle[] = {
        {"ByLayer", "SA 7", false},
        {"BYBLOCK", "SA 7", false},
        {"DASHED", "SA 1", false},  // a line type of its own is taken
        {"NIRGENDS", "SA 7", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.celtype);
        const std::string dxf = paarText(std::string("0|SECTION|2|HEADER|9|$CELTYPE|6|") + f.celtype +
                                         "|0|ENDSEC|0|SECTION|2|ENTITIES|0|LINE|8|0|10|0|20|0|11|10|21|0|0|ENDSEC|0|EOF");
        schreiben(pfad("kopf.dxf"), dxf);
        std::remove(pfad("dxflog.txt").c_str());
        kopfZeilen.clear();
        ASSERT_EQ(DxfImpKonfig(), 0);
        ASSERT_EQ(DxfLesen(pfad("kopf.dxf").c_str(), kopfMerken), 0);
        ASSERT_FALSE(kopfZeilen.empty());
        EXPECT_EQ(kopfZeilen.front(), f.sa);
        const std::string log = lesen(pfad("dxflog.txt"));
        EXPECT_EQ(log.find(std::string("Linientyp ") + f.celtype) != std::string::npos, f.geloggt) << log;
    }
}

}  // namespace
