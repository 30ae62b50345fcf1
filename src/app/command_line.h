// Tarnwick's command line: the table of switches and options, parsing it into
// settings, and deciding what to do with the configuration file it names.
#pragma once

#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/string.h>

#include <string>

// The parser table: h/help, 1/single, r/recurse, n/noautosketchup, c/config,
// v/suver and any number of file names.
const wxCmdLineEntryDesc* TarnwickCommandLineTable();

struct CommandLineSettings
{
    bool singleFile = false;
    bool recurse = false;
    bool autoStartSketchUp = true;
    long sketchUpVersion = 7;
    bool hasConfigOption = false;
    wxString configName;
    wxArrayString files;
};

enum class CommandLineOutcome
{
    Run,
    Help,  // usage was printed; the program ends
    Error, // usage and the warning were given; the program ends
};

// Arguments pass through the toolkit's start, which drops one its locale
// conversion cannot read (a file name that is not UTF-8) and misreads others
// (a name beyond ASCII in the C locale). So each goes to it as ASCII: every
// byte from 0x80 up, and 0x01, as 0x01 and two hex digits.
std::string ArgumentForToolkit(const char* argument);
// The argument the toolkit gives back in ArgumentForToolkit's form, as text
// in the file-name encoding, whose conversion gives the same bytes back when
// the file is opened. False when that encoding cannot read the bytes:
// `argument` is then the name as a message shows it.
bool ArgumentFromToolkit(const wxString& carried, wxString& argument);

// Parses the arguments (argv[0] is the program). Usage text goes to the
// toolkit's message output; on an error the warning
// "Unknown command line option, aborting." is logged.
CommandLineOutcome ParseTarnwickCommandLine(int argc, const wxString* argv,
                                            CommandLineSettings& settings);

// What the configuration file named with "config" calls for.
enum class ConfigFileState
{
    Exists,       // use it silently (anything at the path: opening it tells what cannot be)
    InvalidName,  // empty, not a usable file name, or with wildcards: ask
    DoesNotExist, // ask whether to create it
};
ConfigFileState ClassifyConfigFile(const wxString& name);

// Asks the questions the state calls for (through the program-wide message
// box) and answers whether start-up goes on; `useName` says whether the
// configuration file is then used.
bool ConfirmConfigFile(const wxString& name, ConfigFileState state, wxWindow* parent,
                       bool& useName);
