// A screen reader's view of a styled-text control: its text, caret and
// selection in characters, and its changes told as the control tells them.
#pragma once

#include <wx/string.h>

#include <functional>

class wxStyledTextCtrl;

namespace platform {

// Has a reader hear the control as a text of lines (see TellReadersOfText);
// `styleName` names a style number of the control for the reader's
// attributes, and may be empty. The offsets are found from the nearest place
// known, so a caret move or a keystroke costs the characters between, even
// in a document of megabytes; nothing at all until a reader asks.
bool TellReadersOfStyledText(wxStyledTextCtrl* control, const wxString& name,
                             std::function<wxString(int style)> styleName = {});

// While alive, text put in at the control's end (output, as the Console's)
// is gathered, and readers are told it as one insert: at TellGatheredInserts
// (the prompt that ends an answer), at the next other change, or once the
// output has paused for a quarter second. A reader given each line of an
// answer as an insert of its own within milliseconds speaks only the last.
class ReaderInsertsGathered
{
public:
    explicit ReaderInsertsGathered(wxStyledTextCtrl* control);
    ~ReaderInsertsGathered();
    ReaderInsertsGathered(const ReaderInsertsGathered&) = delete;
    ReaderInsertsGathered& operator=(const ReaderInsertsGathered&) = delete;

private:
    wxStyledTextCtrl* m_control;
};
void TellGatheredInserts(wxStyledTextCtrl* control);

// The control's text changed without its changes told (told to nobody, or
// another document put in): the places known are dropped.
void StyledTextChangedUntold(wxStyledTextCtrl* control);

} // namespace platform
