// A question with a few fixed answers in the toolkit's single-choice dialog.
#include "ui/short_list_choice.h"

#include "platform/toolkit/first_show.h"
#include "platform/toolkit/toolkit_sizes.h"

#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {

// The dialog's list of choices: the one list box among its windows.
wxListBox* ChoiceList(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* list = wxDynamicCast(child, wxListBox))
            return list;
        if (wxListBox* list = ChoiceList(child))
            return list;
    }
    return nullptr;
}

} // namespace

int ChooseFromShortList(wxWindow* parent, const wxString& message, const wxString& caption,
                        int count, const wxString* choices, int current)
{
    wxSingleChoiceDialog dialog(parent, message, caption, count, choices);
    dialog.SetSelection(current);
    // The toolkit sizes the list by its font, a few pixels a row short of
    // GTK's rows: it would show two and a half of three choices beside a
    // scroll bar too short to draw.
    if (wxListBox* list = ChoiceList(&dialog)) {
        int height = platform::ListNaturalHeight(list);
        // Where GTK cannot be asked, half a line more a row than wx's guess,
        // more than GTK pads a row with: a few rows, and no scroll bar.
        if (height == 0)
            height = list->GetBestSize().y + int(list->GetCount()) * list->GetCharHeight() / 2;
        if (height > list->GetSize().y) {
            list->SetMinSize(wxSize(-1, height));
            dialog.GetSizer()->SetSizeHints(&dialog);
            dialog.Centre(wxBOTH);
        }
    }
    return platform::ShowModalDialog(dialog) == wxID_OK ? dialog.GetSelection() : -1;
}
