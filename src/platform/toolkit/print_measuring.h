// A DC that measures text as the printer does, so that a document is laid out
// in the same pages whatever device its pages are drawn on.
#pragma once

#include <memory>

class wxDC;

namespace platform {

// Measures text in its logical units without fitting the metrics to any
// device's pixels, as GTK's print surfaces (PDF, PostScript) measure: text
// measures the same at every scale, on paper and in a preview's bitmap
// alike. Anything drawn on it is shown nowhere.
std::unique_ptr<wxDC> NewPrintMeasuringDC();

// Has the DC draw text with the measuring DC's metrics: a preview's bitmap
// would fit each glyph's advance to its pixels at the preview's zoom, which
// makes a run of text wider than measured and draws it over the next one.
void DrawTextAsMeasuredForPrint(wxDC& dc);

} // namespace platform
