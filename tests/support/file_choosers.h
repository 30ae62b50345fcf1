// The program's file and folder choosers answered in window tests: GTK's own
// chooser takes the names as a user would choose them and is confirmed, or it
// is cancelled before it shows.
#pragma once

#include <wx/arrstr.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wxWindow;

namespace twtest {

class ModalTicker;

// What a chooser the program showed asks, read from its dialog.
struct ChooserRequest
{
    wxString message;
    wxString folder; // where it opens
    wxString name;   // the name it proposes
    wxString wildcards;
    wxString filter; // the pattern of the filter chosen at first
    // The file dialog's bits (wxFD_OPEN, wxFD_SAVE, wxFD_MULTIPLE...), or the
    // folder dialog's.
    long style = 0;
    bool forFolder = false;
    wxWindow* parent = nullptr;
};

// Answers every file and folder chooser the program shows while alive: with
// names (full paths), which GTK's chooser is given once it shows and then
// confirmed, so that the program reads them from it as from a user; with none,
// a cancel, the chooser never showing; or not at all (std::nullopt), leaving
// the chooser to the test. A name given is the user's whole answer: the
// question whether to replace the file of that name, which the program asks
// itself for a file GTK's chooser lists by another name (one that is not
// UTF-8), is answered yes. Other modal dialogs show as usual. The one made
// last answers first.
class AnsweredFileChoosers : private wxModalDialogHook
{
public:
    using Answerer = std::function<std::optional<wxArrayString>(const ChooserRequest&)>;
    explicit AnsweredFileChoosers(Answerer answer);
    ~AnsweredFileChoosers() override;
    AnsweredFileChoosers(const AnsweredFileChoosers&) = delete;
    AnsweredFileChoosers& operator=(const AnsweredFileChoosers&) = delete;

private:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    Answerer m_answer;
    wxDialog* m_driven = nullptr;
    // The program's question about replacing a file given is to come.
    bool m_replacing = false;
    std::unique_ptr<ModalTicker> m_driver;
};

// Answers choosers from a script while alive and records every one. A chooser
// that opens with no scripted answer left fails the test and is cancelled.
class ScriptedFileNames
{
public:
    ScriptedFileNames();
    ScriptedFileNames(const ScriptedFileNames&) = delete;
    ScriptedFileNames& operator=(const ScriptedFileNames&) = delete;

    // Queue the name chosen in the next chooser; an empty one cancels it.
    ScriptedFileNames& Answer(const wxString& path);
    // Queue several names chosen at once.
    ScriptedFileNames& Answer(const wxArrayString& paths);
    const std::vector<ChooserRequest>& Shown() const { return m_shown; }
    size_t Pending() const { return m_answers.size(); }

private:
    std::deque<wxArrayString> m_answers;
    std::vector<ChooserRequest> m_shown;
    AnsweredFileChoosers m_choosers;
};

} // namespace twtest
