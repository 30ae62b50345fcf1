// A save whose write in place was killed half-way, met by the next start:
// the file is whole again before anything reads it, and the user is told.
#include "program_process.h"
#include "started_program.h"

#include <sys/stat.h>

#include <optional>

namespace {

std::string Configuration(const char* macro, int groups)
{
    std::string text = "[TwEditor/KeyMacros]\nm1=" + std::string(macro) + "\n";
    for (int group = 0; group < groups; ++group)
        text += "[Kept/Group" + std::to_string(group) + "]\nentry=" + std::string(60, 'v') + "\n";
    return text;
}

// The permission bits of a file.
mode_t ModeOf(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The usual mask, so that a copy made by the mask's leave shows it.
class UsualMask
{
public:
    UsualMask() : m_was(umask(022)) {}
    ~UsualMask() { umask(m_was); }
    UsualMask(const UsualMask&) = delete;
    UsualMask& operator=(const UsualMask&) = delete;

private:
    mode_t m_was;
};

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

    const UsualMask m_mask;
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
    EXPECT_EQ(ModeOf(found), 0666u) << "not the file's own permission bits";
    EXPECT_EQ(m_startupSaid[0].parent, wxGetApp().m_frame) << "said over the main window";
    // Mended before it was read: the settings are the old ones.
    EXPECT_EQ(wxConfigBase::Get()->Read("/TwEditor/KeyMacros/m1"), "precious");
    EXPECT_TRUE(twtest::ReadBytes(m_file->Path()) == m_old);
}

TEST_F(SaveCutShortAndEditedSince, TheNextStartAsksBeforeItTakesTheEditAway)
{
    ASSERT_EQ(m_startupSaid.size(), 2u);
    // Asked over the main window.
    EXPECT_EQ(m_startupSaid[0].caption, "Save cut short");
    EXPECT_TRUE(m_startupSaid[0].message.Contains("has been changed since"))
        << m_startupSaid[0].message;
    EXPECT_TRUE(m_startupSaid[0].style & wxYES_NO);
    EXPECT_EQ(m_startupSaid[0].parent, wxGetApp().m_frame);
    // Not a yes: the edit stays, and the previous content is kept aside.
    EXPECT_TRUE(twtest::ReadBytes(m_file->Path()) == m_edited);
    EXPECT_EQ(wxConfigBase::Get()->Read("/Edited/since"), "yes");
    const wxString before =
        twtest::QuotedPathAfter(m_startupSaid[1].message, "Its previous content is kept in ");
    EXPECT_TRUE(before.EndsWith("/file.txt.before-cut-short-save")) << m_startupSaid[1].message;
    EXPECT_TRUE(twtest::ReadBytes(before) == m_old);
    EXPECT_EQ(ModeOf(before), 0666u) << "not the file's own permission bits";
}

// The real program asks its question over its main window, as the window's
// own, and a key that is not Yes leaves the file as the user has it.
TEST(SaveCutShortQuestion, IsTheMainWindowsAndItsKeysKeepTheFile)
{
    const struct
    {
        const char* name;
        const char* keys;
    } answers[] = {
        {"Escape", "key Escape"},
        // No is the default: Enter, pressed at once, answers it.
        {"Enter", "key Return"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        twtest::TempDir dir;
        const std::string old = Configuration("precious", 4000);
        const twtest::InPlaceOnlyFile file(dir, old);
        ASSERT_TRUE(file.WriteAndKillPartWay(Configuration("changed", 5000), 0.5));
        const std::string edited = twtest::ReadBytes(file.Path()) + "# edited since\n";
        dir.Write("takes-no-file/file.txt", edited);
        // A configuration of its own that is there: none would be asked about first.
        dir.Write("tarnwick.ini", "");

        twtest::Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", file.Path().utf8_string()},
                                {"XDG_CACHE_HOME=" + file.CacheFolder().utf8_string()});
        const std::string main = program.FindWindow();
        ASSERT_FALSE(main.empty()) << "no main window appeared";
        const std::string question = "xdotool search --all --onlyvisible --pid " +
                                     std::to_string(program.Pid()) + " --name '^Save cut short$'";
        std::string box;
        ASSERT_TRUE(twtest::PumpUntil([&] {
            box = twtest::Shell(question);
            box = box.substr(0, box.find('\n'));
            return !box.empty() || program.Exited();
        })) << "nothing was asked";
        ASSERT_FALSE(box.empty());
        // The window manager is told whose it is.
        const std::string owner = twtest::Shell("xprop -id " + box + " WM_TRANSIENT_FOR");
        EXPECT_NE(owner.find("window id # "), std::string::npos) << owner;
        if (owner.find("window id # ") != std::string::npos) {
            EXPECT_EQ(std::stoul(owner.substr(owner.find("# ") + 2), nullptr, 16), std::stoul(main))
                << owner;
        }

        twtest::Keys(box, answer.keys);
        // Said next: where the previous content is kept.
        std::string said;
        EXPECT_TRUE(twtest::PumpUntil([&] {
            std::string now = twtest::Shell(question);
            now = now.substr(0, now.find('\n'));
            said = now != box ? now : std::string();
            return !said.empty() || program.Exited();
        })) << "the question stayed";
        EXPECT_TRUE(twtest::ReadBytes(file.Path()) == edited) << "the edit was taken away";
        EXPECT_TRUE(twtest::ReadBytes(file.Path() + ".before-cut-short-save") == old);
        ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
        EXPECT_TRUE(twtest::PumpUntil([&] { return program.Exited(); }));
    }
}
