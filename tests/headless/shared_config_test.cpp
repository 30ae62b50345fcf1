// Two editors on one configuration file: each writes only what it changed,
// into the file as it is on disk then, so neither undoes the other's changes;
// and the file stays whole when a writer dies part way.
#include "app/command_line.h"
#include "app/config_file.h"
#include "app/shared_file_config.h"
#include "editor/tw_options.h"
#include "support/config_file_checks.h"
#include "support/test_support.h"
#include "ui/recent_files.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/mstream.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

using twtest::ContentsOf;
using twtest::kStartingFile;
using twtest::Reports;
using twtest::Tells;
using twtest::TypeAt;
using twtest::Value;

TEST(SharedConfigFile, TwoEditorsKeepEachOthersChangesAndTheLaterWriterWinsAnEntry)
{
    for (const bool aWritesFirst : {true, false}) {
        SCOPED_TRACE(aWritesFirst ? "A writes first" : "B writes first");
        twtest::TempDir dir;
        const wxString path = dir.Write("tarnwick.ini", kStartingFile);
        OpenedConfigFile a = OpenConfigFile(path, false);
        OpenedConfigFile b = OpenConfigFile(path, false);
        ASSERT_EQ(a.problem, ConfigFileProblem::None);

        // A makes a macro, removes an entry and a group, changes two entries.
        a.config->Write("/TwEditor/KeyMacros/Untitled", "hello{ENTER}");
        a.config->DeleteEntry("/Misc/drop", false);
        a.config->DeleteGroup("/Gone");
        a.config->Write("/Keep/a", "2");
        a.config->Write("/Misc/shared", "A");
        // B opens a file, changes the same entry, and stores a group again as
        // it read it, the way the stores write their tables.
        b.config->Write("/TwEditor/RecentFiles/file1", "/tmp/b.rb");
        b.config->Write("/Misc/shared", "B");
        b.config->DeleteGroup("/Keep");
        b.config->Write("/Keep/a", "1");

        if (aWritesFirst) {
            a.config.reset();
            b.config.reset();
        } else {
            EXPECT_TRUE(b.config->Flush());
            a.config.reset();
            b.config.reset();
        }

        const std::string bytes = twtest::ReadBytes(path);
        const ConfigContents after = ContentsOf(bytes);
        EXPECT_EQ(Value(after, "/TwEditor/KeyMacros/Untitled"), "hello{ENTER}");
        EXPECT_EQ(Value(after, "/TwEditor/RecentFiles/file1"), "/tmp/b.rb");
        EXPECT_EQ(Value(after, "/Misc/drop"), "<none>");
        EXPECT_EQ(after.groups.count("/Gone"), 0u);
        EXPECT_EQ(Value(after, "/Keep/a"), "2");
        EXPECT_EQ(Value(after, "/Misc/shared"), aWritesFirst ? "B" : "A");
        EXPECT_EQ(Value(after, "/Misc/home"), "$HOME/x"); // never expanded on the way
        EXPECT_NE(bytes.find("; kept as the user wrote it"), std::string::npos);
        // The writers' lock is beside the file, and nothing else is made.
        EXPECT_EQ(::access(dir.File("tarnwick.ini.lock").fn_str(), F_OK), 0);
        EXPECT_EQ(twtest::ReadBytes(dir.File("tarnwick.ini.lock")), "");
    }
}

// Neither started with a file: what B fell back to and stores again at its
// exit is no change of B's, so A's change stays.
TEST(SharedConfigFile, TwoEditorsFromNoFileKeepTheSettingOnlyOneChanged)
{
    twtest::TempDir dir;
    const wxString path = dir.File("tarnwick.ini");
    OpenedConfigFile a = OpenConfigFile(path, false);
    OpenedConfigFile b = OpenConfigFile(path, false);
    const wxString key = "/TwEditor/ShellConfig/DebugAutoConsole";
    for (OpenedConfigFile* editor : {&a, &b}) {
        bool autoOpen = true;
        ReadSetting(*editor->config, key, &autoOpen, false);
        EXPECT_FALSE(autoOpen);
        EXPECT_FALSE(editor->config->HasEntry(key)) << "a default is no entry";
    }
    a.config->Write(key, true);
    b.config->Write(key, false);
    b.config->Write("/TwEditor/Misc/DebugInspectSelectedOnly", "True");
    a.config.reset();
    b.config.reset();
    const ConfigContents after = ContentsOf(twtest::ReadBytes(path));
    EXPECT_EQ(Value(after, key), "1");
    EXPECT_EQ(Value(after, "/TwEditor/Misc/DebugInspectSelectedOnly"), "True");
}

