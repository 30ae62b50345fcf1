// Replacing a file's content, as saving and exporting do: all or nothing,
// permissions and links kept, in place where the folder takes no new file.
#include "files/file_replacer.h"
#include "files/in_place_journal.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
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
    EXPECT_EQ(inFile.GetProblem(), wxSysErrorMsgStr(ENOTDIR));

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

// Whether a temporary file of the replacer's is in the folder.
bool HasTemporary(const wxString& folder)
{
    wxDir entries(folder);
    wxString name;
    for (bool more = entries.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = entries.GetNext(&name))
        if (name.Contains(".tarnwick-"))
            return true;
    return false;
}

// The files the in-place writes of a child left in its cache folder.
size_t JournalFilesIn(const twtest::InPlaceOnlyFile& file)
{
    const twtest::ScopedEnvironment cache("XDG_CACHE_HOME", file.CacheFolder());
    const wxString folder = wxString::FromUTF8(InPlaceJournal::Folder());
    return wxDirExists(folder) ? EntriesIn(folder) : 0;
}

// Lines enough for several pieces of a write in place.
std::string Lines(const char* word, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += word + std::to_string(i) + "\n";
    return text;
}

} // namespace

TEST(FileReplacer, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    twtest::TempDir dir;
    const twtest::InPlaceOnlyFile file(dir, "a much longer original text\n");
    const wxString path = file.Path();
    const int status = file.RunInChild([&] {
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
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 99) << "could not drop privileges";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not opened, 2: not written, 3: changed when given up";
    EXPECT_EQ(twtest::ReadBytes(path), "new\n");
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666u) << "permission bits kept";
    EXPECT_EQ(JournalFilesIn(file), 0u) << "the copy of the old text is gone";
}

// A write in place killed at any moment leaves the old bytes or the new, or
// the next start finds the file torn, says so and brings the old bytes back.
// A start while the write still runs leaves it alone.
TEST(FileReplacerInPlace, AWriteKilledPartWayIsMendedAtTheNextStart)
{
    const std::string old = Lines("old line ", 30000);
    const struct
    {
        const char* name;
        std::string written;
        double stopAt;
        bool told;
        const std::string* after; // what the file holds after the next start
    } cases[] = {
        {"half the new text written over the old", Lines("new ", 20000), 0.5, true, &old},
        {"all of a longer text written, the record not yet gone", Lines("new text ", 40000), 1.0,
         false, nullptr},
        {"all of a shorter text written, the old end not yet cut off", Lines("new ", 20000), 1.0,
         true, &old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        const twtest::InPlaceOnlyFile file(dir, old);
        const std::string& after = c.after ? *c.after : c.written;
        bool tornWhileStopped = false;
        std::string asFound;
        std::vector<wxString> toldWhileRunning;
        ASSERT_TRUE(file.WriteAndKillPartWay(c.written, c.stopAt, [&] {
            asFound = twtest::ReadBytes(file.Path());
            tornWhileStopped = asFound != old && asFound != c.written;
            const twtest::ScopedEnvironment cache("XDG_CACHE_HOME", file.CacheFolder());
            toldWhileRunning = twtest::RepairAsAStartDoes();
        })) << "the write did not stop where the hook stops it";
        EXPECT_EQ(tornWhileStopped, c.told) << "the file as the kill found it";
        EXPECT_TRUE(toldWhileRunning.empty()) << "a running write was taken for a dead one";

        const twtest::ScopedEnvironment cache("XDG_CACHE_HOME", file.CacheFolder());
        // What the write left is no change of anyone else's: nothing is asked.
        const std::vector<wxString> told = twtest::RepairAsAStartDoes([](auto& asked) {
            ADD_FAILURE() << "asked: " << asked;
            return false;
        });
        if (c.told) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].Contains("'" + file.Path() + "'")) << told[0];
            EXPECT_TRUE(told[0].Contains("Its previous content has been brought back.")) << told[0];
            // The file as the repair found it is kept, under a name that says so.
            const wxString kept =
                twtest::QuotedPathAfter(told[0], "The file as it was found is kept in ");
            EXPECT_TRUE(kept.EndsWith("/file.txt.found-after-cut-short-save")) << told[0];
            EXPECT_TRUE(twtest::ReadBytes(kept) == asFound) << "not the file as found";
        } else {
            EXPECT_TRUE(told.empty());
        }
        EXPECT_TRUE(twtest::ReadBytes(file.Path()) == after) << "neither whole old nor whole new";
        EXPECT_EQ(JournalFilesIn(file), 0u);
        EXPECT_TRUE(twtest::RepairAsAStartDoes().empty()) << "told once";
    }
}

