// The questions the program asks about its configuration: whether to go on
// with a configuration file named at start-up that is not there or has no
// valid name, whether to repair broken style entries, and at the end whether
// to try a failed write again. Each is answered in its message box.
#include "app/command_line.h"
#include "app/config_file.h"
#include "editor/tw_styles.h"
#include "support/config_file_checks.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace twtest;

namespace {
const wxString STYLES_GROUP = wxT("/TwEditor/Styles");
} // namespace

TEST(CommandLine, ConfigFileQuestions)
{
    twtest::TempDir dir;
    const wxString existing = dir.Write("settings.ini", "[x]\n");
    EXPECT_EQ(ClassifyConfigFile(existing), ConfigFileState::Exists);
    EXPECT_EQ(ClassifyConfigFile(dir.File("new.ini")), ConfigFileState::DoesNotExist);
    EXPECT_EQ(ClassifyConfigFile(""), ConfigFileState::InvalidName);
    // Wildcards always get the invalid-name question, even when files match.
    EXPECT_EQ(ClassifyConfigFile(dir.File("*.ini")), ConfigFileState::InvalidName);

    bool use = false;
    {
        twtest::ScriptedMessageBox box;
        EXPECT_TRUE(ConfirmConfigFile(existing, ConfigFileState::Exists, nullptr, use));
        EXPECT_TRUE(use);
        EXPECT_TRUE(box.Shown().empty());
    }
    struct Case
    {
        ConfigFileState state;
        int answer;
        bool goesOn, uses;
        const char* caption;
    } cases[] = {
        {ConfigFileState::InvalidName, wxYES, true, false, "Invalid config file name"},
        {ConfigFileState::InvalidName, wxNO, false, false, "Invalid config file name"},
        {ConfigFileState::DoesNotExist, wxYES, true, true, "Invalid config file"},
        {ConfigFileState::DoesNotExist, wxNO, true, false, "Invalid config file"},
        {ConfigFileState::DoesNotExist, wxCANCEL, false, false, "Invalid config file"},
    };
    for (const Case& c : cases) {
        twtest::ScriptedMessageBox box;
        box.Answer(c.answer);
        EXPECT_EQ(ConfirmConfigFile("x*.ini", c.state, nullptr, use), c.goesOn);
        EXPECT_EQ(use, c.uses);
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].caption, c.caption);
        EXPECT_TRUE(box.Shown()[0].style & wxICON_QUESTION);
        EXPECT_EQ((box.Shown()[0].style & wxCANCEL) != 0, c.state == ConfigFileState::DoesNotExist);
    }
    twtest::ScriptedMessageBox box;
    box.Answer(wxNO);
    ConfirmConfigFile("a*b", ConfigFileState::InvalidName, nullptr, use);
    EXPECT_EQ(box.Shown()[0].message,
              "Config file 'a*b' has an invalid name.\nContinue without using a config file?");
}

