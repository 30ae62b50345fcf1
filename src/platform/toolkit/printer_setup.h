// Printer set-up with the print dialog of the desktop the program runs on:
// GTK's own, shown to choose the printer and its settings without printing.
#pragma once

class wxPrintData;
class wxWindow;

namespace platform {

// Whether the print settings are those of the toolkit's GTK printing, which
// RunPrinterSetup can show.
bool IsDesktopPrintData(const wxPrintData& data);

// Shows the desktop's print dialog over the parent's window, starting from
// the settings, and stores what the user chose there (printer, copies, pages,
// paper, orientation) into them when the user confirms. False when cancelled.
// The toolkit's wxPrintDialog is not used for this: shown on its own, without
// a print job, wxWidgets 3.2.2 answers Cancel to a confirmed GTK dialog and so
// drops the choice.
bool RunPrinterSetup(wxWindow* parent, wxPrintData& data);

} // namespace platform
