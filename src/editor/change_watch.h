// Whether a document's text changes while some work waits (a copy of the
// program searching or styling it): what the work found no longer fits.
#pragma once

class wxStyledTextCtrl;
class wxStyledTextEvent;

// Notes whether the document changes while it lives: positions found before
// a change no longer say where the matches are, nor styles where they go.
class ChangeWatch
{
public:
    explicit ChangeWatch(wxStyledTextCtrl& control);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;
    bool Changed() const { return m_changed; }

private:
    void OnModified(wxStyledTextEvent& event);

    wxStyledTextCtrl& m_control;
    bool m_changed = false;
};
