// The command-line table and the configuration-file questions.
#include "app/command_line.h"

#include "files/file_paths.h"
#include "ui/generic_message_box.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>
#include <vector>

namespace {
// Starts a byte carried as two hex digits through the toolkit's start.
constexpr char CARRIED_BYTE = '\x01';
} // namespace

// The loop stops at the terminating null, so a null byte never has to be carried. For example, the
// bytes 'a', 0xE9 become 'a', 0x01, 'E', '9', and ArgumentFromToolkit turns them back.
std::string ArgumentForToolkit(const char* argument)
{
    std::string carried;
    for (const char* at = argument; *at; ++at) {
        // Plain char may be signed; without the cast a byte such as 0xE9 would be negative, pass
        // the test below 0x80 and go through uncarried.
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80 && *at != CARRIED_BYTE) {
            carried += *at;
            continue;
        }
        // Two digits and the terminating null; %02X pads, so the marker byte itself is carried as
        // "01" and the reader can rely on a fixed length.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        carried += CARRIED_BYTE;
        carried += hex;
    }
    return carried;
}

bool ArgumentFromToolkit(const wxString& carried, wxString& argument)
{
    // Text without a marker was plain ASCII from the start, so it needs no conversion and cannot
    // fail.
    if (carried.find(CARRIED_BYTE) == wxString::npos) {
        argument = carried;
        return true;
    }
    std::string bytes;
    for (size_t i = 0; i < carried.length(); ++i) {
        unsigned long byte = 0;
        // A marker that no hex number follows is kept as an ordinary character by the other
        // branch. Otherwise i moves on by 2 here and by 1 in the loop, past the marker and both
        // digits.
        if (carried[i] == CARRIED_BYTE && carried.Mid(i + 1, 2).ToULong(&byte, 16)) {
            bytes += static_cast<char>(byte);
            i += 2;
        } else {
            bytes += carried.Mid(i, 1).utf8_string();
        }
    }
    argument = wxString(bytes.c_str(), *wxConvFileName);
    // A failed conversion leaves the string empty, which is how it is told from a name that could
    // be read.
    if (!argument.empty())
        return true;
    // This conversion maps invalid bytes to private-use characters instead of failing, so there is
    // still a name to show in the message.
    argument = DisplayFileName(
        wxString(bytes.c_str(), wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA)));
    return false;
}

// The table is static because callers keep only a pointer to it. No count goes with it: the
// wxCMD_LINE_NONE row marks its end and must stay last.
const wxCmdLineEntryDesc* TarnwickCommandLineTable()
{
    // Descriptions pass through the translation lookup when first needed.
    static const wxCmdLineEntryDesc table[] = {
        {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("help on command line switches"),
         wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP | wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_SWITCH, "1", "single", wxTRANSLATE("single file mode"), wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_SWITCH, "r", "recurse",
         wxTRANSLATE("open the given filespecs recursively, quote values \"*.txt\""),
         wxCMD_LINE_VAL_NONE, wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_SWITCH, "n", "noautosketchup", wxTRANSLATE("Do not auto start SketchUp"),
         wxCMD_LINE_VAL_NONE, wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_OPTION, "c", "config", wxTRANSLATE("use config file"), wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_NEEDS_SEPARATOR},
        {wxCMD_LINE_OPTION, "v", "suver", wxTRANSLATE("Use this SketchUp Version"),
         wxCMD_LINE_VAL_NUMBER, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_NEEDS_SEPARATOR},
        {wxCMD_LINE_PARAM, nullptr, nullptr, wxTRANSLATE("input filenames(s)"),
         wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    return table;
}

// The settings are written only after a successful parse; on Help or Error they stay as the caller
// passed them.
CommandLineOutcome ParseTarnwickCommandLine(int argc, const wxString* argv,
                                            CommandLineSettings& settings)
{
    // The parser wants a C-style argument vector it does not own.
    std::vector<wxWCharBuffer> buffers;
    // These point into `buffers`, which must stay alive until the parser has taken the arguments.
    std::vector<wxChar*> pointers;
    for (int i = 0; i < argc; ++i)
        buffers.push_back(argv[i].wc_str());
    for (wxWCharBuffer& buffer : buffers)
        pointers.push_back(buffer.data());
    // The vector ends with a null as argv does; argc does not count it.
    pointers.push_back(nullptr);
    wxCmdLineParser parser;
    parser.SetCmdLine(argc, pointers.data());
    parser.SetDesc(TarnwickCommandLineTable());

    // Parse answers -1 when help was asked for, 0 on success and a positive number on a syntax
    // error; `true` makes it print the usage.
    switch (parser.Parse(true)) {
    case -1:
        return CommandLineOutcome::Help;
    case 0:
        break;
    default:
        wxLogWarning(_("Unknown command line option, aborting."));
        return CommandLineOutcome::Error;
    }

    settings.singleFile = parser.Found("1");
    // Found stores a value only when the option was given, so configName is meaningful only with
    // hasConfigOption.
    settings.hasConfigOption = parser.Found("c", &settings.configName);
    settings.sketchUpVersion = 7;
    long version = 0;
    if (parser.Found("v", &version))
        settings.sketchUpVersion = version;
    settings.autoStartSketchUp = !parser.Found("n");
    settings.recurse = parser.Found("r");
    // File names replace those of an earlier parse into the same settings rather than adding to
    // them.
    settings.files.Clear();
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        settings.files.Add(parser.GetParam(i));
    return CommandLineOutcome::Run;
}

// The existence test comes first: an existing folder given as "/tmp/" has no file name part and
// would otherwise count as InvalidName. With NO_FOLLOW a link whose target is gone exists too. A
// name with wildcards is invalid even if a file is called that.
ConfigFileState ClassifyConfigFile(const wxString& name)
{
    const wxFileName file(name);
    // Whatever is there, a folder or a device too: it is not made anew, and
    // opening it says why it cannot be written.
    if (!name.IsEmpty() && wxFileName::Exists(name, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) &&
        !wxIsWild(name))
        return ConfigFileState::Exists;
    if (name.IsEmpty() || !file.IsOk() || file.GetFullName().IsEmpty() || wxIsWild(name))
        return ConfigFileState::InvalidName;
    return ConfigFileState::DoesNotExist;
}

bool ConfirmConfigFile(const wxString& name, ConfigFileState state, wxWindow* parent, bool& useName)
{
    // Set first, so that each answer below that does not mean "use the file" leaves it false.
    useName = false;
    switch (state) {
    case ConfigFileState::Exists:
        useName = true;
        return true;
    case ConfigFileState::InvalidName:
        // Yes goes on without a configuration file, so `useName` stays false; any other answer
        // ends start-up.
        return GenericMessageBox(wxString::Format(_("Config file '%s' has an invalid name.\n"
                                                    "Continue without using a config file?"),
                                                  name),
                                 _("Invalid config file name"), wxYES_NO | wxICON_QUESTION,
                                 parent) == wxYES;
    case ConfigFileState::DoesNotExist:
        // Yes starts with the named file, No starts without it, and Cancel or any other answer
        // ends start-up.
        switch (GenericMessageBox(wxString::Format(_("Config file '%s' does not exist.\n"
                                                     "Would you like to create a new one?"),
                                                   name),
                                  _("Invalid config file"), wxYES_NO | wxCANCEL | wxICON_QUESTION,
                                  parent)) {
        case wxYES:
            useName = true;
            return true;
        case wxNO:
            return true;
        default:
            return false;
        }
    }
    return false;
}
