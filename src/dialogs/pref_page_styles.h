// The "Styles" page of the preference dialog: previews of every style drawn in
// its own look, and the controls that edit the selected style's font and
// colours in the dialog's working style table.
#pragma once

#include "dialogs/pref_dialog.h"

#include <wx/stc/stc.h>

#include <memory>
#include <vector>

class TwEditor;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxColourData;
class wxNotebook;
class wxSpinCtrl;
class wxSpinEvent;

class TwEditorPrefDialogPageStyles : public TwEditorPrefDialogPageBase
{
public:
    TwEditorPrefDialogPageStyles(const TwEditorPrefPageData& editorData,
                                 const TwEditorPrefPageData& workingData, wxWindow* parent,
                                 wxWindowID id);
    ~TwEditorPrefDialogPageStyles() override;

    void GetControlValues() override;
    void SetControlValues() override;
    void Apply() override;
    void Reset() override;
    bool IsModified() override;

    void OnControlCommand(wxCommandEvent& event);
    void OnPreviewEvent(wxStyledTextEvent& event);
    // The arrow, page and Home/End keys choose a line of a preview as they
    // choose an item of a list.
    void OnPreviewKey(wxKeyEvent& event);

    // What the font and colour dialogs hand back on OK, stored in the current
    // style; the buttons call these after their dialog.
    void StoreChosenFont(const wxFont& font);
    void StoreChosenColour(bool foreground, const wxColourData& data);

    int GetCurrentStyle() const { return m_currentStyle; }
    const wxColourData& GetColourData() const { return *m_colourData; }
    TwEditor* GetColourPreview() const { return m_colourPreview; }
    TwEditor* GetLexerPreview() const { return m_lexerPreview; }
    // The style id shown on each line of the two previews.
    const std::vector<int>& GetColourLines() const { return m_colourLines; }
    const std::vector<int>& GetLexerLines() const { return m_lexerLines; }
    int GetMarkedLanguage() const { return m_markedLanguage; }

protected:
    void SetupPreviewEditor(TwEditor* editor);
    void FillLanguageChoice();
    void FillColourList();
    void FillLexerStyleList();
    void StylePreview(TwEditor* editor, const std::vector<int>& lines);
    void MarkLanguageStyles(int language);
    // Puts the selection marker of the preview on the line and makes its
    // style the current one; a blank or already chosen line changes nothing.
    void ChoosePreviewLine(TwEditor* preview, int line);

private:
    void OnSpin(wxSpinEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void ShowFaceName(const wxString& faceName);
    void ChooseFont();
    void ChooseColour(bool foreground);

    std::vector<int> m_styleIds;
    int m_updating = 0;
    int m_nameWidth = 10;
    int m_currentStyle = 0;
    int m_markedLanguage = -1;
    std::unique_ptr<wxColourData> m_colourData;
    wxNotebook* m_notebook = nullptr;
    TwEditor* m_colourPreview = nullptr;
    TwEditor* m_lexerPreview = nullptr;
    TwEditor* m_helpEditor = nullptr;
    int m_colourMarker = -1;
    int m_lexerMarker = -1;
    std::vector<int> m_colourLines;
    std::vector<int> m_lexerLines;

    wxChoice* m_languageChoice = nullptr;
    wxCheckBox* m_fontCheck = nullptr;
    wxButton* m_fontButton = nullptr;
    wxChoice* m_faceChoice = nullptr;
    wxCheckBox* m_sizeCheck = nullptr;
    wxSpinCtrl* m_sizeSpin = nullptr;
    wxCheckBox* m_attrCheck = nullptr;
    wxCheckBox* m_boldCheck = nullptr;
    wxCheckBox* m_italicCheck = nullptr;
    wxCheckBox* m_underlineCheck = nullptr;
    wxCheckBox* m_eolFillCheck = nullptr;
    wxCheckBox* m_foreCheck = nullptr;
    wxButton* m_foreButton = nullptr;
    wxCheckBox* m_backCheck = nullptr;
    wxButton* m_backButton = nullptr; // the last control found: set once the page is complete

    wxDECLARE_ABSTRACT_CLASS(TwEditorPrefDialogPageStyles);
    wxDECLARE_EVENT_TABLE();
};
