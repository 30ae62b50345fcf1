// The editor component's image provider: serves the built-in menu and toolbar
// images by art id and declines every other id.
#pragma once

#include "ui/art_ids.h"

#include <wx/artprov.h>

class TwEditorArtProvider : public wxArtProvider
{
public:
    // The built-in image of the art id (compared case-sensitively), or the
    // null bitmap for any other id.
    static wxBitmap LookupBitmap(const wxArtID& id);

protected:
    // On a dark theme the picture is turned to stand out from the dark
    // background as it does from a light one. A default-size request is
    // centred on a transparent canvas of the client's size hint when the hint
    // is larger both ways.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client,
                          const wxSize& size) override;
};
