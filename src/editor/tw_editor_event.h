// The editor component's own events: the event class, the twelve event types
// and the state bits an editor reports when they change.
#pragma once

#include <wx/event.h>
#include <wx/stc/stc.h>

// State bits of an editor, reported with wxEVT_TWE_STATE_CHANGED.
enum TWE_StateType
{
    TWE_STATE_MODIFIED = 0x001,
    TWE_STATE_CAN_CUT = 0x002,
    TWE_STATE_CAN_COPY = 0x004,
    TWE_STATE_CAN_PASTE = 0x008,
    TWE_STATE_CAN_UNDO = 0x010,
    TWE_STATE_CAN_REDO = 0x020,
    TWE_STATE_CAN_SAVE = 0x040,
    TWE_STATE_CAN_FIND = 0x080,
    // Only ever in the changed bits of the event that reports a new file name.
    TWE_STATE_FILENAME = 0x100,
};

// The component's command event. Payload in the inherited fields: id and
// object = the sending editor; int = changed state bits; extra long = all
// state bits; string = file name (or the typed console line, or find text).
class TwEditorEvent : public wxCommandEvent
{
public:
    TwEditorEvent(int id = 0, wxEventType type = wxEVT_NULL, wxObject* object = nullptr,
                  int changed = 0, long state = 0, const wxString& text = wxEmptyString);
    TwEditorEvent(const TwEditorEvent& other) = default;

    wxEvent* Clone() const override { return new TwEditorEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(TwEditorEvent);
};

// In this order, created once at start-up.
wxDECLARE_EVENT(wxEVT_TWE_EDITOR_CREATED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_SPLITTER_CREATED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_NOTEBOOK_CREATED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_STATE_CHANGED, TwEditorEvent);
wxDECLARE_EVENT(wxEVT_TWE_SET_FOCUS, TwEditorEvent);
wxDECLARE_EVENT(wxEVT_TWE_POPUP_MENU, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_MARGIN_DCLICK, wxStyledTextEvent);
wxDECLARE_EVENT(wxEVT_TWE_CREATE_EDITOR, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_CREATE_SPLITTER, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_SPLIT_BEGIN, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_PAGE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_TWE_SHELL_ENTER, TwEditorEvent);
// Sent up from an editor whose unsaved text is to outlive a reload: its
// string is the text and its int the language id. With the extra long 1 it
// only asks whether a window above can take it; a handler that does not skip
// it took it (or can).
wxDECLARE_EVENT(wxEVT_TWE_KEEP_IN_NEW_PAGE, wxCommandEvent);

typedef void (wxEvtHandler::*TwEditorEventFunction)(TwEditorEvent&);
#define TwEditorEventHandler(func) wxEVENT_HANDLER_CAST(TwEditorEventFunction, func)

#define EVT_TWE_STATE_CHANGED(id, fn)                                                              \
    wx__DECLARE_EVT1(wxEVT_TWE_STATE_CHANGED, id, TwEditorEventHandler(fn))
#define EVT_TWE_SET_FOCUS(id, fn)                                                                  \
    wx__DECLARE_EVT1(wxEVT_TWE_SET_FOCUS, id, TwEditorEventHandler(fn))
#define EVT_TWE_SHELL_ENTER(id, fn)                                                                \
    wx__DECLARE_EVT1(wxEVT_TWE_SHELL_ENTER, id, TwEditorEventHandler(fn))
