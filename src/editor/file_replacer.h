// Replacing a file's content without ever leaving it half written: the new
// bytes go to a temporary file in the same folder, which is then renamed over
// the original. The original's permission bits (and owner, where allowed)
// carry over, and a symbolic link keeps pointing at the file it named. Where
// the folder takes no new file but the file itself is writable, the file is
// written in place, all at once when committed (the bytes wait in memory till
// then). A termination signal during a save removes the temporary.
#pragma once

#include <wx/string.h>

#include <ctime>
#include <string>
#include <string_view>

// Failures of creating a file in a folder that writing an existing file in
// place may get past.
bool FolderRefusesNewFiles(int error);

class FileReplacer
{
public:
    explicit FileReplacer(const wxString& path);
    // Removes the temporary file unless it was committed.
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Creates the temporary file. False (with the error number kept) when the
    // folder cannot take it, or the existing file is not writable by us.
    bool Open();
    // Appends the bytes to the temporary file (in place: to the bytes kept
    // for Commit).
    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk and renames it over the original.
    bool Commit();
    // Discards the temporary file; the original stays as it was.
    void Discard();

    // The error number of the last failure (0 when none).
    int GetError() const { return m_error; }

    // Removes the temporary files of this class's naming beside the file
    // that were last changed before this process started: what a writer
    // killed part way left behind. Whoever calls it must know that no other
    // writer of the file is at work (it holds the file's lock).
    static void RemoveStaleTemporaries(const wxString& path);

private:
    bool Fail();
    // Writes over the file itself when its folder takes no temporary file.
    bool OpenInPlace();
    // In place: takes room on the disk for the bytes waiting for Commit.
    bool ReserveInPlace();
    bool WriteAll(std::string_view bytes);

    std::string m_target; // the path written, links resolved
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    bool m_inPlace = false;
    long long m_written = 0;
    std::string m_pending; // in place: the bytes Commit writes
};