TEST(StyleTableConfig, BrokenEntriesAskOnceAndRepairOnYes)
{
    for (const int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "yes" : "no");
        twtest::TempConfig temp;
        wxFileConfig& config = temp.Config();
        config.Write(STYLES_GROUP + wxT("/Comment"), wxT("fore:0xff0000,size:big"));
        config.Write(STYLES_GROUP + wxT("/Bogus_style"), wxT("fore:0x1"));
        config.Write(STYLES_GROUP + wxT("/Keyword_1"), wxT("bold:1"));
        config.Write(STYLES_GROUP + wxT("/Sub/Comment"), wxT("fore:zz")); // subgroups are not read

        twtest::ScriptedMessageBox boxes;
        boxes.Answer(answer);
        TwEditorStyles styles(true);
        const wxString messages = styles.LoadConfig(config, STYLES_GROUP);

        EXPECT_TRUE(messages.Contains(wxT("Invalid font size in style 'Comment'\n")));
        EXPECT_TRUE(messages.Contains(wxT("Unknown style name in 'Bogus style'\n")));
        EXPECT_EQ(messages.Freq(wxT('\n')), 2);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const twtest::MessageBoxRequest& box = boxes.Shown()[0];
        EXPECT_EQ(box.caption, "Config load error");
        EXPECT_EQ(box.message,
                  "Error loading editor config data, would you like to repair it?\n\n" + messages);
        EXPECT_EQ(box.style & (wxYES_NO | wxCANCEL), wxYES_NO);

        // What could be read was read either way.
        EXPECT_EQ(styles.GetForeground(TWE_STYLE_COMMENT, true), 0xFF0000);
        EXPECT_EQ(styles.GetSize(TWE_STYLE_COMMENT, false), 10);
        EXPECT_EQ(styles.GetFontAttr(TWE_STYLE_KEYWORD_1, true), TWE_STYLE_ATTR_BOLD);

        const std::map<wxString, wxString> entries = Entries(config, STYLES_GROUP);
        if (answer == wxNO) {
            EXPECT_EQ(entries.size(), 3u);
            EXPECT_EQ(entries.at(wxT("Comment")), "fore:0xff0000,size:big");
            EXPECT_TRUE(config.HasGroup(STYLES_GROUP + wxT("/Sub")));
        } else {
            // The group now holds exactly the table as it stands.
            EXPECT_EQ(entries.size(), 52u);
            EXPECT_EQ(entries.count(wxT("Bogus_style")), 0u);
            EXPECT_FALSE(config.HasGroup(STYLES_GROUP + wxT("/Sub")));
            EXPECT_EQ(entries.at(wxT("Comment")), styles.GetStyleString(TWE_STYLE_COMMENT));
            // The repaired group loads without a question.
            twtest::ScriptedMessageBox none;
            TwEditorStyles again(true);
            EXPECT_EQ(again.LoadConfig(config, STYLES_GROUP), "");
            EXPECT_TRUE(again.IsEqualTo(styles));
        }
    }
}

// At the end of the program a write that fails asks whether to try again or
// to quit without saving; nothing is written after quitting.
TEST(ConfigWriteFailure, AtExitTheUserTriesAgainOrQuitsWithoutSaving)
{
    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "quits" : "tries again");
        twtest::TempDir dir;
        const wxString path = dir.Write("tarnwick.ini", kStartingFile);
        OpenedConfigFile opened = OpenConfigFile(path, false);
        Reports reports(*opened.config);
        opened.config->Write("/Misc/shared", "mine");
        ASSERT_EQ(::unlink(path.fn_str()), 0);
        ASSERT_EQ(::mkdir(path.fn_str(), 0755), 0);

        std::vector<twtest::MessageBoxRequest> asked;
        auto answers = std::make_unique<twtest::AnsweredMessageBoxes>(
            [&](const twtest::MessageBoxRequest& request) {
                asked.push_back(request);
                if (quits)
                    return int(wxNO);
                // The user makes room for the file before the second try.
                if (asked.size() == 2)
                    ::rmdir(path.fn_str());
                return int(wxYES);
            });
        SaveConfigBeforeExit(*opened.config, nullptr);
        opened.config.reset();
        answers.reset();

        ASSERT_EQ(asked.size(), quits ? 1u : 2u);
        for (const twtest::MessageBoxRequest& request : asked) {
            EXPECT_TRUE(Tells(request.message, path, "It is a folder"));
            EXPECT_TRUE(request.message.Contains("quits without saving"));
            EXPECT_EQ(request.caption, "Settings not saved");
            EXPECT_EQ(request.style & (wxYES_NO | wxCANCEL), long(wxYES_NO));
        }
        EXPECT_TRUE(reports.said.empty()) << "asked instead";
        if (quits)
            EXPECT_EQ(TypeAt(path), mode_t(S_IFDIR));
        else
            EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Misc/shared"), "mine");
    }
}
