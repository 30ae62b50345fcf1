// The configuration file is never damaged: links are written through, and a
// read-only file or one that is not a configuration file is never rewritten.
#include "app/config_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Opens the file, changes a setting, asks for it to be written (as the
// stores do) and lets the configuration go, which writes it too.
ConfigFileProblem OpenChangeAndClose(const wxString& path, wxString* written = nullptr)
{
    OpenedConfigFile opened = OpenConfigFile(path, false);
    opened.config->Write("/TwEditor/Frame/FrameSize", "1,2,300,400");
    opened.config->Flush();
    // The path the configuration settled on, which can differ from the one asked for, as with a
    // link.
    if (written)
        *written = opened.path;
    const ConfigFileProblem problem = opened.problem;
    // Letting go here, before returning, means the callers read the file after its last write.
    opened.config.reset();
    return problem;
}

} // namespace

TEST(ConfigFile, FilesThatAreNotConfigurationsAreNeverWritten)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a Ruby script", "# a script\ndef run\n  puts 1\nend\n"},
        {"garbage with carriage returns", std::string("\x01\x02[x\r\n=\r\x7f\xff junk\n", 17)},
        {"a group header with text behind it", "[Group] trailing\nkey=1\n"},
    };
    for (const auto& c : cases) {
        // A folder for each row, so that no file left by an earlier one plays a part.
        twtest::TempDir dir;
        const wxString path = dir.Write("script.rb", c.bytes);
        EXPECT_EQ(OpenChangeAndClose(path), ConfigFileProblem::NotAConfigFile) << c.name;
        EXPECT_EQ(twtest::ReadBytes(path), c.bytes) << c.name;
    }
}

TEST(ConfigFile, AGoodFileIsReadAndWritten)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("tw.ini", "; settings\n[TwEditor/Misc]\nA=1\n");
    EXPECT_EQ(OpenChangeAndClose(path), ConfigFileProblem::None);
    const std::string after = twtest::ReadBytes(path);
    // The old entry must still be there beside the new one: the file is added to, not replaced.
    EXPECT_NE(after.find("A=1"), std::string::npos);
    EXPECT_NE(after.find("FrameSize=1,2,300,400"), std::string::npos);
}

TEST(ConfigFile, ALinkIsWrittenThroughAndStaysALink)
{
    twtest::TempDir dir;
    const wxString target = dir.Write("real.ini", "[TwEditor/Misc]\nA=1\n");
    const wxString link = dir.File("link.ini");
    ASSERT_EQ(::symlink(target.fn_str(), link.fn_str()), 0);

    wxString written;
    EXPECT_EQ(OpenChangeAndClose(link, &written), ConfigFileProblem::None);
    // The path reported is the link's target, so a write goes to the real file and does not put a
    // plain file in the link's place.
    EXPECT_EQ(written, target);
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report the target, a regular file.
    ASSERT_EQ(::lstat(link.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_NE(twtest::ReadBytes(target).find("FrameSize=1,2,300,400"), std::string::npos);
}

TEST(ConfigFile, AReadOnlyFileIsLeftAlone)
{
    twtest::TempDir dir;
    const std::string bytes = "[TwEditor/Misc]\nA=1\n";
    const wxString path = dir.Write("ro.ini", bytes);
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
    EXPECT_EQ(OpenChangeAndClose(path), ConfigFileProblem::ReadOnly);
    EXPECT_EQ(twtest::ReadBytes(path), bytes);
    struct stat info;
    ASSERT_EQ(::stat(path.fn_str(), &info), 0);
    // The mode is compared too, as lifting the protection to get a write through would also be a
    // change to the file.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_FALSE(ConfigProblemMessage(ConfigFileProblem::ReadOnly, path).empty());
}

// A file the user cannot read is told at start-up and never written: its
// settings would be lost under ours.
TEST(ConfigFile, AnUnreadableFileIsToldAtStartUpAndNeverWritten)
{
    twtest::TempDir dir;
    const std::string bytes = "[TwEditor/KeyMacros]\nm1=precious\n";
    const wxString path = dir.Write("own.ini", bytes);
    // Mode 0200 lets the owner write but not read. A write could succeed here and wipe out m1,
    // which is what the test guards against.
    ASSERT_EQ(::chmod(path.fn_str(), 0200), 0);
    // The other user has to pass through the folder to reach the file.
    ASSERT_EQ(::chmod(dir.Path().fn_str(), 0755), 0);
    // As its owner, "nobody", where we are the superuser, who could read it.
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(path.fn_str(), nobody, nobody), 0);
    }
    // The superuser cannot take back the change of user made below, so a child makes it and the
    // test process keeps its rights.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user has changed, the right to change the group is gone.
        if (geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            _exit(99);
        // The child has no way to report to the test framework, so each failed check ends it with
        // its own exit code, which the parent reads below.
        OpenedConfigFile opened = OpenConfigFile(path, false);
        if (opened.problem != ConfigFileProblem::Unreadable)
            _exit(1);
        const wxString message = ConfigProblemMessage(opened.problem, opened.path);
        if (!message.Contains("'" + path + "' cannot be read: Permission denied."))
            _exit(2);
        opened.config->Write("/TwEditor/KeyMacros/m2", "new");
        opened.config->Flush();
        // _exit runs no destructors, so the write that closing might cause has to be provoked
        // here.
        opened.config.reset();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not told as unreadable, 2: the message, 99: no user";
    // Makes the file readable again for the comparison with the original bytes.
    ASSERT_EQ(::chmod(path.fn_str(), 0600), 0);
    EXPECT_EQ(twtest::ReadBytes(path), bytes);
}

TEST(ConfigFile, ARelativeNameBecomesAbsolute)
{
    twtest::TempDir dir;
    // The working folder belongs to the whole process, so it is put back before the results are
    // checked.
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    const wxString resolved = ResolveConfigPath("new.ini");
    ASSERT_TRUE(wxSetWorkingDirectory(cwd));
    // Both sides go through ResolveConfigPath, so whatever it does to the temporary folder's own
    // path happens to both.
    EXPECT_EQ(resolved, ResolveConfigPath(dir.File("new.ini")));
    EXPECT_TRUE(resolved.StartsWith("/"));
}
