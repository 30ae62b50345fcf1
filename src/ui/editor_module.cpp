// The editor component's start-up module: puts the component's image
// provider on top of the toolkit's provider stack, has menus show only their
// own keys, and has what has gone (notebook pages, widgets) answer a
// reader quietly.
#include "platform/readers/gone_accessibles.h"
#include "platform/toolkit/toolkit_settings.h"
#include "ui/art_provider.h"

#include <wx/link.h>
#include <wx/module.h>

class TwEditorModule : public wxModule
{
public:
    TwEditorModule()
    {
        // The toolkit's own providers must be in place first, so that ours
        // lands above them.
        AddDependency("wxArtProviderModule");
    }

    bool OnInit() override
    {
        // The toolkit owns the provider from here and deletes it at exit.
        wxArtProvider::Push(new TwEditorArtProvider);
        platform::DropStockMenuKeys();
        platform::QuietGoneAccessibles();
        return true;
    }

    void OnExit() override {}

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorModule, wxModule);

wxFORCE_LINK_THIS_MODULE(tw_editor_module)
