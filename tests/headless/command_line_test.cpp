// The command line: switches, options, files and errors.
#include "app/command_line.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <vector>

namespace {
// Feeds argument lists to the program's command line parser and checks the outcome and the
// settings it fills in. Parse builds the list a program is started with, and the first tests
// compare its results with a table, with the outcomes that end start-up and with the logged
// warning. The later tests follow single arguments through ArgumentForToolkit and
// ArgumentFromToolkit, which carry bytes through the toolkit as ASCII. Those tests depend on the
// global file-name conversion, which FileNameConversion swaps and puts back.
CommandLineOutcome Parse(std::vector<wxString> args, CommandLineSettings& settings)
{
    // The program's name takes the first place, as in argv, so the arguments under test start at
    // index 1. The list was passed by value, so the caller's table is not changed.
    args.insert(args.begin(), "tarnwick");
    return ParseTarnwickCommandLine(static_cast<int>(args.size()), args.data(), settings);
}
} // namespace

TEST(CommandLine, SwitchesOptionsAndFiles)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> args;
        // autoStart is on by default and -n turns it off, so its column runs opposite to the
        // switch: true in the defaults row, false where -n is given.
        bool single, recurse, autoStart;
        long version;
        // Kept apart from the name, so that a missing option can be told from a name that is
        // empty.
        bool hasConfig;
        const char* config;
        std::vector<const char*> files;
    } cases[] = {
        {"defaults", {}, false, false, true, 7, false, "", {}},
        {"short switches", {"-1", "-r", "-n"}, true, true, false, 7, false, "", {}},
        {"long switches",
         {"--single", "--recurse", "--noautosketchup"},
         true,
         true,
         false,
         7,
         false,
         "",
         {}},
        {"version", {"-v", "8"}, false, false, true, 8, false, "", {}},
        {"long version", {"--suver=6"}, false, false, true, 6, false, "", {}},
        {"config", {"-c", "settings.ini"}, false, false, true, 7, true, "settings.ini", {}},
        {"files in order",
         {"b.rb", "-1", "a.rb", "c d.rb"},
         true,
         false,
         true,
         7,
         false,
         "",
         {"b.rb", "a.rb", "c d.rb"}},
    };
    for (const Case& c : cases) {
        // Fresh settings for each row, so that a switch set by one cannot pass for the default of
        // the next.
        CommandLineSettings settings;
        ASSERT_EQ(Parse(c.args, settings), CommandLineOutcome::Run) << c.name;
        EXPECT_EQ(settings.singleFile, c.single) << c.name;
        EXPECT_EQ(settings.recurse, c.recurse) << c.name;
        EXPECT_EQ(settings.autoStartSketchUp, c.autoStart) << c.name;
        EXPECT_EQ(settings.sketchUpVersion, c.version) << c.name;
        EXPECT_EQ(settings.hasConfigOption, c.hasConfig) << c.name;
        EXPECT_EQ(settings.configName, c.config) << c.name;
        // Stops here on a wrong count, as the loop below indexes both lists.
        ASSERT_EQ(settings.files.size(), c.files.size()) << c.name;
        for (size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(settings.files[i], c.files[i]) << c.name;
    }
}

TEST(CommandLine, HelpAndErrorsEndStartUp)
{
    wxLogNull quiet; // the parser's usage text and the warning are expected
    CommandLineSettings settings;
    EXPECT_EQ(Parse({"-h"}, settings), CommandLineOutcome::Help);
    EXPECT_EQ(Parse({"--help"}, settings), CommandLineOutcome::Help);
    EXPECT_EQ(Parse({"--bogus"}, settings), CommandLineOutcome::Error);
    EXPECT_EQ(Parse({"-x"}, settings), CommandLineOutcome::Error);
    // A version that is not a number and, below, a -c without its value are errors like an unknown
    // switch.
    EXPECT_EQ(Parse({"-v", "eight"}, settings), CommandLineOutcome::Error);
    EXPECT_EQ(Parse({"-c"}, settings), CommandLineOutcome::Error);
}

