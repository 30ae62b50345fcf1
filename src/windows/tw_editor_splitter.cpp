// Split view (interface sketch: one editor, no splitting yet).
#include "windows/tw_editor_splitter.h"

#include "editor/tw_editor.h"
#include "editor/tw_editor_event.h"

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorSplitter, wxSplitterWindow);

bool TwEditorSplitter::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                              const wxSize& size, long style, const wxString& name)
{
    if (!wxSplitterWindow::Create(parent, id, pos, size, style, name))
        return false;
    wxCommandEvent created(wxEVT_TWE_SPLITTER_CREATED, GetId());
    created.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(created);
    return true;
}

void TwEditorSplitter::CreateOptions(const TwEditorOptions& options)
{
    m_options = options;
    if (!m_editorOne) {
        auto* editor = new TwEditor(this, wxID_ANY);
        editor->CreateOptions(m_options);
        SetEditor(editor);
    }
}

TwEditor* TwEditorSplitter::GetEditor() const
{
    return m_editorTwo ? m_editorTwo : m_editorOne;
}

void TwEditorSplitter::SetEditor(TwEditor* editor)
{
    if (!editor)
        return;
    m_editorOne = editor;
    Initialize(editor);
}

void TwEditorSplitter::SetSendTWEEvents(bool send)
{
    if (m_editorOne)
        m_editorOne->SetSendTWEEvents(send);
    if (m_editorTwo)
        m_editorTwo->SetSendTWEEvents(send);
}

bool TwEditorSplitter::Destroy()
{
    SetSendTWEEvents(false);
    return wxSplitterWindow::Destroy();
}

bool TwEditorSplitter::HandleEvent(wxCommandEvent&)
{
    return false;
}

void TwEditorSplitter::UpdateItems(wxMenu*, wxMenuBar*, wxToolBar*) {}

void TwEditorSplitter::UpdateAllItems() {}
