// The settings dialog of drag-scrolling; "Done" hands the values to the
// module, which applies and stores them.
#pragma once

#include <wx/dialog.h>

// Keeps a dialog's controls as members so that handlers such as OnDone can reach them, with fixed
// ids and a pointer back to the module being configured.
class DragScroller;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxRadioBox;
class wxSlider;
class wxStaticText;

class DragScrollerCfg : public wxDialog
{
public:
    DragScrollerCfg(wxWindow* parent, DragScroller* owner);

    void OnDone(wxCommandEvent& event);
    wxString GetTitle() const override;

    // Has no default, unlike the pointers below, so the constructor must set it.
    DragScroller* m_owner;
    // Child windows are deleted by their parent and a sizer by the window it is set on, so these
    // pointers own nothing.
    wxFlexGridSizer* m_sizer = nullptr;
    wxStaticText* m_spacer = nullptr;
    wxStaticText* m_heading = nullptr;
    wxCheckBox* m_enabled = nullptr;
    wxCheckBox* m_focusFollows = nullptr;
    wxRadioBox* m_direction = nullptr;
    wxStaticText* m_keyCaption = nullptr;
    wxChoice* m_dragKey = nullptr;
    wxStaticText* m_sensitivityCaption = nullptr;
    wxSlider* m_sensitivity = nullptr;
    wxStaticText* m_ratioCaption = nullptr;
    wxSlider* m_lineRatio = nullptr;
    wxButton* m_done = nullptr;

    enum
    {
        // Ids stay below wxWidgets' own range, which starts at 4999.
        ID_DONE = 4096,
        ID_ENABLED = 4097,
        ID_FOCUS = 4098,
        ID_KEY = 4099,
        ID_DIRECTION = 4100,
        ID_SENSITIVITY = 4101,
        ID_RATIO = 4102,
        ID_HEADING = 4103,
        ID_KEY_CAPTION = 4104,
        ID_SENSITIVITY_CAPTION = 4105,
        ID_RATIO_CAPTION = 4106,
        ID_SPACER = 4108,
    };

private:
    // Needs one matching table definition in a source file, or linking fails.
    wxDECLARE_EVENT_TABLE();
};
