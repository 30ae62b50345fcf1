// A save whose write in place was killed half-way, met by the next start:
// the file is whole again before anything reads it, and the user is told.
#include "started_program.h"

#include <optional>

namespace {

std::string Configuration(const char* macro, int groups)
{
    std::string text = "[TwEditor/KeyMacros]\nm1=" + std::string(macro) + "\n";
    for (int group = 0; group < groups; ++group)
        text += "[Kept/Group" + std::to_string(group) + "]\nentry=" + std::string(60, 'v') + "\n";
    return text;
}

class SaveCutShort : public twtest::StartedProgram
{
protected:
    bool StartupMaySpeak() const override { return true; }

    // The configuration, which the program could only write in place, torn
    // by a writer killed half-way; the program starts with a link to it.
    void BeforeStart() override
    {
        m_file.emplace(m_dir, m_old);
        ASSERT_TRUE(m_file->WriteAndKillPartWay(Configuration("changed", 5000), 0.5));
        ASSERT_NE(twtest::ReadBytes(m_file->Path()), m_old) << "the write did not begin";
        ASSERT_EQ(::unlink(m_dir.File("walk.ini").fn_str()), 0);
        ASSERT_EQ(::symlink(m_file->Path().fn_str(), m_dir.File("walk.ini").fn_str()), 0);
        m_cache.emplace("XDG_CACHE_HOME", m_file->CacheFolder());
    }

    const std::string m_old = Configuration("precious", 4000);
    std::optional<twtest::InPlaceOnlyFile> m_file;
    std::optional<twtest::ScopedEnvironment> m_cache;
};

// The same, and the configuration was edited in another program after that.
class SaveCutShortAndEditedSince : public SaveCutShort
{
protected:
    void BeforeStart() override
    {
        SaveCutShort::BeforeStart();
        m_edited = twtest::ReadBytes(m_file->Path()) + "[Edited]\nsince=yes\n";
        m_dir.Write("takes-no-file/file.txt", m_edited);
    }

    std::string m_edited;
};

} // namespace

TEST_F(SaveCutShort, TheNextStartBringsTheFileBackAndSaysSo)
{
    ASSERT_EQ(m_startupSaid.size(), 1u);
    EXPECT_EQ(m_startupSaid[0].caption, "Save cut short");
    EXPECT_TRUE(m_startupSaid[0].message.Contains("'" + m_file->Path() + "'"))
        << m_startupSaid[0].message;
    EXPECT_TRUE(m_startupSaid[0].message.Contains("Its previous content has been brought back."));
    const wxString found =
        twtest::QuotedPathAfter(m_startupSaid[0].message, "The file as it was found is kept in ");
    EXPECT_TRUE(found.EndsWith("/file.txt.found-after-cut-short-save")) << m_startupSaid[0].message;
    EXPECT_NE(twtest::ReadBytes(found), m_old) << "not the torn file";
    EXPECT_EQ(m_startupSaid[0].parent, wxGetApp().m_frame) << "said over the main window";
    // Mended before it was read: the settings are the old ones.
    EXPECT_EQ(wxConfigBase::Get()->Read("/TwEditor/KeyMacros/m1"), "precious");
    EXPECT_TRUE(twtest::ReadBytes(m_file->Path()) == m_old);
}

TEST_F(SaveCutShortAndEditedSince, TheNextStartAsksBeforeItTakesTheEditAway)
{
    ASSERT_EQ(m_startupSaid.size(), 2u);
    // Asked at once, before anything is read and before there is a window.
    EXPECT_EQ(m_startupSaid[0].caption, "Save cut short");
    EXPECT_TRUE(m_startupSaid[0].message.Contains("has been changed since"))
        << m_startupSaid[0].message;
    EXPECT_TRUE(m_startupSaid[0].style & wxYES_NO);
    EXPECT_EQ(m_startupSaid[0].parent, nullptr);
    // Not a yes: the edit stays, and the previous content is kept aside.
    EXPECT_TRUE(twtest::ReadBytes(m_file->Path()) == m_edited);
    EXPECT_EQ(wxConfigBase::Get()->Read("/Edited/since"), "yes");
    const wxString before =
        twtest::QuotedPathAfter(m_startupSaid[1].message, "Its previous content is kept in ");
    EXPECT_TRUE(before.EndsWith("/file.txt.before-cut-short-save")) << m_startupSaid[1].message;
    EXPECT_TRUE(twtest::ReadBytes(before) == m_old);
}
