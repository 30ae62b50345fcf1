// Start-up rules that need no window: the main frame's size, the frame bits
// of the chosen mode, and sorting out the documents named on the command line.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>

// A third of the display's width plus a sixteenth of that third, and a
// quarter again as high (1920 gives 680 by 850).
wxSize MainFrameSize(int displayWidth);

// Single-file mode trades the notebook for one split view; otherwise the
// notebook gets the sidebar.
long FrameBitsForMode(long frameBits, bool singleFile);

// Every file matching each filespec's name part in its folder and all
// folders below (hidden ones too), each filespec's matches in name order.
// Stops at `maximum` names and answers true when that limit was reached.
bool CollectFilesRecursively(const wxArrayString& specs, size_t maximum, wxArrayString& files);

struct StartupDocuments
{
    wxArrayString files;     // in command-line order
    wxArrayString wildcards; // names with wildcard characters, opened by nobody
};

// Names with wildcards go to their own list and existing folders are dropped.
StartupDocuments SortStartupDocuments(const wxArrayString& names);

// The "Unable to load file(s)" message for the names with wildcards.
wxString WildcardProblemMessage(const wxArrayString& wildcards);