TEST(SharedConfigFile, AnEditorThatChangedNothingLeavesTheFileAlone)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("tarnwick.ini", kStartingFile);
    OpenedConfigFile b = OpenConfigFile(path, false);
    b.config->Read("/Keep/a", wxString()); // reading alone is no change
    const std::string other = "[Other]\nwritten=by another editor\n";
    dir.Write("tarnwick.ini", other);
    b.config.reset();
    EXPECT_EQ(twtest::ReadBytes(path), other);
}

// Three editors on one file, each opening a file of its own, end in turn:
// the list holds every editor's file, the last to end first, and the files
// read at start behind them. The names come back exactly as they were.
TEST(SharedConfigFile, EditorsEndingInAnyOrderMergeTheirRecentFiles)
{
    const wxString nonUtf8 = wxString::FromUTF8("bad") + wxUniChar(0x100000 + 0xFF) + "byte.rb";
    const wxString names[][3] = {
        {"ctl\x01\x1f\tchars.rb", "$HOME.rb", "back\\slash\\n.rb"},
        {nonUtf8, "Case.rb", "case.rb"},
    };
    for (const auto& row : names) {
        for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, {2, 0, 1}}) {
            SCOPED_TRACE(row[0].utf8_string() + " ending " + std::to_string(order[0]) +
                         std::to_string(order[1]) + std::to_string(order[2]));
            twtest::TempDir dir;
            const wxString old = dir.Write("old.rb", "");
            const wxString path =
                dir.Write("tarnwick.ini",
                          "[TwEditor/RecentFiles]\nfile1=" + old.utf8_string() + "\n[Keep]\na=1\n");
            struct Editor
            {
                OpenedConfigFile file;
                TwEditorOptions options{3, 5, 7, 242, 126, "untitled.txt", "", "All (*)|*"};
            };
            std::vector<std::unique_ptr<Editor>> editors;
            for (int i = 0; i < 3; ++i) {
                auto editor = std::make_unique<Editor>();
                editor->file = OpenConfigFile(path, false);
                wxFileHistory* history =
                    editor->options.SetFileHistory(new wxFileHistory(9), false);
                editor->options.LoadFileConfig(*editor->file.config);
                ASSERT_EQ(history->GetCount(), 1u);
                history->AddFileToHistory(dir.Write(row[i], ""));
                editors.push_back(std::move(editor));
            }
            for (int i : order) {
                editors[size_t(i)]->options.SaveFileConfig(*editors[size_t(i)]->file.config);
                editors[size_t(i)]->file.config.reset();
            }

            Editor next;
            next.file = OpenConfigFile(path, false);
            wxFileHistory* history = next.options.SetFileHistory(new wxFileHistory(9), false);
            next.options.LoadFileConfig(*next.file.config);
            ASSERT_EQ(history->GetCount(), 4u);
            for (size_t n = 0; n < 3; ++n)
                EXPECT_EQ(history->GetHistoryFile(n), dir.File(row[order[2 - n]])) << n;
            EXPECT_EQ(history->GetHistoryFile(3), old);
            EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Keep/a"), "1");
        }
    }
}

