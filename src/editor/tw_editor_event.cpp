// The editor component's event class and event types.
#include "editor/tw_editor_event.h"

#include <wx/stc/stc.h>

// Makes the event class known to the toolkit's run-time type system, which can then create it by
// name because every constructor argument has a default, and gives the header's event types their
// single definitions. A report travels in wxCommandEvent's inherited fields, so the copy Clone
// makes for a queued event carries all of it.
wxIMPLEMENT_DYNAMIC_CLASS(TwEditorEvent, wxCommandEvent);

// The base constructor takes the type before the id, the reverse of the order here; both are
// integers, so a swap would compile unnoticed.
TwEditorEvent::TwEditorEvent(int id, wxEventType type, wxObject* object, int changed, long state,
                             const wxString& text)
    : wxCommandEvent(type, id)
{
    SetEventObject(object);
    // If modified and can-undo change together, this holds 0x001 | 0x010 = 0x011.
    SetInt(changed);
    SetExtraLong(state);
    SetString(text);
}

// Definition order is creation order: each type takes the toolkit's next id.
wxDEFINE_EVENT(wxEVT_TWE_EDITOR_CREATED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_SPLITTER_CREATED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_NOTEBOOK_CREATED, wxCommandEvent);
// The class named here must match the header's declaration, since it decides which handler
// signature Bind accepts.
wxDEFINE_EVENT(wxEVT_TWE_STATE_CHANGED, TwEditorEvent);
wxDEFINE_EVENT(wxEVT_TWE_SET_FOCUS, TwEditorEvent);
wxDEFINE_EVENT(wxEVT_TWE_POPUP_MENU, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_MARGIN_DCLICK, wxStyledTextEvent);
wxDEFINE_EVENT(wxEVT_TWE_CREATE_EDITOR, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_CREATE_SPLITTER, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_SPLIT_BEGIN, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_PAGE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TWE_SHELL_ENTER, TwEditorEvent);
wxDEFINE_EVENT(wxEVT_TWE_KEEP_IN_NEW_PAGE, wxCommandEvent);
