// Replacing a file's content, as saving and exporting do: all or nothing,
// permissions and links kept, in place where the folder takes no new file.
#include "editor/file_replacer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The whole file at once.
bool WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    FileReplacer file(wxString::FromUTF8(path));
    return file.Open() && file.Write(bytes) && file.Commit();
}

size_t EntriesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

} // namespace

TEST(FileReplacer, ReplacesContentAndKeepsPermissionBits)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("script.rb", "old content\n");
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);

    FileReplacer file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Write(" content"));
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(twtest::ReadBytes(path), "new content");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file left behind";
}

TEST(FileReplacer, NewFileFollowsTheUmask)
{
    twtest::TempDir dir;
    const mode_t previous = umask(027);
    FileReplacer file(dir.File("new.txt"));
    const bool written = file.Open() && file.Write("x") && file.Commit();
    umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(dir.File("new.txt")), 0640u);
}

TEST(FileReplacer, UncommittedWorkLeavesTheOriginal)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("keep.txt", "original");
    {
        FileReplacer file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half written"));
    }
    EXPECT_EQ(twtest::ReadBytes(path), "original");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(FileReplacer, WritesThroughASymbolicLink)
{
    twtest::TempDir dir;
    const wxString target = dir.Write("target.txt", "old");
    const wxString link = dir.File("link.txt");
    ASSERT_EQ(symlink(target.fn_str(), link.fn_str()), 0);

    FileReplacer file(link);
    ASSERT_TRUE(file.Open() && file.Write("new") && file.Commit());

    struct stat info;
    ASSERT_EQ(lstat(link.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(twtest::ReadBytes(target), "new");
}

TEST(FileReplacer, RefusesWhatCannotBeWritten)
{
    twtest::TempDir dir;
    const wxString notAFolder = dir.Write("plain.txt", "x");
    FileReplacer inFile(notAFolder + "/inside.txt");
    EXPECT_FALSE(inFile.Open());
    EXPECT_NE(inFile.GetError(), 0);

    FileReplacer folder(dir.Path());
    EXPECT_FALSE(folder.Open());
}

TEST(FileReplacer, RefusesAReadOnlyFile)
{
    twtest::TempDir dir;
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser";
    const wxString readOnly = dir.Write("readonly.txt", "keep");
    ASSERT_EQ(chmod(readOnly.fn_str(), 0444), 0);
    FileReplacer locked(readOnly);
    EXPECT_FALSE(locked.Open());
    EXPECT_EQ(twtest::ReadBytes(readOnly), "keep");
}

namespace {

// Runs body in a child process (as the unprivileged user "nobody" when we are
// root, so that folder permissions apply) and returns its exit status.
int RunInChild(const std::function<int()>& body, bool dropPrivileges)
{
    const pid_t child = fork();
    if (child == 0) {
        if (dropPrivileges && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST(FileReplacer, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    twtest::TempDir dir;
    const wxString folder = dir.File("locked");
    ASSERT_EQ(mkdir(folder.fn_str(), 0777), 0);
    const wxString path = folder + "/doc.txt";
    {
        FILE* file = fopen(path.fn_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs("a much longer original text\n", file);
        fclose(file);
    }
    ASSERT_EQ(chmod(path.fn_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.fn_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.Path().fn_str(), 0755), 0);

    const int status = RunInChild(
        [&] {
            {
                // A write given up half-way (a cancelled export) leaves the file as it was.
                FileReplacer abandoned(path);
                if (!abandoned.Open() || !abandoned.Write("half"))
                    return 1;
            }
            if (twtest::ReadBytes(path) != "a much longer original text\n")
                return 3;
            FileReplacer replacer(path);
            if (!replacer.Open())
                return 1;
            if (!replacer.Write("new\n") || !replacer.Commit())
                return 2;
            return 0;
        },
        true);
    chmod(folder.fn_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 99) << "could not drop privileges";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not opened, 2: not written, 3: changed when given up";
    EXPECT_EQ(twtest::ReadBytes(path), "new\n");
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666u) << "permission bits kept";
}

TEST(FileReplacer, ATerminateSignalDuringASaveRemovesTheTemporaryFile)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("doc.txt", "original\n");
    const int status = RunInChild(
        [&] {
            FileReplacer replacer(path);
            if (!replacer.Open() || !replacer.Write("half"))
                return 1;
            raise(SIGTERM);
            return 2;
        },
        false);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(twtest::ReadBytes(path), "original\n");
    wxArrayString left;
    wxDir::GetAllFiles(dir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u) << "only the document stays";
}

// Whole files written at once, as exports are: nothing half written is left
// when the folder refuses the file or the disk fills up.
TEST(FileReplacerWholeFile, FailuresLeaveTheTargetAndNoTemporaryFile)
{
    twtest::TempDir dir;
    EXPECT_FALSE(WriteFileReplacing(Utf8(dir.File(wxT("missing/out.rtf"))), "x"));
    EXPECT_FALSE(WriteFileReplacing(std::string(), "x"));
    // A folder in the target's place cannot be replaced by a file.
    wxMkdir(dir.File(wxT("taken")));
    EXPECT_FALSE(WriteFileReplacing(Utf8(dir.File(wxT("taken"))), "x"));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("taken"))));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(FileReplacerWholeFile, AFullDiskLeavesTheOldFile)
{
    twtest::TempDir dir;
    const wxString folder = dir.File(wxT("small"));
    twtest::SmallMount mount(folder, "size=64k");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const std::string target = Utf8(folder + wxT("/out.pdf"));
    ASSERT_TRUE(WriteFileReplacing(target, "old"));
    EXPECT_FALSE(WriteFileReplacing(target, std::string(1 << 20, 'x')));
    EXPECT_EQ(twtest::ReadBytes(folder + wxT("/out.pdf")), "old");
    EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(FileReplacerWholeFile, AReadOnlyFolderRefusesTheFile)
{
    twtest::TempDir dir;
    const wxString folder = dir.File(wxT("readonly"));
    twtest::SmallMount mount(folder, "ro,size=64k");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a read-only file system here";
    EXPECT_FALSE(WriteFileReplacing(Utf8(folder + wxT("/out.xml")), "x"));
    EXPECT_EQ(EntriesIn(folder), 0u);
}