TEST(SharedConfigFile, RecentFilesMergeKeepsTheOrderTheDroppedAndTheLength)
{
    using List = std::vector<wxString>;
    const struct
    {
        const char* rule;
        List mine, read, disk;
        size_t length;
        List merged;
    } cases[] = {
        {"nothing opened: the list on disk stands",
         {"a", "b"},
         {"a", "b"},
         {"x", "a", "b"},
         9,
         {"x", "a", "b"}},
        {"a file opened again comes first",
         {"b", "a", "c"},
         {"a", "b", "c"},
         {"x", "a", "b", "c"},
         9,
         {"b", "x", "a", "c"}},
        {"a file this editor dropped stays out",
         {"n", "a"},
         {"a", "gone"},
         {"x", "a", "gone"},
         9,
         {"n", "x", "a"}},
        {"names differing in case are two files", {"A"}, {}, {"a"}, 9, {"A", "a"}},
        {"cut at the list's length", {"n", "a"}, {"a"}, {"x", "y", "a"}, 3, {"n", "x", "y"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeRecentFiles(c.mine, c.read, c.disk, c.length), c.merged) << c.rule;
}

TEST(SharedConfigFile, AFileRemovedMeanwhileIsWrittenWhole)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("tarnwick.ini", kStartingFile);
    OpenedConfigFile a = OpenConfigFile(path, false);
    a.config->Write("/Misc/shared", "A");
    ASSERT_EQ(::unlink(path.fn_str()), 0);
    a.config.reset();
    const ConfigContents after = ContentsOf(twtest::ReadBytes(path));
    EXPECT_EQ(Value(after, "/Misc/shared"), "A");
    EXPECT_EQ(Value(after, "/Keep/a"), "1");
    EXPECT_EQ(Value(after, "/Gone/x"), "1");
}

// Writers killed at every stage of their writing: the file is always either
// the one before or the one after, never a part, and the lock they held goes
// with them.
TEST(SharedConfigFile, AWriterKilledPartWayLeavesTheFileWhole)
{
    twtest::TempDir dir;
    const std::string before = kStartingFile;
    const wxString path = dir.Write("tarnwick.ini", before);
    // Started, and killed once the given time has passed, wherever its writing
    // has got to (one that has finished by then is only collected); without a
    // time it is left to finish.
    const auto runWriter = [&](std::optional<std::chrono::microseconds> killAfter) {
        dir.Write("tarnwick.ini", before);
        const pid_t writer = fork();
        if (writer == 0) {
            OpenedConfigFile opened = OpenConfigFile(path, false);
            opened.config->Write("/TwEditor/KeyMacros/Big", wxString(wxT('m'), 1000 * 1000));
            opened.config.reset();
            _exit(0);
        }
        EXPECT_GT(writer, 0);
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            ::kill(writer, SIGKILL);
        }
        ::waitpid(writer, nullptr, 0);
        return twtest::ReadBytes(path);
    };

    const auto start = std::chrono::steady_clock::now();
    const std::string whole = runWriter(std::nullopt);
    const auto fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_NE(whole.find("Big="), std::string::npos);

    const int stages = 24;
    for (int stage = 0; stage < stages; ++stage) {
        const std::string bytes = runWriter(fullRun * stage / stages);
        ASSERT_TRUE(bytes == before || bytes == whole)
            << "killed at stage " << stage << ": " << bytes.size() << " bytes";
    }

    // The next writer is not kept waiting by the lock of one that died.
    OpenedConfigFile next = OpenConfigFile(path, false);
    next.config->Write("/Misc/shared", "next");
    EXPECT_TRUE(ConfigFileLock(path).TryTake());
    EXPECT_TRUE(next.config->Flush());
    EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Misc/shared"), "next");
}

