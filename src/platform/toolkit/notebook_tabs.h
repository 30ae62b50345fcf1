// A notebook's tab titles kept to a length the tab row can show. The toolkit
// (wx 3.2.2 on GTK 3.24.38, Debian 12) sizes a tab to its whole title and has
// no call to shorten one or to give a tab a tooltip; a tab wider than the
// notebook is not drawn at all, and GTK complains of the size it is left.
// This reaches into the tab wx builds: the label inside it.
#pragma once

class wxWindow;

namespace platform {

// Has every tab of the notebook draw a title longer than `maxChars`
// characters shortened, with an ellipsis in its middle so that the end of a
// file name stays in sight, and show the whole title as the tab's tooltip.
// The page texts stay whole. Call it again once tabs are added or retitled.
// A toolkit patch (see toolkit_patches.h): nothing done with it off, where
// the caller gives the tabs shortened texts themselves.
void ShortenNotebookTabs(wxWindow* notebook, int maxChars);
// Whether ShortenNotebookTabs does its work (the patch is on).
bool ToolkitShortensTabTitles();

} // namespace platform
