// PDF export: one text line per document line on A4 pages, each run in the
// colour and the regular, bold, oblique or bold oblique Helvetica face of its
// style. Pango lays the lines out, taking each character from an installed
// font that has it, and cairo writes the file with those fonts embedded as
// subsets whose text can be copied back.
#include "dialogs/export_writers.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <set>

namespace {

constexpr double PAGE_WIDTH = 595;
constexpr double PAGE_HEIGHT = 842;
constexpr double MARGIN = 72;
constexpr double LEADING_FACTOR = 1.2;
constexpr int DEFAULT_FONT_SIZE = 10;
constexpr int DEFAULT_TAB_WIDTH = 8;
// Of the font size, in thousandths: where the first baseline sits below the
// top margin, and how far below the last one the bottom margin may start.
constexpr int ASCENDER = 718;
constexpr int DESCENDER = 207;
constexpr const char* FONT_FAMILY = "Helvetica";
constexpr size_t LAYOUT_PIECE = 4096; // bytes of a line laid out at once

struct PdfTextStyle
{
    bool bold = false;
    bool italic = false;
    bool coloured = false; // a colour of its own; else the default text's
    guint16 red = 0, green = 0, blue = 0;
};

template <class T, void (*Free)(T*)> struct FreeWith
{
    void operator()(T* object) const { Free(object); }
};
void UnrefObject(void* object)
{
    g_object_unref(object);
}
using Surface = std::unique_ptr<cairo_surface_t, FreeWith<cairo_surface_t, cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, FreeWith<cairo_t, cairo_destroy>>;
using FontOptions = std::unique_ptr<cairo_font_options_t,
                                    FreeWith<cairo_font_options_t, cairo_font_options_destroy>>;
using GObject = std::unique_ptr<void, FreeWith<void, UnrefObject>>;
using FontDescription =
    std::unique_ptr<PangoFontDescription,
                    FreeWith<PangoFontDescription, pango_font_description_free>>;
using AttrList = std::unique_ptr<PangoAttrList, FreeWith<PangoAttrList, pango_attr_list_unref>>;

guint16 Channel(const std::string& colour, size_t index)
{
    return guint16(ExportHexByte(colour, index) * 257);
}

// Where cairo's bytes go. A failure of the output (a cancelled export throws)
// must not unwind through cairo: it is kept and thrown again once cairo has
// returned.
struct StreamTarget
{
    ExportOutput& out;
    std::exception_ptr failure;
};

cairo_status_t WriteToOutput(void* closure, const unsigned char* data, unsigned int length)
{
    auto* target = static_cast<StreamTarget*>(closure);
    if (target->failure)
        return CAIRO_STATUS_WRITE_ERROR;
    try {
        target->out.PutRaw(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        target->failure = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

class PdfPageWriter
{
public:
    PdfPageWriter(StreamTarget& target, const std::array<PdfTextStyle, 128>& styles, int fontSize)
        : m_target(target), m_styles(styles), m_leading(fontSize * LEADING_FACTOR)
    {
        m_surface.reset(
            cairo_pdf_surface_create_for_stream(WriteToOutput, &target, PAGE_WIDTH, PAGE_HEIGHT));
        m_cairo.reset(cairo_create(m_surface.get()));
        m_context.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        auto* context = static_cast<PangoContext*>(m_context.get());
        // Glyphs at the font's own advances, neither hinted nor rounded to
        // whole points: the file then needs no position of its own for each
        // glyph, and the text keeps its shape at every size.
        FontOptions options(cairo_font_options_create());
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options.get());
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_cairo_update_context(m_cairo.get(), context);
        FontDescription font(pango_font_description_new());
        pango_font_description_set_family(font.get(), FONT_FAMILY);
        pango_font_description_set_absolute_size(font.get(), fontSize * double(PANGO_SCALE));
        m_layout.reset(pango_layout_new(context));
        pango_layout_set_font_description(Layout(), font.get());
        pango_layout_set_single_paragraph_mode(Layout(), TRUE);
        // The first baseline, as a whole number of points from the foot.
        m_top = PAGE_HEIGHT - double(int(PAGE_HEIGHT - MARGIN - fontSize * ASCENDER / 1000.0));
        m_linesPerPage = 1;
        while (PAGE_HEIGHT - MARGIN - fontSize * ASCENDER / 1000.0 - m_linesPerPage * m_leading >=
               MARGIN + fontSize * DESCENDER / 1000.0)
            ++m_linesPerPage;
    }

    // One line of text (UTF-8, no line end) with the style of each byte.
    void AddLine(const std::string& text, const std::vector<unsigned char>& styles)
    {
        if (m_row == m_linesPerPage)
            NextPage();
        // A long line is laid out a piece at a time, each piece where the
        // one before ended, so that a line of megabytes needs no layout of
        // megabytes. Pieces end before an ASCII byte, never inside a
        // character or between a character and its combining marks.
        double x = MARGIN;
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.size(), start + LAYOUT_PIECE);
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
                ++end;
            x += Draw(std::string_view(text).substr(start, end - start), styles.data() + start, x);
            start = end;
        }
        ++m_row;
    }

    // Ends the last page (an empty document has one, empty) and the file.
    void Finish()
    {
        if (m_row > 0 || m_pages == 0)
            NextPage();
        cairo_surface_finish(m_surface.get());
        ThrowFailure();
    }

    int Pages() const { return m_pages; }
    const std::vector<int>& Undrawable() const { return m_undrawable; }

private:
    PangoLayout* Layout() const { return static_cast<PangoLayout*>(m_layout.get()); }

    void NextPage()
    {
        cairo_show_page(m_cairo.get());
        ++m_pages;
        m_row = 0;
        ThrowFailure();
    }

    void ThrowFailure() const
    {
        if (m_target.failure)
            std::rethrow_exception(m_target.failure);
    }

    // Draws text at x on the current row; returns its width.
    double Draw(std::string_view text, const unsigned char* styles, double x)
    {
        AttrList attributes(pango_attr_list_new());
        for (size_t start = 0; start < text.size();) {
            size_t end = start + 1;
            while (end < text.size() && styles[end] == styles[start])
                ++end;
            const PdfTextStyle& look = m_styles[styles[start] & 127];
            const auto add = [&](PangoAttribute* attribute) {
                attribute->start_index = guint(start);
                attribute->end_index = guint(end);
                pango_attr_list_insert(attributes.get(), attribute);
            };
            add(pango_attr_foreground_new(look.red, look.green, look.blue));
            if (look.bold)
                add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
            if (look.italic)
                add(pango_attr_style_new(PANGO_STYLE_OBLIQUE));
            start = end;
        }
        pango_layout_set_text(Layout(), text.data(), int(text.size()));
        pango_layout_set_attributes(Layout(), attributes.get());
        if (pango_layout_get_unknown_glyphs_count(Layout()) > 0)
            NoteUndrawable();
        cairo_move_to(m_cairo.get(), x, m_top + m_row * m_leading);
        PangoLayoutLine* line = pango_layout_get_line_readonly(Layout(), 0);
        pango_cairo_show_layout_line(m_cairo.get(), line);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        return double(logical.width) / PANGO_SCALE;
    }

    // Characters that no installed font has are drawn as a box showing
    // their code; they are told once each.
    void NoteUndrawable()
    {
        PangoLayoutIter* iter = pango_layout_get_iter(Layout());
        do {
            const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iter);
            if (!run)
                continue;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
                if (!(glyph & PANGO_GLYPH_UNKNOWN_FLAG) || glyph == PANGO_GLYPH_EMPTY ||
                    glyph == PANGO_GLYPH_INVALID_INPUT)
                    continue;
                const int codePoint = int(glyph & ~PANGO_GLYPH_UNKNOWN_FLAG);
                if (m_seen.insert(codePoint).second)
                    m_undrawable.push_back(codePoint);
            }
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
    }

