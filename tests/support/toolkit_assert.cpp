#include "support/toolkit_assert.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/stackwalk.h>

#include <cstdlib>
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

// Complaints the toolkit logs of its own faults, which reach nothing but the
// log: each is let through by its exact domain and message, only while the
// accessibility bridge is on (NO_AT_BRIDGE not 1), the one way they arise.
struct ToolkitNoise
{
    const char* domain;
    const char* message;
};
constexpr ToolkitNoise BRIDGE_NOISE[] = {
    // GTK 3.24's accessibles of buttons, entries, labels, windows and the like
    // (gtk/a11y/gtk*accessible.c) answer no state set at all once their widget
    // is gone. The bridge (at-spi2-atk) keeps such objects for some seconds
    // after an event named them and asks them for their states meanwhile (a
    // reader starting up asks for the whole program): ATK complains of the
    // missing set it is asked to read, and GLib of the one the bridge frees.
    {"Atk", "atk_state_set_contains_state: assertion 'ATK_IS_STATE_SET (set)' failed"},
    {"GLib-GObject", "g_object_unref: assertion 'G_IS_OBJECT (object)' failed"},
};

bool BridgeOn()
{
    const char* off = std::getenv("NO_AT_BRIDGE");
    return !off || std::strtol(off, nullptr, 10) != 1;
}

bool IsToolkitNoise(const std::string& domain, const std::string& message)
{
    static const bool bridgeOn = BridgeOn();
    if (!bridgeOn)
        return false;
    for (const ToolkitNoise& noise : BRIDGE_NOISE)
        if (domain == noise.domain && message == noise.message)
            return true;
    return false;
}

std::string FieldText(const GLogField& field)
{
    const auto* text = static_cast<const char*>(field.value);
    if (!text)
        return std::string();
    return field.length < 0 ? std::string(text) : std::string(text, field.length);
}

GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields, gsize count,
                                      gpointer data)
{
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        std::string domain = "GLib", message;
        for (size_t i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        if (!IsToolkitNoise(domain, message))
            ADD_FAILURE() << domain
                          << ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ")
                          << message;
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

void InstallToolkitLogCheck()
{
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
}

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    CallsText calls;
    calls.Walk(2, 24); // past the handler and the toolkit's dispatch to it
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string() << "\ncalled from:\n"
        << calls.text;
}

} // namespace twtest
