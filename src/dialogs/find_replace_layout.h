// The controls of the find and replace panel and the sizers that arrange
// them, built as one generated layout.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

enum
{
    ID_TWE_FINDDLG_FIND_COMBO = 20033,
    ID_TWE_FINDDLG_FIND_INSERT = 20034,
    ID_TWE_FINDDLG_REPLACE_LABEL = 20035,
    ID_TWE_FINDDLG_REPLACE_COMBO = 20036,
    ID_TWE_FINDDLG_REPLACE_INSERT = 20037,
    ID_TWE_FINDDLG_WHOLEWORD = 20038,
    ID_TWE_FINDDLG_BACKWARDS = 20039,
    ID_TWE_FINDDLG_MATCHCASE = 20040,
    ID_TWE_FINDDLG_WRAPAROUND = 20041,
    ID_TWE_FINDDLG_WORDSTART = 20042,
    ID_TWE_FINDDLG_REGEXP = 20043,
    ID_TWE_FINDDLG_FINDALL = 20044,
    ID_TWE_FINDDLG_BOOKMARKALL = 20045,
    ID_TWE_FINDDLG_SCOPE_WHOLE = 20046,
    ID_TWE_FINDDLG_SCOPE_CURSOR = 20047,
    ID_TWE_FINDDLG_SCOPE_ALLDOCS = 20048,
    ID_TWE_FINDDLG_FIND = 20049,
    ID_TWE_FINDDLG_REPLACE = 20050,
    ID_TWE_FINDDLG_REPLACE_FIND = 20051,
    ID_TWE_FINDDLG_REPLACE_ALL = 20052,
    ID_TWE_FINDDLG_DISMISS = 20117,
};

// Creates the controls as children of parent and returns the top sizer; with
// setSizer it becomes parent's sizer, and with fit as well it sizes parent.
wxSizer* CreateFindReplaceLayout(wxWindow* parent, bool fit, bool setSizer);