    StreamTarget& m_target;
    const std::array<PdfTextStyle, 128>& m_styles;
    const double m_leading;
    Surface m_surface;
    Cairo m_cairo;
    GObject m_context;
    GObject m_layout;
    double m_top = 0;
    int m_linesPerPage = 1;
    int m_row = 0;
    int m_pages = 0;
    std::set<int> m_seen;
    std::vector<int> m_undrawable;
};

} // namespace

std::vector<int> WritePDFDocument(const ExportSource& source, const ExportStyleTable& looks,
                                  ExportOutput& out, const std::function<void(double)>& progress)
{
    const int tabWidth = source.tabWidth < 1 ? DEFAULT_TAB_WIDTH : source.tabWidth;
    std::array<PdfTextStyle, 128> styles;
    int fontSize = DEFAULT_FONT_SIZE;
    for (int n = 0; n < 128; ++n) {
        const TwEditorExportStyle& look = looks.styles[n];
        if (look.setMask == 0)
            continue;
        styles[n].bold = look.isBold;
        styles[n].italic = look.isItalic;
        if (!look.foreColour.empty()) {
            styles[n].coloured = true;
            styles[n].red = Channel(look.foreColour, 1);
            styles[n].green = Channel(look.foreColour, 3);
            styles[n].blue = Channel(look.foreColour, 5);
        }
        if (n == 32)
            fontSize = look.pointSize > 0 ? look.pointSize : DEFAULT_FONT_SIZE;
    }
    // Styles without a colour of their own take the default text's (black
    // when it has none either).
    for (PdfTextStyle& style : styles)
        if (!style.coloured) {
            style.red = styles[32].red;
            style.green = styles[32].green;
            style.blue = styles[32].blue;
        }

    StreamTarget target{out, nullptr};
    PdfPageWriter pages(target, styles, fontSize);
    std::string line;
    std::vector<unsigned char> lineStyles;
    const auto put = [&](std::string_view bytes, int style) {
        line.append(bytes);
        lineStyles.insert(lineStyles.end(), bytes.size(), static_cast<unsigned char>(style));
    };
    const int length = source.Length();
    int column = 0;
    int lastPages = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        const int style = source.StyleAt(i) & 127;
        if (c == '\t') {
            const int n = tabWidth - column % tabWidth;
            put(std::string(size_t(n), ' '), style);
            column += n;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && source.CharAt(i + 1) == '\n')
                ++i;
            pages.AddLine(line, lineStyles);
            line.clear();
            lineStyles.clear();
            column = 0;
            if (progress && pages.Pages() != lastPages) {
                lastPages = pages.Pages();
                progress(double(i) / length);
            }
        } else if (c >= 0x80) {
            const ExportChar ch = DecodeUtf8(source.text, size_t(i));
            if (ch.codePoint < 0)
                put("\xEF\xBF\xBD", style); // U+FFFD for a byte that starts no character
            else
                put(std::string_view(source.text).substr(size_t(i), size_t(ch.length)), style);
            i += ch.length - 1;
            ++column;
        } else if (!IsExportControl(c)) {
            put(std::string_view(reinterpret_cast<const char*>(&c), 1), style);
            ++column;
        }
    }
    pages.AddLine(line, lineStyles);
    pages.Finish();
    return pages.Undrawable();
}
