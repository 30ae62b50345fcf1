// Keeping a file whole while it is overwritten in place: before its first
// byte changes, a copy of its old bytes and one of the new go to the user's
// cache with a record naming the file and the size and hash of both; all go
// once the new content is on disk. A start after a write that was cut short
// finds the record and brings the old content back, keeping the file as it
// found it; a file changed since is overwritten only if the user says so.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class InPlaceJournal
{
public:
    InPlaceJournal() = default;
    // Removes the copy unless the file was being overwritten and is not
    // known to be whole again: then both stay for the next start.
    ~InPlaceJournal();
    InPlaceJournal(const InPlaceJournal&) = delete;
    InPlaceJournal& operator=(const InPlaceJournal&) = delete;

    // Makes the copy's file in the cache, with room for the file as it is
    // now. False, with the reason in Problem(), where no copy can be kept.
    bool Prepare(const std::string& target);
    // Copies the file's present bytes and records what is to be written;
    // the file may be overwritten from then on.
    bool Begin(std::string_view newBytes);
    // Puts the copied bytes back into the file, after a write that failed.
    bool Restore();
    // The file is whole: the copy and the record go.
    void Finish();

    // Why the copy could not be kept or put back, as a sentence.
    const wxString& Problem() const { return m_problem; }

    // Where copies and records are kept: the cache folder of the user
    // ($XDG_CACHE_HOME, else ~/.cache), in a folder of the program's.
    static std::string Folder();

    // Where the file as it was found, or its content from before the write,
    // is kept when the file's own folder takes no new file.
    static std::string KeptFolder();

    // Asks the user a yes-or-no question; true for yes.
    using Question = std::function<bool(const wxString& question)>;

private:
    // `what` is followed by the system's reason.
    bool Fail(const wxString& what, int error);
    wxString NoCopy() const;

    std::string m_target;
    std::string m_copy;   // the old bytes; locked while this write lives
    std::string m_fresh;  // the new bytes, from Begin until the file is whole
    std::string m_record; // present from Begin until the file is whole
    int m_copyFd = -1;
    bool m_begun = false;
    bool m_whole = true; // the file holds old or new bytes, not a mixture
    wxString m_problem;
};

// The records left by writes in place that no running program is making any
// more, as a start finds them. A file found neither old nor new is kept
// aside as it was found (beside it, else in InPlaceJournal::KeptFolder())
// and gets its old bytes back, when it holds what the write left; when it
// holds anything else, it was changed since, and the user decides (on a no,
// the file stays as it is and its old content is kept aside). Each answers
// one message for each file found damaged, naming where what was kept is.
class UnfinishedWrites
{
public:
    UnfinishedWrites() = default;
    // Lets go of the files that still wait for the user: the next start
    // finds them again.
    ~UnfinishedWrites();
    UnfinishedWrites(const UnfinishedWrites&) = delete;
    UnfinishedWrites& operator=(const UnfinishedWrites&) = delete;

    // Mends every file that needs no question, at once, before anything
    // reads it; holds those changed since for RepairAsked.
    std::vector<wxString> RepairFound();
    // Whether files changed since wait for the user's word.
    bool Waiting() const { return !m_held.empty(); }
    // Asks about each file that waits, once there is a window to ask over.
    std::vector<wxString> RepairAsked(const InPlaceJournal::Question& ask);

private:
    struct Held
    {
        int copyFd; // open and locked: no other start takes it meanwhile
        std::string stem;
    };
    std::vector<Held> m_held;
};
