// The editor component's image provider: serves the built-in menu and toolbar
// images by art id and declines every other id.
#pragma once

#include <wx/artprov.h>

// The client id under which menus and toolbar ask for images.
#define wxART_TWEDIT_C wxART_MAKE_CLIENT_ID(wxART_TWEDIT)

#define wxART_TWEDIT_NEW wxART_MAKE_ART_ID(wxART_TWEDIT_NEW)
#define wxART_TWEDIT_OPEN wxART_MAKE_ART_ID(wxART_TWEDIT_OPEN)
#define wxART_TWEDIT_SAVE wxART_MAKE_ART_ID(wxART_TWEDIT_SAVE)
#define wxART_TWEDIT_SAVEALL wxART_MAKE_ART_ID(wxART_TWEDIT_SAVEALL)
#define wxART_TWEDIT_SAVEAS wxART_MAKE_ART_ID(wxART_TWEDIT_SAVEAS)
#define wxART_TWEDIT_PRINT wxART_MAKE_ART_ID(wxART_TWEDIT_PRINT)
#define wxART_TWEDIT_PRINTPREVIEW wxART_MAKE_ART_ID(wxART_TWEDIT_PRINTPREVIEW)
#define wxART_TWEDIT_PRINTSETUP wxART_MAKE_ART_ID(wxART_TWEDIT_PRINTSETUP)
#define wxART_TWEDIT_PRINTPAGESETUP wxART_MAKE_ART_ID(wxART_TWEDIT_PRINTPAGESETUP)
#define wxART_TWEDIT_EXIT wxART_MAKE_ART_ID(wxART_TWEDIT_EXIT)
#define wxART_TWEDIT_CUT wxART_MAKE_ART_ID(wxART_TWEDIT_CUT)
#define wxART_TWEDIT_COPY wxART_MAKE_ART_ID(wxART_TWEDIT_COPY)
#define wxART_TWEDIT_PASTE wxART_MAKE_ART_ID(wxART_TWEDIT_PASTE)
#define wxART_TWEDIT_FIND wxART_MAKE_ART_ID(wxART_TWEDIT_FIND)
#define wxART_TWEDIT_FINDNEXT wxART_MAKE_ART_ID(wxART_TWEDIT_FINDNEXT)
#define wxART_TWEDIT_FINDDOWN wxART_MAKE_ART_ID(wxART_TWEDIT_FINDDOWN)
#define wxART_TWEDIT_REPLACE wxART_MAKE_ART_ID(wxART_TWEDIT_REPLACE)
#define wxART_TWEDIT_UNDO wxART_MAKE_ART_ID(wxART_TWEDIT_UNDO)
#define wxART_TWEDIT_REDO wxART_MAKE_ART_ID(wxART_TWEDIT_REDO)
#define wxART_TWEDIT_DEBUG_RUN wxART_MAKE_ART_ID(wxART_TWEDIT_DEBUG_RUN)
#define wxART_TWEDIT_DEBUG_NEXT wxART_MAKE_ART_ID(wxART_TWEDIT_DEBUG_NEXT)
#define wxART_TWEDIT_DEBUG_STEPINTO wxART_MAKE_ART_ID(wxART_TWEDIT_DEBUG_STEPINTO)
#define wxART_TWEDIT_DEBUG_STEPOUT wxART_MAKE_ART_ID(wxART_TWEDIT_DEBUG_STEPOUT)
#define wxART_TWEDIT_DEBUG_QUIT wxART_MAKE_ART_ID(wxART_TWEDIT_DEBUG_QUIT)

class TwEditorArtProvider : public wxArtProvider
{
public:
    // The built-in image of the art id (compared case-sensitively), or the
    // null bitmap for any other id.
    static wxBitmap LookupBitmap(const wxArtID& id);

protected:
    // A default-size request is centred on a transparent canvas of the
    // client's size hint when the hint is larger both ways.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client,
                          const wxSize& size) override;
};
