// Replacing a file's content: all or nothing, permissions and links kept.
#include "editor/file_replacer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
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
