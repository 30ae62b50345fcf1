// Drag-scrolling without a window: the six settings with their stored keys,
// defaults and limits, and how far one pointer movement scrolls.
#pragma once

#include <wx/string.h>

class wxConfigBase;

struct DragScrollSettings
{
    bool enabled = true;      // "MouseDragScrollEnabled"
    bool focusFollows = true; // "MouseEditorFocusEnabled"
    int direction = 0;        // "MouseDragDirection": 0 with the mouse, 1 opposite
    int dragKey = 0;          // "MouseDragKey": 0 right button, 1 middle button
    int sensitivity = 5;      // "MouseDragSensitivity", 1 to 10
    int lineRatio = 30;       // "MouseToLineRatio", percent, 10 to 100
};

// Values outside the settings dialog's limits brought to the nearest limit.
DragScrollSettings ClampDragScrollSettings(DragScrollSettings settings);

// Reads the keys under `group`; a missing key keeps the value it has.
void ReadDragScrollSettings(wxConfigBase& config, const wxString& group,
                            DragScrollSettings& settings);
// Writes all six keys, booleans as 1 and 0.
void WriteDragScrollSettings(wxConfigBase& config, const wxString& group,
                             const DragScrollSettings& settings);

struct DragScrollStep
{
    int columns = 0;
    int lines = 0;
    bool moveReference = false; // the movement was worth a unit: measure from here on
};

// One motion of `dx`, `dy` pixels from the reference point: slow movement
// scrolls by the ratio, fast movement is boosted by the sensitivity; the
// larger axis wins (lines on a tie); `direction` is -1 or +1.
DragScrollStep ComputeDragScrollStep(int dx, int dy, double ratio, int sensitivity, int direction);
