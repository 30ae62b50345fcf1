// The layout of the document properties dialog.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

// The value controls, one per row; the file name is a read-only text field,
// the others static texts.
enum
{
    ID_TWE_PROPERTIES_FILENAME = 20021,
    ID_TWE_PROPERTIES_SIZE = 20022,
    ID_TWE_PROPERTIES_OPENED = 20023,
    ID_TWE_PROPERTIES_MODIFIED = 20024,
    ID_TWE_PROPERTIES_ACCESSED = 20025,
    ID_TWE_PROPERTIES_CREATED = 20026,
    ID_TWE_PROPERTIES_LANGUAGE = 20027,
    ID_TWE_PROPERTIES_LINES = 20028,
    ID_TWE_PROPERTIES_CHARACTERS = 20029,
    ID_TWE_PROPERTIES_WORDS = 20030,
    ID_TWE_PROPERTIES_TABS = 20031,
    ID_TWE_PROPERTIES_EOLS = 20032,
};

// Three boxes of labelled values (file, information, statistics) and the OK
// button; the values hold placeholders that size the dialog.
wxSizer* CreatePropertiesLayout(wxWindow* parent, bool fit, bool setSizer);
