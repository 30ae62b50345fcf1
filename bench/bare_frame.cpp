// The toolkit's own share of a start: a bare frame with a one-item menu bar,
// a status bar and one styled-text control holding the file, titled with the
// file's name and shown. Started by bench_start_to_idle as the program to
// time (it takes the program's arguments and reads only the last), under
// callgrind it counts what any wxWidgets program pays before it is idle.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>

namespace {

class BareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        // No command-line parsing: the options are the program's, not ours.
        const wxString file = argc > 1 ? argv[argc - 1] : wxString();
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxFileName(file).GetFullName(),
                                  wxDefaultPosition, wxSize(800, 600));
        auto* menu = new wxMenu;
        menu->Append(wxID_EXIT);
        auto* bar = new wxMenuBar;
        bar->Append(menu, "&File");
        frame->SetMenuBar(bar);
        frame->CreateStatusBar();
        auto* text = new wxStyledTextCtrl(frame);
        text->LoadFile(file);
        frame->Bind(
            wxEVT_MENU, [frame](wxCommandEvent&) { frame->Close(); }, wxID_EXIT);
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(BareFrameApp);