namespace {

// A file written chunk by chunk until the disk refuses more.
void FillDisk(const wxString& path)
{
    const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string chunk(512, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
}

} // namespace

// The disk is full: the write says so, naming the file and the system's
// reason, the file stays whole, and the change is written once there is room.
// Where the folder takes no new file either, the file is written in place and
// must not be left half written.
TEST(ConfigWriteFailure, AFullDiskSaysWhyAndKeepsTheChange)
{
    const struct
    {
        const char* name;
        const char* options;
    } cases[] = {
        {"blocks used up", "size=64k"},
        {"blocks and files used up", "size=64k,nr_inodes=3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        twtest::SmallMount disk(dir.File("disk"), c.options);
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a small file system here";
        const wxString path = dir.Write("disk/tarnwick.ini", kStartingFile);
        OpenedConfigFile opened = OpenConfigFile(path, false);
        Reports reports(*opened.config);
        FillDisk(dir.File("disk/filler"));

        // Larger than the file's room on the disk, so that it must grow.
        const wxString macro(wxT('m'), 9000);
        opened.config->Write("/TwEditor/KeyMacros/Big", macro);
        EXPECT_FALSE(opened.config->Flush());
        ASSERT_EQ(reports.said.size(), 1u);
        EXPECT_TRUE(Tells(reports.said[0], path, "No space left on device"));
        EXPECT_TRUE(twtest::ReadBytes(path) == kStartingFile) << "the file is not whole";

        ASSERT_EQ(::unlink(dir.File("disk/filler").fn_str()), 0);
        EXPECT_TRUE(opened.config->Flush());
        EXPECT_EQ(reports.said.size(), 1u);
        const ConfigContents after = ContentsOf(twtest::ReadBytes(path));
        EXPECT_EQ(Value(after, "/TwEditor/KeyMacros/Big"), macro);
        EXPECT_EQ(Value(after, "/Keep/a"), "1");
    }
}

// Two editors write one large configuration while a third holds its lock for
// longer than any writer would wait by the clock: neither writes without the
// lock, and both settings are in the file once it is free.
TEST(ConfigWriteFailure, WritersWaitForTheLockAsLongAsItIsHeld)
{
    twtest::TempDir dir;
    std::string large = kStartingFile;
    for (int group = 0; group < 400; ++group) {
        large += "[Large/Group" + std::to_string(group) + "]\n";
        for (int entry = 0; entry < 100; ++entry)
            large += "entry" + std::to_string(entry) + "=" + std::string(80, 'v') + "\n";
    }
    const wxString path = dir.Write("tarnwick.ini", large);
    // The holder is a process of its own, so that no writer inherits its lock.
    int holding[2], release[2];
    ASSERT_EQ(::pipe(holding), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        ::close(release[1]);
        ConfigFileLock lock(path);
        char said = lock.TryTake() ? 'h' : 'x';
        if (::write(holding[1], &said, 1) != 1 || ::read(release[0], &said, 1) < 0)
            _exit(1);
        _exit(0); // the lock goes with the process
    }
    ASSERT_GT(holder, 0);
    ::close(holding[1]);
    ::close(release[0]);
    char held = 0;
    ASSERT_EQ(::read(holding[0], &held, 1), 1);
    ASSERT_EQ(held, 'h');

    const struct
    {
        const char* key;
        const char* value;
    } writers[] = {
        {"/TwEditor/ShellConfig/DebugAutoConsole", "1"},
        {"/TwEditor/Misc/DebugInspectSelectedOnly", "True"},
    };
    std::vector<pid_t> children;
    std::vector<int> news;
    for (const auto& writer : writers) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(fds[0]);
            ::close(release[1]);
            const int out = fds[1];
            OpenedConfigFile opened = OpenConfigFile(path, false);
            opened.config->Write(writer.key, writer.value);
            // Tells the test once it has waited longer than a writer that
            // went by the clock would have.
            opened.config->SetLockWait([out](const wxString&,
                                             const std::function<bool()>& tryLock) {
                const auto start = std::chrono::steady_clock::now();
                bool told = false;
                while (!tryLock()) {
                    if (!told && std::chrono::steady_clock::now() - start > std::chrono::seconds(6))
                        told = ::write(out, "w", 1) == 1;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return true;
            });
            const bool written = opened.config->Flush();
            _exit(written ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        ::close(fds[1]);
        children.push_back(child);
        news.push_back(fds[0]);
    }
    for (const int in : news) {
        char said = 0;
        EXPECT_EQ(::read(in, &said, 1), 1) << "a writer ended while the lock was held";
        ::close(in);
    }
    EXPECT_TRUE(twtest::ReadBytes(path) == large) << "written while the lock was held";

    ::close(release[1]);
    ::waitpid(holder, nullptr, 0);
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ConfigContents after = ContentsOf(twtest::ReadBytes(path));
    for (const auto& writer : writers)
        EXPECT_EQ(Value(after, writer.key), writer.value);
    EXPECT_EQ(Value(after, "/Large/Group399/entry99"), std::string(80, 'v'));
}

// The user gives up the wait (the progress window's Cancel): the write says
// so and keeps the change for the next one.
TEST(ConfigWriteFailure, AWriterThatGivesUpWaitingSaysSoAndKeepsTheChange)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("tarnwick.ini", kStartingFile);
    OpenedConfigFile opened = OpenConfigFile(path, false);
    Reports reports(*opened.config);
    opened.config->SetLockWait([](const wxString&, const std::function<bool()>&) { return false; });
    opened.config->Write("/Misc/shared", "mine");
    {
        ConfigFileLock other(path);
        ASSERT_TRUE(other.TryTake());
        EXPECT_FALSE(opened.config->Flush());
    }
    ASSERT_EQ(reports.said.size(), 1u);
    EXPECT_TRUE(Tells(reports.said[0], path, "Another program was writing it"));
    EXPECT_EQ(twtest::ReadBytes(path), kStartingFile);

    EXPECT_TRUE(opened.config->Flush());
    EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Misc/shared"), "mine");
}

namespace {

// Things that are no regular file, made at a path; a device only where this
// process may make one.
struct NotAFile
{
    const char* name;
    const char* reason;
    std::function<bool(const wxString& path)> make;
    mode_t type;
};

std::vector<NotAFile> NotFiles()
{
    return {
        {"a folder", "It is a folder",
         [](const wxString& p) { return ::mkdir(p.fn_str(), 0755) == 0; }, S_IFDIR},
        {"a device", "It is a device",
         [](const wxString& p) { return ::mknod(p.fn_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         S_IFCHR},
        {"a pipe", "It is a named pipe (FIFO), not a file",
         [](const wxString& p) { return ::mkfifo(p.fn_str(), 0644) == 0; }, S_IFIFO},
        {"a socket", "It is a socket, not a file",
         [](const wxString& p) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string name = p.utf8_string();
             if (name.size() >= sizeof address.sun_path)
                 return false;
             std::strcpy(address.sun_path, name.c_str());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             if (fd >= 0)
                 ::close(fd);
             return bound;
         },
         S_IFSOCK},
        {"a link to nothing", "It is a link to a file that does not exist",
         [](const wxString& p) { return ::symlink("missing.ini", p.fn_str()) == 0; }, S_IFLNK},
    };
}

} // namespace

// Named at start-up, none of them is taken for a missing file to make, read
// (a pipe would hang start-up) or ever replaced, and start-up says why.
TEST(ConfigWriteFailure, AFolderOrDeviceNamedAtStartUpIsNeverReplaced)
{
    for (const NotAFile& thing : NotFiles()) {
        SCOPED_TRACE(thing.name);
        twtest::TempDir dir;
        const wxString path = dir.File("tarnwick.ini");
        if (!thing.make(path))
            continue; // a device needs privileges this process lacks
        EXPECT_EQ(ClassifyConfigFile(path), ConfigFileState::Exists) << "never 'does not exist'";
        OpenedConfigFile opened = OpenConfigFile(path, false);
        EXPECT_EQ(opened.problem, ConfigFileProblem::NotAFile);
        EXPECT_TRUE(
            Tells(ConfigProblemMessage(opened.problem, opened.path), opened.path, thing.reason));
        EXPECT_TRUE(ConfigProblemMessage(opened.problem, opened.path)
                        .Contains("Settings will not be saved."));
        opened.config->Write("/Misc/shared", "mine");
        opened.config.reset();
        EXPECT_EQ(TypeAt(path), thing.type);
    }
}

// Put in the file's place while the program runs: each write says why it
// cannot write, and once the file can be written again the change is there.
TEST(ConfigWriteFailure, AFolderOrDevicePutInTheFilesPlaceIsNeverReplaced)
{
    for (const NotAFile& thing : NotFiles()) {
        SCOPED_TRACE(thing.name);
        twtest::TempDir dir;
        const wxString path = dir.Write("tarnwick.ini", kStartingFile);
        OpenedConfigFile opened = OpenConfigFile(path, false);
        Reports reports(*opened.config);
        opened.config->Write("/Misc/shared", "mine");
        ASSERT_EQ(::unlink(path.fn_str()), 0);
        if (!thing.make(path))
            continue;
        EXPECT_FALSE(opened.config->Flush());
        ASSERT_EQ(reports.said.size(), 1u);
        EXPECT_TRUE(Tells(reports.said[0], path, thing.reason));
        EXPECT_EQ(TypeAt(path), thing.type);

        ASSERT_EQ(thing.type == S_IFDIR ? ::rmdir(path.fn_str()) : ::unlink(path.fn_str()), 0);
        EXPECT_TRUE(opened.config->Flush());
        EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Misc/shared"), "mine");
    }
}

// A file named in a folder that is not there (the user chose to make it):
// each write says the folder is missing, and once it is there the file is
// written.
TEST(ConfigWriteFailure, AMissingFolderIsSaidSo)
{
    twtest::TempDir dir;
    const wxString folder = dir.File("not yet");
    const wxString path = folder + "/cfg.ini";
    OpenedConfigFile opened = OpenConfigFile(path, false);
    EXPECT_EQ(opened.problem, ConfigFileProblem::None) << "the folder may come";
    Reports reports(*opened.config);
    opened.config->Write("/Misc/shared", "mine");
    EXPECT_FALSE(opened.config->Flush());
    ASSERT_EQ(reports.said.size(), 1u);
    EXPECT_TRUE(
        Tells(reports.said[0], path, ("Its folder '" + folder + "' does not exist.").utf8_str()));
    EXPECT_FALSE(reports.said[0].Contains("lock")) << reports.said[0];

    ASSERT_TRUE(wxMkdir(folder));
    EXPECT_TRUE(opened.config->Flush());
    EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Misc/shared"), "mine");
}

// What a writer killed part way left beside the file goes with the next
// write; what another writer may be making now, and every other file, stays.
TEST(ConfigWriteFailure, StaleTemporaryFilesGoWithTheNextWrite)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("tw.ini", kStartingFile);
    const struct
    {
        const char* name;
        bool old;
        bool stays;
    } files[] = {
        {".tw.ini.tarnwick-Ab3xYz", true, false},
        {".tw.ini.tarnwick-Qr7sTu", false, true},
        {".tw.ini.bak", true, true},
        {".tw.ini.tarnwick-Ab3xYz.x", true, true},
        {".other.ini.tarnwick-Ab3xYz", true, true},
        {"tw.ini.tarnwick-Ab3xYz", true, true},
        // A user's own hidden copy with six letters after the name is no
        // temporary of the program's.
        {".tw.ini.backup", true, true},
    };
    for (const auto& file : files) {
        const wxString made = dir.Write(file.name, "[Half]\nwri");
        if (file.old) {
            const utimbuf anHourAgo{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
            ASSERT_EQ(::utime(made.fn_str(), &anHourAgo), 0);
        }
    }
    OpenedConfigFile opened = OpenConfigFile(path, false);
    opened.config->Write("/Misc/shared", "mine");
    EXPECT_TRUE(opened.config->Flush());
    for (const auto& file : files)
        EXPECT_EQ(::access(dir.File(file.name).fn_str(), F_OK) == 0, file.stays) << file.name;
}

// Which defaults are written back is decided in one place, for single
// settings and for tables that stand for an empty group as a whole.
TEST(ConfigDefaults, WhatTheProgramFellBackToIsNoChangeOfItsOwn)
{
    ConfigContents before;
    before.entries["/Prefs/stored"] = "1";
    ConfigDefaultValues defaults;
    defaults.entries["/Prefs/fallback"] = "5";
    defaults.entries["/Prefs/stored"] = "1";
    defaults.groups["/Table"] = {{"a", "1"}, {"b", "2"}};
    const std::map<wxString, wxString> table = {{"/Table/a", "1"}, {"/Table/b", "2"}};
    const struct
    {
        const char* name;
        std::map<wxString, wxString> after;
        std::vector<wxString> written;
    } cases[] = {
        {"a setting stored back as it fell back",
         {{"/Prefs/stored", "1"}, {"/Prefs/fallback", "5"}},
         {}},
        {"a setting changed from its fallback",
         {{"/Prefs/stored", "1"}, {"/Prefs/fallback", "6"}},
         {"/Prefs/fallback"}},
        {"a stored setting set to the default", {{"/Prefs/stored", "5"}}, {"/Prefs/stored"}},
        {"a table stored back as it fell back",
         {{"/Table/a", "1"}, {"/Table/b", "2"}, {"/Prefs/stored", "1"}},
         {}},
        {"a table with one entry changed",
         {{"/Table/a", "9"}, {"/Table/b", "2"}, {"/Prefs/stored", "1"}},
         {"/Table/a", "/Table/b"}},
        {"a table with one entry more",
         {{"/Table/a", "1"}, {"/Table/b", "2"}, {"/Table/c", "3"}, {"/Prefs/stored", "1"}},
         {"/Table/a", "/Table/b", "/Table/c"}},
        {"a table with one entry less", {{"/Table/b", "2"}, {"/Prefs/stored", "1"}}, {"/Table/b"}},
    };
    for (const auto& c : cases) {
        ConfigContents after;
        after.entries = c.after;
        std::vector<wxString> written;
        for (const auto& [path, value] :
             ConfigChangesBetween(before, defaults, after).writtenEntries)
            written.push_back(path);
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.written) << c.name;
    }
}

// A table of defaults left as it came writes nothing, so another editor's
// table stays; changed in one entry later, it is written whole, so that the
// next start does not take the one entry for the whole table.
TEST(ConfigDefaults, ATableOfDefaultsIsWrittenWholeOrNotAtAll)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("tarnwick.ini", "[Other]\nkeep=1\n");
    OpenedConfigFile a = OpenConfigFile(path, false);
    OpenedConfigFile b = OpenConfigFile(path, false);
    const std::map<wxString, wxString> defaults = {{"if", "if (|)"}, {"cmt", "# |"}};
    for (OpenedConfigFile* editor : {&a, &b}) {
        NoteConfigDefaultGroup(*editor->config, "/TwEditor/Abbreviations", defaults);
        for (const auto& [name, text] : defaults)
            editor->config->Write("/TwEditor/Abbreviations/" + name, text);
    }
    a.config->Write("/TwEditor/Abbreviations/if", "if (|) then");
    EXPECT_TRUE(a.config->Flush());
    EXPECT_TRUE(b.config->Flush());
    ConfigContents after = ContentsOf(twtest::ReadBytes(path));
    EXPECT_EQ(Value(after, "/TwEditor/Abbreviations/if"), "if (|) then");
    EXPECT_EQ(Value(after, "/TwEditor/Abbreviations/cmt"), "# |");

    // B, having written nothing of its table, changes one entry of it.
    dir.Write("tarnwick.ini", "[Other]\nkeep=1\n");
    b.config->Write("/TwEditor/Abbreviations/cmt", "## |");
    EXPECT_TRUE(b.config->Flush());
    after = ContentsOf(twtest::ReadBytes(path));
    EXPECT_EQ(Value(after, "/TwEditor/Abbreviations/if"), "if (|)");
    EXPECT_EQ(Value(after, "/TwEditor/Abbreviations/cmt"), "## |");
}
