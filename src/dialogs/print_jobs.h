// The program-wide print settings and the toolkit's print jobs that an editor
// runs over a printout: printing with the printer dialog and the preview frame.
#pragma once

#include <wx/gdicmn.h>

#include <memory>

class wxPageSetupDialogData;
class wxPreviewFrame;
class wxPrintData;
class wxPrintout;
class wxWindow;

// The printer settings (US Letter until the user chooses otherwise) and the
// page settings (20 mm margins on every side), made on first use and shared by
// every editor until the toolkit shuts down (TwEditorPrintout keeps them).
// Callers copy the user's choices into them.
wxPrintData& SharedPrintData();
wxPageSetupDialogData& SharedPageSetupData();

// Prints with the printer dialog first. The printer settings the dialog ends
// with are kept unless the printer failed; a failure is reported over the
// parent. True only when the document was printed (a cancelled dialog or a
// missing printout print nothing).
bool RunPrintJob(wxWindow* parent, std::unique_ptr<wxPrintout> printout);

// Opens the preview frame over two printouts of one document: one to show,
// one to print from the preview. Returns the shown frame, which lives on by
// itself, or null, with a message over the parent, when no preview can be made.
wxPreviewFrame* OpenPrintPreview(wxWindow* parent, std::unique_ptr<wxPrintout> preview,
                                 std::unique_ptr<wxPrintout> print);

// The preview frame's place on a display with the given client area: at most
// 600 by 700 pixels from the area's top-left corner, less 20 pixels on every side.
wxRect PreviewFrameRect(const wxRect& clientArea);
