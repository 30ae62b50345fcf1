// Abbreviations: a keyword typed in an editor and Ctrl-J become the
// keyword's code template. The table lives in "/TwEditor/Abbreviations".
#pragma once

#include <wx/event.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/weakref.h>

class TwEditor;
class TwEditorFrame;
class dlgAbbreviationsEditor;
class wxMenuBar;

class Abbreviations : public wxEvtHandler
{
public:
    // Loads the table and adds "Abbrev-Complete" to Tools and
    // "Abbreviations..." to Preferences of the main frame's menu bar.
    Abbreviations(TwEditorFrame* mainFrame, wxMenuBar* mainMenuBar);
    // Saves the table.
    ~Abbreviations() override;
    Abbreviations(const Abbreviations&) = delete;
    Abbreviations& operator=(const Abbreviations&) = delete;

    void LoadTemplates();
    void SaveTemplates();
    void AddMenuItems(wxMenuBar* menuBar);

    // The spaces and tabs that begin the line of the current editor (-1:
    // the caret's line).
    wxString LineIndent(int line = -1);

    void ExpandAtCaret(wxCommandEvent& event);
    void ShowEditor(wxCommandEvent& event);

    // ---- The editor dialog's behaviour ----
    // The code pane's text becomes the template of the keyword at `index`.
    void StoreTemplate(int index);
    void EndEditor(int result);
    void OnKeywordSelected(wxCommandEvent& event);
    void OnAddKeyword(wxCommandEvent& event);
    void OnDeleteKeyword(wxCommandEvent& event);

    wxStringToStringHashMap& Keywords() { return m_keywords; }
    dlgAbbreviationsEditor* OpenDialog() const { return m_dialog; }
    TwEditor* CodePane() const { return m_codePane; }

private:
    wxStringToStringHashMap m_keywords{100};
    dlgAbbreviationsEditor* m_dialog = nullptr;
    TwEditor* m_codePane = nullptr;
    int m_currentIndex = 0;
    wxWeakRef<TwEditorFrame> m_frame;
};
