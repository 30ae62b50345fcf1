// The main window with every part, shown for the first time, and the sizes
// it and its documents' notebook were given on the way there (the
// notebook's only while it showed): what the window's first show under a
// window manager is judged by.
#pragma once

#include "app/tarnwick_app.h"
#include "platform/toolkit/first_show.h"
#include "support/test_support.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <vector>

namespace twtest {

class FirstShownFrame
{
public:
    FirstShownFrame(const wxString& title, const wxSize& asked)
        : frame(new TwEditorFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), asked))
    {
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        options.SetOption(TWE_OPTION_FRAME,
                          wxString::Format("%ld", long(TWE_FRAME_NOTEBOOK | TWE_FRAME_SIDEBAR |
                                                       TWE_FRAME_TOOLBAR | TWE_FRAME_MENUBAR |
                                                       TWE_FRAME_STATUSBAR)));
        options.GetMenuManager()->InitForNotebook();
        frame->CreateOptions(options);
        frame->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            sizes.push_back(event.GetSize());
            event.Skip();
        });
        notebook = frame->GetEditorNotebook();
        if (notebook)
            notebook->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
                if (notebook->IsShownOnScreen())
                    notebookSizes.push_back(event.GetSize());
                event.Skip();
            });
    }
    ~FirstShownFrame()
    {
        frame->Destroy();
        PumpEvents();
    }
    FirstShownFrame(const FirstShownFrame&) = delete;
    FirstShownFrame& operator=(const FirstShownFrame&) = delete;

    // Shows the window as the program does; false when it never came on
    // screen.
    bool Show()
    {
        platform::ShowTopLevel(*frame);
        bool onScreen = false;
        platform::WhenOnScreen(frame, [&onScreen] { onScreen = true; });
        return PumpUntil([&onScreen] { return onScreen; });
    }

    TwEditorFrame* frame;
    TwEditorNotebook* notebook = nullptr;
    std::vector<wxSize> sizes;
    std::vector<wxSize> notebookSizes;
};

} // namespace twtest
