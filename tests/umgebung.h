// Changing the environment while another thread reads it is undefined
// behaviour: the C library's getenv takes no lock, and setenv may free the
// array a reader walks. The window system's start hands the font library's
// start to a thread of its own, which reads the environment while it loads
// its configuration. A test changes the environment before it starts
// anything, or through umgebungSetzen, which first waits for that start.
#pragma once

#include <pango/pangocairo.h>

#include <cstdlib>

// Returns once the font library's start is done (asking for the font
// families waits for it). Starts no window system.
inline void schriftenBereit()
{
    PangoFontFamily** familien = nullptr;
    int n = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &familien, &n);
    g_free(familien);
}

// Sets `name` to `wert` (nullptr: removes it) once no start of the font
// library reads the environment any more.
inline void umgebungSetzen(const char* name, const char* wert)
{
    schriftenBereit();
    if (wert)
        setenv(name, wert, 1);
    else
        unsetenv(name);
}