// A file changed after its write in place was cut short holds what someone
// else put there: the repair asks before it puts the old bytes back, and
// whatever it does not put in the file it keeps aside.
TEST(FileReplacerInPlace, AFileChangedAfterACutShortWriteIsOverwrittenOnlyIfTheUserSaysSo)
{
    const std::string old = Lines("old line ", 30000);
    const std::string fresh = Lines("new ", 20000);
    const struct
    {
        const char* name;
        std::function<void(std::string&)> edit;
        bool answer;
    } cases[] = {
        {"a line added at the end, and no", [](std::string& text) { text += "added\n"; }, false},
        {"a character changed where the old text still was, and no",
         [&](std::string& text) { text[text.size() - 3] = 'X'; }, false},
        {"a character changed where the new text had come, and no",
         [](std::string& text) { text[5] = 'X'; }, false},
        {"a line added at the end, and yes", [](std::string& text) { text += "added\n"; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        const twtest::InPlaceOnlyFile file(dir, old);
        ASSERT_TRUE(file.WriteAndKillPartWay(fresh, 0.5));
        std::string edited = twtest::ReadBytes(file.Path());
        c.edit(edited);
        dir.Write("takes-no-file/file.txt", edited);

        const twtest::ScopedEnvironment cache("XDG_CACHE_HOME", file.CacheFolder());
        std::vector<wxString> questions;
        const std::vector<wxString> told =
            twtest::RepairAsAStartDoes([&](const wxString& question) {
                questions.push_back(question);
                return c.answer;
            });
        ASSERT_EQ(questions.size(), 1u) << "asked once";
        EXPECT_TRUE(questions[0].Contains("'" + file.Path() + "'")) << questions[0];
        EXPECT_TRUE(questions[0].Contains("has been changed since")) << questions[0];
        ASSERT_EQ(told.size(), 1u);
        if (c.answer) {
            EXPECT_TRUE(twtest::ReadBytes(file.Path()) == old) << "the old text is not back";
            const wxString kept =
                twtest::QuotedPathAfter(told[0], "The file as it was found is kept in ");
            EXPECT_TRUE(twtest::ReadBytes(kept) == edited) << told[0];
        } else {
            EXPECT_TRUE(twtest::ReadBytes(file.Path()) == edited) << "the change was lost";
            const wxString kept =
                twtest::QuotedPathAfter(told[0], "Its previous content is kept in ");
            EXPECT_TRUE(kept.EndsWith("/file.txt.before-cut-short-save")) << told[0];
            EXPECT_TRUE(twtest::ReadBytes(kept) == old) << told[0];
        }
        EXPECT_EQ(JournalFilesIn(file), 0u);
        EXPECT_TRUE(twtest::RepairAsAStartDoes().empty()) << "told once";
    }

    // With nobody to ask, the file stays as it is.
    twtest::TempDir dir;
    const twtest::InPlaceOnlyFile file(dir, old);
    ASSERT_TRUE(file.WriteAndKillPartWay(fresh, 0.5));
    dir.Write("takes-no-file/file.txt", "changed\n");
    const twtest::ScopedEnvironment cache("XDG_CACHE_HOME", file.CacheFolder());
    const std::vector<wxString> told = twtest::RepairAsAStartDoes();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(twtest::ReadBytes(file.Path()), "changed\n");
    EXPECT_TRUE(twtest::ReadBytes(
                    twtest::QuotedPathAfter(told[0], "Its previous content is kept in ")) == old);
}

// Where no copy of the old bytes can be kept, the write is refused before it
// begins, saying why, and the file stays as it was.
TEST(FileReplacerInPlace, NoCopyNoWrite)
{
    twtest::TempDir dir;
    const twtest::InPlaceOnlyFile file(dir, "keep\n");
    const wxString nowhere = dir.Write("not-a-folder", "x") + "/cache";
    const int status = file.RunInChild([&] {
        setenv("XDG_CACHE_HOME", nowhere.utf8_str(), 1);
        FileReplacer replacer(file.Path());
        if (replacer.Open())
            return 1;
        const wxString problem = replacer.GetProblem();
        return problem.Contains("It can only be written in place") &&
                       problem.Contains("no copy of it can be kept in '" + nowhere) &&
                       problem.Contains("Not a directory")
                   ? 0
                   : 2;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: the reason is not told";
    EXPECT_EQ(twtest::ReadBytes(file.Path()), "keep\n");
}

// Only a regular file, or a link to one, is ever replaced; what else stands
// at the path is named, and stays what it is.
TEST(FileReplacer, ReplacesOnlyARegularFile)
{
    const struct
    {
        const char* name;
        std::function<bool(const std::string& path)> make;
        mode_t type;
        const char* problem;
    } cases[] = {
        {"a named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO,
         "It is a named pipe (FIFO), not a file."},
        {"a device",
         [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         S_IFCHR, "It is a device, not a file."},
        {"a socket",
         [](const std::string& p) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (p.size() >= sizeof address.sun_path)
                 return false;
             std::strcpy(address.sun_path, p.c_str());
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             if (fd >= 0)
                 close(fd);
             return bound;
         },
         S_IFSOCK, "It is a socket, not a file."},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }, S_IFDIR,
         "It is a folder, not a file."},
        {"a link to a named pipe",
         [](const std::string& p) {
             return mkfifo((p + ".fifo").c_str(), 0644) == 0 &&
                    symlink((p + ".fifo").c_str(), p.c_str()) == 0;
         },
         S_IFLNK, "It is a named pipe (FIFO), not a file."},
        {"a link to nothing",
         [](const std::string& p) { return symlink("missing.txt", p.c_str()) == 0; }, S_IFLNK,
         "It is a link to a file that does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        const wxString path = dir.File("target");
        if (!c.make(Utf8(path))) {
            EXPECT_NE(c.type, S_IFIFO) << "cannot make the fixture";
            continue; // a device needs privileges this process lacks
        }
        FileReplacer file(path);
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.GetProblem(), c.problem);
        EXPECT_EQ(WriteTargetProblem(path), c.problem);
        struct stat info;
        ASSERT_EQ(lstat(path.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type) << "replaced";
        EXPECT_FALSE(HasTemporary(dir.Path()));
    }

    // Put there while the new content was being written: looked at again.
    twtest::TempDir dir;
    const wxString path = dir.Write("export.html", "old");
    FileReplacer file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("<html>"));
    ASSERT_EQ(unlink(path.fn_str()), 0);
    ASSERT_EQ(mkfifo(path.fn_str(), 0644), 0);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.GetProblem(), "It is a named pipe (FIFO), not a file.");
    struct stat info;
    ASSERT_EQ(lstat(path.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(HasTemporary(dir.Path()));

    // A file in a folder that is not there.
    const wxString missing = dir.File("gone/deeper/cfg.ini");
    FileReplacer nowhere(missing);
    EXPECT_FALSE(nowhere.Open());
    EXPECT_EQ(nowhere.GetProblem(), "Its folder '" + dir.File("gone/deeper") + "' does not exist.");
}

// A program that ends at once takes no hidden file along, and leaves each
// file it was writing as it was.
TEST(FileReplacer, OpenTemporariesAreRemovedForAProgramThatEndsAtOnce)
{
    twtest::TempDir dir;
    const wxString first = dir.Write("first.txt", "first\n");
    const wxString second = dir.Write("second.txt", "second\n");
    FileReplacer one(first);
    FileReplacer two(second);
    ASSERT_TRUE(one.Open() && one.Write("half"));
    ASSERT_TRUE(two.Open() && two.Write("half"));
    ASSERT_TRUE(HasTemporary(dir.Path()));
    FileReplacer::RemoveOpenTemporaries();
    EXPECT_FALSE(HasTemporary(dir.Path()));
    EXPECT_EQ(twtest::ReadBytes(first), "first\n");
    EXPECT_EQ(twtest::ReadBytes(second), "second\n");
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
