// Replacing a file with an export's bytes: nothing half-written is left when
// the folder refuses the file or the disk fills up.
#include "dialogs/export_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// The result owns its bytes; the buffer from utf8_str may be a temporary that ends with the
// statement.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// A small file system mounted on a folder for one test, when this process may
// mount one.
class SmallMount
{
public:
    SmallMount(const wxString& folder, const std::string& options) : m_folder(Utf8(folder))
    {
        // The folder has to exist before something can be mounted on it.
        wxMkdir(folder);
        m_mounted =
            std::system(("mount -t tmpfs -o " + options + " tmpfs '" + m_folder + "' 2>/dev/null")
                            .c_str()) == 0;
    }
    // Unmounts only what the constructor mounted; after a failed mount there is nothing to undo.
    ~SmallMount()
    {
        if (m_mounted)
            std::system(("umount '" + m_folder + "'").c_str());
    }
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Hidden files are counted as well, since a leftover temporary file could have a name with a
// leading dot. Folders are not counted, as wxDIR_DIRS is not among the flags.
size_t EntriesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

} // namespace

TEST(ExportFile, ReplacesTheTargetAndKeepsItsPermissions)
{
    twtest::TempDir dir;
    const wxString target = dir.Write(wxT("out.html"), "old");
    // Under the common umask of 022 a new file would get 0644, so 0640 shows whether the mode was
    // carried over.
    ASSERT_EQ(::chmod(Utf8(target).c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileReplacing(Utf8(target), "new bytes"));
    EXPECT_EQ(twtest::ReadBytes(target), "new bytes");
    struct stat info;
    ASSERT_EQ(::stat(Utf8(target).c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST(ExportFile, FailuresLeaveTheTargetAndNoTemporaryFile)
{
    twtest::TempDir dir;
    EXPECT_FALSE(WriteFileReplacing(Utf8(dir.File(wxT("missing/out.rtf"))), "x"));
    EXPECT_FALSE(WriteFileReplacing(std::string(), "x"));
    // A folder in the target's place cannot be replaced by a file.
    wxMkdir(dir.File(wxT("taken")));
    EXPECT_FALSE(WriteFileReplacing(Utf8(dir.File(wxT("taken"))), "x"));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("taken"))));
    // The folder "taken" is no file, so the count is 0 unless a failed write left something
    // behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(ExportFile, AFullDiskLeavesTheOldFile)
{
    twtest::TempDir dir;
    const wxString folder = dir.File(wxT("small"));
    // Declared after dir and therefore destroyed before it: the file system is unmounted while the
    // folder still exists.
    SmallMount mount(folder, "size=64k");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const std::string target = Utf8(folder + wxT("/out.pdf"));
    ASSERT_TRUE(WriteFileReplacing(target, "old"));
    // 1 << 20 is 1,048,576 bytes, sixteen times the 65,536 the mount can hold, so the write has to
    // fail partway.
    EXPECT_FALSE(WriteFileReplacing(target, std::string(1 << 20, 'x')));
    EXPECT_EQ(twtest::ReadBytes(folder + wxT("/out.pdf")), "old");
    EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(ExportFile, AReadOnlyFolderRefusesTheFile)
{
    twtest::TempDir dir;
    const wxString folder = dir.File(wxT("readonly"));
    // A read-only mount refuses writes even to root, whom the permission bits of a folder would
    // not stop.
    SmallMount mount(folder, "ro,size=64k");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a read-only file system here";
    EXPECT_FALSE(WriteFileReplacing(Utf8(folder + wxT("/out.xml")), "x"));
    EXPECT_EQ(EntriesIn(folder), 0u);
}
