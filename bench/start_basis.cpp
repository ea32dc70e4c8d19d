// Baseline of start_bench's headless start: a program linked as velmo is
// (so the loader brings in the same libraries) that lays out one line of
// text through Pango on an image surface and ends. Exits 0 when the line
// had a width.
#include <cairo.h>
#include <pango/pangocairo.h>

int main()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 40);
    cairo_t* cr = cairo_create(s);
    PangoLayout* zeile = pango_cairo_create_layout(cr);
    PangoFontDescription* d = pango_font_description_from_string("Liberation Sans 10");
    pango_layout_set_font_description(zeile, d);
    pango_font_description_free(d);
    pango_layout_set_text(zeile, "Velmo: Projekt geöffnet", -1);
    int breite = 0, hoehe = 0;
    pango_layout_get_pixel_size(zeile, &breite, &hoehe);
    pango_cairo_show_layout(cr, zeile);
    g_object_unref(zeile);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return breite > 0 ? 0 : 1;
}
