// The settings dialog of drag-scrolling.
#include "addons/drag_scroller_cfg.h"

#include "addons/drag_scroller.h"
#include "dialogs/dialog_keys.h"
#include "platform/readers/control_labels.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

// Done is the only control with a handler here; the others are simply read by
// DragScroller::OnDialogDone when it is pressed.
wxBEGIN_EVENT_TABLE(DragScrollerCfg, wxDialog)
    EVT_BUTTON(DragScrollerCfg::ID_DONE, DragScrollerCfg::OnDone)
wxEND_EVENT_TABLE()

namespace {
wxFont ArialFont(int points)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  _("Arial"), wxFONTENCODING_DEFAULT);
}
} // namespace

// Builds the controls and lays them out, but neither reads nor stores settings:
// DragScroller::OnSettingsMenu fills the controls before showing the dialog. The window name
// "dialog" is one of the names DragScroller registers in LoadSettings as windows it serves.
DragScrollerCfg::DragScrollerCfg(wxWindow* parent, DragScroller* owner)
    : wxDialog(parent, wxID_ANY, wxT("DragScroll"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxT("dialog")),
      m_owner(owner)
{
    // One column, with rows added as needed, so controls appear from top to bottom in the order
    // they are added.
    m_sizer = new wxFlexGridSizer(1, 0, 0);
    const wxPoint at = wxDefaultPosition;
    const wxSize size = wxDefaultSize;

    m_spacer =
        new wxStaticText(this, ID_SPACER, _(" "), at, size, wxALIGN_CENTRE, wxT("staticText"));
    m_heading = new wxStaticText(this, ID_HEADING, _("Mouse Drag Scrolling Configuration"), at,
                                 size, wxALIGN_CENTRE, wxT("staticText"));
    m_heading->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    m_heading->SetFont(ArialFont(10));
    platform::LabelNoControl(m_heading);
    m_enabled = new wxCheckBox(this, ID_ENABLED, _("Scrolling Enabled"), at, size, 0,
                               wxDefaultValidator, wxT("check"));
    // The values given to the controls here are only placeholders until OnSettingsMenu sets the
    // real ones, so they need not equal the defaults in DragScrollSettings.
    m_enabled->SetValue(true);
    m_enabled->SetFont(ArialFont(8));
    m_focusFollows = new wxCheckBox(this, ID_FOCUS, _("Auto Editor Focus Enabled"), at, size, 0,
                                    wxDefaultValidator, wxT("check"));
    m_focusFollows->SetValue(false);
    m_focusFollows->SetFont(ArialFont(8));
    // The order is part of the stored format: the selected position is saved as
    // MouseDragDirection, 0 with the mouse and 1 opposite.
    const wxString directions[] = {_("With Mouse"), _("Opposite Mouse")};
    // As high as its one row of choices needs: a fixed height made the
    // dialog too high for a small screen.
    m_direction =
        new wxRadioBox(this, ID_DIRECTION, _("Scroll Direction"), at, wxSize(290, -1), 2,
                       directions, 1, wxRA_SPECIFY_ROWS, wxDefaultValidator, wxT("radioBox"));
    m_direction->SetFont(ArialFont(8));
    m_keyCaption = new wxStaticText(this, ID_KEY_CAPTION, _("Mouse Key To Use"), at, size, 0,
                                    wxT("staticText"));
    m_keyCaption->SetFont(ArialFont(8));
    m_dragKey =
        new wxChoice(this, ID_KEY, at, size, 0, nullptr, 0, wxDefaultValidator, wxT("choice"));
    // Here too the position is the stored value: 0 is the right button and 1 the middle one, as
    // MyMouseEvents::DragButton reads it. Swapping the entries would swap the meaning of settings
    // already saved.
    m_dragKey->Append(_(" Right"));
    m_dragKey->Append(_(" Middle"));
    m_dragKey->SetSelection(0);
    m_dragKey->SetFont(ArialFont(8));
    m_sensitivityCaption =
        new wxStaticText(this, ID_SENSITIVITY_CAPTION, _("-- Adaptive Mouse Speed Sensitivity --"),
                         at, size, 0, wxT("staticText"));
    m_sensitivityCaption->SetFont(ArialFont(8));
    // The range 1 to 10 has to match the limits of MouseDragSensitivity in drag_scroll_rules.cpp;
    // a wider slider would offer values that ClampDragScrollSettings then changes.
    m_sensitivity = new wxSlider(this, ID_SENSITIVITY, 5, 1, 10, at, size,
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS, wxDefaultValidator,
                                 wxT("slider"));
    m_sensitivity->SetTickFreq(1);
    m_sensitivity->SetPageSize(1);
    m_ratioCaption =
        new wxStaticText(this, ID_RATIO_CAPTION, _("-- Mouse Movement to Text Scroll Ratio --"), at,
                         size, 0, wxT("staticText"));
    m_ratioCaption->SetFont(ArialFont(8));
    // The ratio is a percentage, from 10 to 100 like its stored limits: 30 becomes the factor 0.3
    // when a drag starts.
    m_lineRatio = new wxSlider(this, ID_RATIO, 30, 10, 100, at, size,
                               wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS, wxDefaultValidator,
                               wxT("slider"));
    m_lineRatio->SetTickFreq(10);
    platform::LabelControl(m_sensitivityCaption, m_sensitivity);
    platform::LabelControl(m_ratioCaption, m_lineRatio);
    m_lineRatio->SetPageSize(10);
    m_done = new wxButton(this, ID_DONE, _("Done"), at, size, 0, wxDefaultValidator, wxT("button"));
    m_done->SetDefault();
    // The dialog has no Cancel button for the toolkit to press on Escape:
    // Escape closes it as its close box does, leaving the settings alone.
    CloseOnEscape(this);

    const int flags = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
    // The list's type is spelled out because the controls have different pointer types, from which
    // no common element type could be deduced. Its order is the order of the rows.
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_heading, m_enabled, m_focusFollows, m_direction,
                                          m_keyCaption, m_dragKey, m_spacer, m_sensitivityCaption})
        m_sizer->Add(control, 1, flags, 5);
    // A growing item may not be centred as well: the sliders fill their cell.
    m_sizer->Add(m_sensitivity, 1, wxALL | wxEXPAND, 5);
    m_sizer->Add(m_ratioCaption, 1, flags, 5);
    m_sizer->Add(m_lineRatio, 1, wxALL | wxEXPAND, 5);
    // An empty row between the last slider and the Done button.
    m_sizer->AddStretchSpacer(1);
    m_sizer->Add(m_done, 1, flags, 5);
    // Extra width goes to the single column when the dialog is widened: the sliders stretch with
    // it, while the other controls stay centred.
    m_sizer->AddGrowableCol(0);

    SetSizer(m_sizer);
    // Fit sizes the dialog to its contents and SetSizeHints makes that the smallest size it can be
    // dragged to. Centring comes last because it depends on the final size.
    m_sizer->Fit(this);
    m_sizer->SetSizeHints(this);
    CentreOnParent();
}

// Code that asks the dialog for its title gets this text and not the "DragScroll" passed to the
// base constructor.
wxString DragScrollerCfg::GetTitle() const
{
    return _("Mouse Drag Scrolling");
}

void DragScrollerCfg::OnDone(wxCommandEvent& WXUNUSED(event))
{
    // The owner takes the values while the controls still exist, and schedules the dialog's
    // destruction. EndModal then returns control to OnSettingsMenu, which sees the dialog already
    // scheduled and does not destroy it again.
    if (m_owner)
        m_owner->OnDialogDone(this);
    // EndModal may only be called while a modal loop is running.
    if (IsModal())
        EndModal(0);
}
