// Tarnwick's entry point. Until the main frame exists, a plain top-level
// window holds one editor, with the files of the command line loaded into it.
#include "editor/tw_editor.h"

#include <wx/app.h>
#include <wx/frame.h>

namespace {
class TarnwickBootstrapApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        SetAppName("Tarnwick");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Tarnwick", wxDefaultPosition,
                                  wxSize(800, 600));
        auto* editor = new TwEditor(frame, wxID_ANY);
        TwEditorOptions options;
        editor->CreateOptions(options);
        if (argc > 1)
            editor->LoadFile(argv[1]);
        frame->Show();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP(TarnwickBootstrapApp);
