// Checks of pictures tests save: a saved window must show something, not
// only exist. Header-only; any test room may include it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/bild.h"
#include "platform/fenster/pruefnaht.h"

// The PNG file `pfad` holds a picture of more than one colour (a blank or
// unreadable file fails, with the reason).
inline testing::AssertionResult tsBildZeigtEtwas(const std::string& pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    const std::vector<uint8_t> daten((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    plBild b;
    if (daten.empty() || plPngLesen(daten.data(), daten.size(), b) != 0)
        return testing::AssertionFailure() << pfad << " is no PNG";
    std::set<uint32_t> farben;
    for (uint32_t p : b.pixel) {
        farben.insert(p & 0xFFFFFFu);
        if (farben.size() > 1) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << pfad << " (" << b.breite << "x" << b.hoehe << ") is one colour";
}

// A window saved as PNG (plHeadlessPng) that shows something.
inline testing::AssertionResult tsFensterBild(HWND h, const std::string& pfad)
{
    if (plHeadlessPng(h, pfad.c_str()) != 0) return testing::AssertionFailure() << pfad << " not written";
    return tsBildZeigtEtwas(pfad);
}
