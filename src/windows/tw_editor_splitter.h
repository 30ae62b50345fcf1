// The split view: one document in one or two editors side by side or one
// above the other. (Interface sketch; completed with the split-view work.)
#pragma once

#include "editor/tw_options.h"

#include <wx/splitter.h>

class TwEditor;
class wxMenu;
class wxMenuBar;
class wxToolBar;

class TwEditorSplitter : public wxSplitterWindow
{
public:
    TwEditorSplitter() = default;
    TwEditorSplitter(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxSP_3D, const wxString& name = wxT("TwEditorSplitter"))
    {
        Create(parent, id, pos, size, style, name);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_3D, const wxString& name = wxT("TwEditorSplitter"));
    virtual void CreateOptions(const TwEditorOptions& options);

    // The editor the notebook and the frame act on.
    TwEditor* GetEditor() const;
    void SetEditor(TwEditor* editor);
    void SetSendTWEEvents(bool send);
    bool Destroy() override;

    virtual bool HandleEvent(wxCommandEvent& event);
    virtual void UpdateItems(wxMenu* menu, wxMenuBar* menuBar = nullptr,
                             wxToolBar* toolBar = nullptr);
    virtual void UpdateAllItems();

    TwEditorOptions& GetOptions() { return m_options; }

protected:
    TwEditorOptions m_options;
    TwEditor* m_editorOne = nullptr;
    TwEditor* m_editorTwo = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorSplitter);
};
