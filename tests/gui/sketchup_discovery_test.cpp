// Finding SketchUp's folder: from a path inside it, from the registry value,
// and from the user through the chooser.
#include "app/sketchup_discovery.h"
#include "platform/host/user_registry.h"
#include "support/file_choosers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <memory>

#include <unistd.h>

namespace {

// A SketchUp-like installation in a temporary folder, the registry file in
// it, and a chooser that records being asked.
class DiscoveryFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The name needs the blank before its 7: a later test shows that a folder called "Google
        // SketchUp7" is not accepted.
        m_sketchUp = m_dir.Path() + "/Google/Google SketchUp 7";
        wxFileName::Mkdir(m_sketchUp + "/Plugins/Tarnwick", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        m_dir.Write("Google/Google SketchUp 7/SketchUp.exe", "");
        // Whether the variable was set is kept apart from its value, since TearDown must unset a
        // variable that was missing but restore one that was set to an empty text.
        m_hadRegistry = wxGetEnv("TARNWICK_REGISTRY_FILE", &m_registry);
        wxSetEnv("TARNWICK_REGISTRY_FILE", m_dir.File("registry"));
        // The callback reads m_chosen when it is asked, not when it is installed, so a test can
        // change the user's answer between two searches.
        m_chooser = std::make_unique<twtest::AnsweredFileChoosers>(
            [this](const twtest::ChooserRequest& request) -> std::optional<wxArrayString> {
                ++m_chooserCalls;
                EXPECT_TRUE(request.forFolder) << "the user is asked for a folder";
                wxArrayString chosen;
                // With m_chosen empty the returned array is empty too, which the tests use as the
                // user's cancel.
                if (!m_chosen.empty())
                    chosen.Add(m_chosen);
                return chosen;
            });
    }
    void TearDown() override
    {
        m_chooser.reset();
        if (m_hadRegistry)
            wxSetEnv("TARNWICK_REGISTRY_FILE", m_registry);
        else
            wxUnsetEnv("TARNWICK_REGISTRY_FILE");
    }

    // Writes the registry file anew with a single key. The case "another version's key" counts on
    // that: a key for version 7 left by an earlier case would be found.
    void Register(long version, const wxString& value)
    {
        const std::string sid = platform::LookupAccountSid(platform::GetUserName());
        m_dir.Write(
            "registry",
            "[" + std::string(SketchUpRegistryKey(wxString::FromUTF8(sid), version).utf8_str()) +
                "]\nSketchUpDir=" + std::string(value.utf8_str()) + "\n");
    }

    twtest::TempDir m_dir;
    wxString m_sketchUp;
    wxString m_chosen;
    int m_chooserCalls = 0;
    std::unique_ptr<twtest::AnsweredFileChoosers> m_chooser;
    bool m_hadRegistry = false;
    wxString m_registry;
};

} // namespace

TEST_F(DiscoveryFixture, APathInsideThePluginsFolderGivesSketchUpsFolder)
{
    EXPECT_EQ(SketchUpDirFromPath(m_sketchUp + "/Plugins/Tarnwick"), m_sketchUp);
    EXPECT_EQ(SketchUpDirFromPath(m_sketchUp + "/Plugins/Tarnwick/tarnwick"), m_sketchUp);
    EXPECT_EQ(SketchUpDirFromPath(m_sketchUp), m_sketchUp);
    // Through a link and a relative step: the folder comes out in its long form.
    ASSERT_EQ(symlink(m_sketchUp.fn_str(), m_dir.File("link").fn_str()), 0);
    EXPECT_EQ(SketchUpDirFromPath(m_dir.File("link") + "/Plugins/../Plugins/Tarnwick"), m_sketchUp);
}

TEST_F(DiscoveryFixture, APathOutsideSuchAFolderGivesNothing)
{
    // The rest of the path stays as it was, so the missing program file alone makes the
    // difference.
    wxRemoveFile(m_sketchUp + "/SketchUp.exe");
    EXPECT_EQ(SketchUpDirFromPath(m_sketchUp + "/Plugins/Tarnwick"), "") << "no SketchUp.exe";
    m_dir.Write("Google/Google SketchUp 7/SketchUp.exe", "");
    // This folder gets both a Plugins folder and a SketchUp.exe, which leaves its name as the
    // reason for the refusal.
    wxFileName::Mkdir(m_dir.File("Google/Google SketchUp7/Plugins"), wxS_DIR_DEFAULT,
                      wxPATH_MKDIR_FULL);
    m_dir.Write("Google/Google SketchUp7/SketchUp.exe", "");
    EXPECT_EQ(SketchUpDirFromPath(m_dir.File("Google/Google SketchUp7/Plugins")), "")
        << "no blank after the name";
    EXPECT_EQ(SketchUpDirFromPath(m_dir.Path()), "");
}

TEST_F(DiscoveryFixture, TheSourcesAreTriedInOrder)
{
    const wxString elsewhere = m_dir.Path();
    const wxString inside = m_sketchUp + "/Plugins/Tarnwick";
    EXPECT_EQ(FindSketchUpDirFrom(inside, elsewhere, 7, nullptr), m_sketchUp) << "working folder";
    // The working folder now leads nowhere, so the search has to go on to the program's path.
    EXPECT_EQ(FindSketchUpDirFrom(elsewhere, inside + "/tarnwick", 7, nullptr), m_sketchUp)
        << "program path";
    EXPECT_EQ(m_chooserCalls, 0);

    // A folder that holds no SketchUp.exe: what the user chose is taken as it is.
    m_chosen = m_dir.File("chosen");
    ASSERT_TRUE(wxFileName::Mkdir(m_chosen));
    // This test writes no registry file, so the registry gives nothing and the search falls
    // through to the chooser.
    EXPECT_EQ(FindSketchUpDirFrom(elsewhere, elsewhere, 7, nullptr), m_chosen);
    EXPECT_EQ(m_chooserCalls, 1);
    m_chosen.clear();
    EXPECT_EQ(FindSketchUpDirFrom(elsewhere, elsewhere, 7, nullptr), "") << "the user cancels";
}

TEST_F(DiscoveryFixture, TheRegistryValueIsUsedWithoutQuotesForItsVersion)
{
    // Given as both working folder and program path, it rules out those two sources and leaves the
    // registry to decide.
    const wxString elsewhere = m_dir.Path();
    const struct
    {
        const char* name;
        long registered;
        long asked;
        wxString value;
        bool found;
    } cases[] = {
        {"plain", 7, 7, m_sketchUp, true},
        {"quoted", 7, 7, "\"" + m_sketchUp + "\"", true},
        {"version 8", 8, 8, m_sketchUp, true},
        {"another version's key", 8, 7, m_sketchUp, false},
        {"no SketchUp.exe there", 7, 7, m_dir.Path(), false},
        {"empty", 7, 7, "", false},
    };
    for (const auto& c : cases) {
        Register(c.registered, c.value);
        // Counted afresh for each case: 0 when the registry value was good, 1 when the search went
        // on to the chooser, which finds m_chosen empty and so gives "".
        m_chooserCalls = 0;
        EXPECT_EQ(FindSketchUpDirFrom(elsewhere, elsewhere, c.asked, nullptr),
                  c.found ? m_sketchUp : "")
            << c.name;
        EXPECT_EQ(m_chooserCalls, c.found ? 0 : 1) << c.name;
    }
}
