/*
 * Two hooks report toolkit trouble through GoogleTest as non-fatal failures, so the test runs on
 * after one. The GLib log writer picks the domain and message out of a record's fields, then hands
 * the record on for normal printing. The assertion handler walks the stack and adds the calls to
 * its failure text.
 */
#include "support/toolkit_assert.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/stackwalk.h>

#include <cstring>
#include <string>

namespace twtest {
namespace {

class CallsText : public wxStackWalker
{
public:
    std::string text;

protected:
    void OnStackFrame(const wxStackFrame& frame) override
    {
        text += "  " + frame.GetName().utf8_string();
        if (frame.HasSourceLocation())
            text += " (" + frame.GetFileName().utf8_string() + ":" +
                    std::to_string(frame.GetLine()) + ")";
        text += "\n";
    }
};

std::string FieldText(const GLogField& field)
{
    const auto* text = static_cast<const char*>(field.value);
    if (!text)
        return std::string();
    // A negative length marks a NUL-terminated string; otherwise the bytes are counted and may
    // have no terminator.
    return field.length < 0 ? std::string(text) : std::string(text, field.length);
}

GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields, gsize count,
                                      gpointer data)
{
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        // Stands when a record has no GLIB_DOMAIN field; a critical with domain "Gtk" reads
        // "Gtk-CRITICAL: ".
        std::string domain = "GLib", message;
        for (size_t i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        ADD_FAILURE() << domain << ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ")
                      << message;
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

void InstallToolkitLogCheck()
{
    // GLib takes a writer only once per process, so call this once.
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
}

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    CallsText calls;
    // Walk calls OnStackFrame for each frame before it returns, so the text is complete below.
    calls.Walk(2, 24); // past the handler and the toolkit's dispatch to it
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string() << "\ncalled from:\n"
        << calls.text;
}

} // namespace twtest
