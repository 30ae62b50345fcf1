// Replacing a file's content without ever leaving it half written: the new
// bytes go to a temporary file in the same folder, which is then renamed over
// the original. The original's permission bits (and owner, where allowed)
// carry over, and a symbolic link keeps pointing at the file it named. Where
// the folder takes no new file but the file itself is writable, the file is
// written in place, all at once when committed (the bytes wait in memory till
// then), with a copy of its old bytes kept meanwhile that the next start
// puts back if the write is cut short. No writer here touches the signals:
// the program takes the termination signals on its main loop only, and so
// ends only once a write is over (platform/host/termination_signals.h). Only a
// regular file, or a link to one, is ever replaced: every writer of a user's
// file goes through this class.
#pragma once

#include <wx/string.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

class InPlaceJournal;

// Failures of creating a file in a folder that writing an existing file in
// place may get past.
bool FolderRefusesNewFiles(int error);

// Why no file may be written at the path, as a sentence that names what
// stands there (a folder, a device, a named pipe...) or says that its folder
// does not exist. Empty for a regular file, a link to one, or nothing in an
// existing folder. The one check of every write of a user's file.
wxString WriteTargetProblem(const wxString& path);

class FileReplacer
{
public:
    explicit FileReplacer(const wxString& path);
    // Removes the temporary file unless it was committed.
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Creates the temporary file. False (with the reason kept) when the path
    // holds no regular file, the folder cannot take it, or the existing file
    // is not writable by us.
    bool Open();
    // Appends the bytes to the temporary file (in place: to the bytes kept
    // for Commit).
    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk and renames it over the original.
    bool Commit();
    // Discards the temporary file; the original stays as it was.
    void Discard();

    // Why the last failure happened, as the user reads it: the system's
    // words for the error number unless there is more to say.
    wxString GetProblem() const;

    // Removes the temporary files of this class's naming beside the file
    // that were last changed before this process started: what a writer
    // killed part way left behind. Whoever calls it must know that no other
    // writer of the file is at work (it holds the file's lock).
    static void RemoveStaleTemporaries(const wxString& path);
    // Removes the temporary file of every replacer still open, leaving each
    // target as it was: for a program that ends at once, in the middle of
    // whatever it was doing.
    static void RemoveOpenTemporaries();

private:
    bool Fail();
    bool Refuse(const wxString& problem);
    // Writes over the file itself when its folder takes no temporary file.
    bool OpenInPlace();
    // In place: takes room on the disk for the bytes waiting for Commit.
    bool ReserveInPlace();
    bool CommitInPlace();
    bool WriteAll(std::string_view bytes);
    // As WriteAll, without giving up the file on failure.
    bool WriteBytes(std::string_view bytes);

    std::string m_target; // the path written, links resolved
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    wxString m_problem;
    bool m_inPlace = false;
    long long m_written = 0;
    std::string m_pending;                     // in place: the bytes Commit writes
    std::unique_ptr<InPlaceJournal> m_journal; // in place: the old bytes, kept
};
