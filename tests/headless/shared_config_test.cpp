// Two editors on one configuration file: each writes only what it changed,
// into the file as it is on disk then, so neither undoes the other's changes;
// and the file stays whole when a writer dies part way.
#include "app/config_file.h"
#include "app/shared_file_config.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kStartingFile = "; kept as the user wrote it\n"
                                  "[Keep]\n"
                                  "a=1\n"
                                  "[Gone]\n"
                                  "x=1\n"
                                  "[Misc]\n"
                                  "drop=1\n"
                                  "shared=0\n"
                                  "home=$HOME/x\n";

// What a configuration file holds, read as a configuration.
ConfigContents ContentsOf(const std::string& bytes)
{
    wxMemoryInputStream nothing("", 0);
    wxFileConfig config(nothing);
    LoadConfigText(config, bytes);
    return ReadConfigContents(config);
}

wxString Value(const ConfigContents& contents, const wxString& path)
{
    const auto found = contents.entries.find(path);
    return found == contents.entries.end() ? wxString(wxT("<none>")) : found->second;
}

} // namespace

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
    EXPECT_TRUE(ConfigFileLock(path).Held());
    EXPECT_TRUE(next.config->Flush());
    EXPECT_EQ(Value(ContentsOf(twtest::ReadBytes(path)), "/Misc/shared"), "next");
}