TEST(CommandLine, UnknownOptionLogsTheWarning)
{
    struct Capture : wxLog
    {
        wxString text;
        void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { text += msg; }
    } capture;
    // The log target is global and capture lives on this stack, so the previous target has to be
    // back before the test returns.
    wxLog* previous = wxLog::SetActiveTarget(&capture);
    CommandLineSettings settings;
    Parse({"--bogus"}, settings);
    // Messages may still be held back; they must reach capture before the target changes.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_NE(capture.text.Find("Unknown command line option, aborting."), wxNOT_FOUND);
}

namespace {
// The file-name conversion in place while alive, as the toolkit's start sets
// it from the system's file-name encoding.
class FileNameConversion
{
public:
    // Keeps a pointer to the conversion, not a copy, so the conversion must outlive this object.
    // The tests declare it first, which destroys it last.
    explicit FileNameConversion(wxMBConv& conversion) : m_previous(wxConvFileName)
    {
        wxConvFileName = &conversion;
    }
    ~FileNameConversion() { wxConvFileName = m_previous; }
    // A copy would put the previous conversion back a second time, perhaps over a newer one.
    FileNameConversion(const FileNameConversion&) = delete;
    FileNameConversion& operator=(const FileNameConversion&) = delete;

private:
    wxMBConv* m_previous;
};
} // namespace

// Every argument goes through the toolkit's start as ASCII and comes back as
// the text whose file-name form is the bytes given.
TEST(CommandLine, ArgumentsReachTheProgramAsTheirBytes)
{
    // This mode maps bytes that are not UTF-8 to private characters and back again, so even
    // "bad\xff" has a text form that returns the same bytes.
    wxMBConvUTF8 utf8Names(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    const FileNameConversion names(utf8Names);
    // Some rows look like escapes themselves, to show that carrying does not confuse them with its
    // own. Literals are split after an escape where the next character would be read as another
    // hex digit, like the b of "byte".
    const char* const arguments[] = {
        "plain.rb",
        "bad\xff"
        "byte.rb",
        "caf\xc3\xa9.rb",
        "--config=\xe9t\xe9.ini",
        "\x01"
        "01 looks carried",
        "\x01",
        "%FF \\xff $HOME \t\r\n",
        "\x80\x81\x8d\x8f\x90\x9d\xfe",
    };
    for (const char* given : arguments) {
        SCOPED_TRACE(given);
        const std::string carried = ArgumentForToolkit(given);
        // The cast matters where char is signed: the byte 0xFF would be -1 there and pass as below
        // 0x80.
        for (const char c : carried)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << carried;
        wxString argument;
        ASSERT_TRUE(ArgumentFromToolkit(wxString::FromAscii(carried.c_str()), argument));
        EXPECT_EQ(argument, wxString(given, utf8Names));
        // fn_str converts back through the global conversion set above, which closes the circle
        // from bytes to text to bytes.
        EXPECT_EQ(std::string(argument.fn_str()), given);
    }
    // Text the toolkit already holds (arguments given to it as text) stays.
    wxString argument;
    ASSERT_TRUE(ArgumentFromToolkit(wxString::FromUTF8("caf\xc3\xa9.rb"), argument));
    EXPECT_EQ(argument, wxString::FromUTF8("caf\xc3\xa9.rb"));
}

TEST(CommandLine, AnArgumentTheFileNameEncodingCannotReadIsShownForAMessage)
{
    wxCSConv japanese("EUC-JP");
    ASSERT_TRUE(japanese.IsOk());
    // From here on file names are read as EUC-JP, in which the byte 0xFF has no meaning, so the
    // argument cannot become text that returns its bytes.
    const FileNameConversion names(japanese);
    wxString argument;
    EXPECT_FALSE(ArgumentFromToolkit(wxString::FromAscii(ArgumentForToolkit("bad\xff"
                                                                            "byte.rb")
                                                             .c_str()),
                                     argument));
    // The failed call still fills in the text: the bytes EF BF BD are U+FFFD, the replacement
    // character, in place of 0xFF, with the rest readable.
    EXPECT_EQ(argument, wxString::FromUTF8("bad\xef\xbf\xbd"
                                           "byte.rb"));
}
