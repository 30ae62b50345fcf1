// Drag-scrolling without a window: settings and scroll steps.
#include "addons/drag_scroll_rules.h"

#include "editor/config_settings.h"

#include <wx/config.h>

#include <algorithm>
#include <cstdlib>

namespace {
// The stored form of the settings, in the order they are written.
struct SettingRow
{
    const wchar_t* key;
    // Each row sets either `flag` or `number` and leaves the other null, which is how the loops
    // below tell booleans from numbers. The limits are applied to numbers only.
    bool DragScrollSettings::*flag;
    int DragScrollSettings::*number;
    int low;
    int high;
};

const SettingRow SETTINGS[] = {
    {L"MouseDragScrollEnabled", &DragScrollSettings::enabled, nullptr, 0, 1},
    {L"MouseEditorFocusEnabled", &DragScrollSettings::focusFollows, nullptr, 0, 1},
    {L"MouseDragDirection", nullptr, &DragScrollSettings::direction, 0, 1},
    {L"MouseDragKey", nullptr, &DragScrollSettings::dragKey, 0, 1},
    {L"MouseDragSensitivity", nullptr, &DragScrollSettings::sensitivity, 1, 10},
    {L"MouseToLineRatio", nullptr, &DragScrollSettings::lineRatio, 10, 100},
};
} // namespace

DragScrollSettings ClampDragScrollSettings(DragScrollSettings settings)
{
    for (const SettingRow& row : SETTINGS)
        if (row.number)
            settings.*row.number = std::clamp(settings.*row.number, row.low, row.high);
    return settings;
}

void ReadDragScrollSettings(wxConfigBase& config, const wxString& group,
                            DragScrollSettings& settings)
{
    // Each is read with the value held as its default: storing it unchanged
    // is no change.
    for (const SettingRow& row : SETTINGS) {
        const long held = row.flag ? (settings.*row.flag ? 1 : 0) : settings.*row.number;
        long value = 0;
        if (!ReadSetting(config, group + wxT("/") + row.key, &value, held))
            continue;
        // Any nonzero value counts as true. A number is clamped while still a long, so a stored
        // MouseToLineRatio of 250 becomes 100 and a huge value cannot wrap when narrowed to int.
        if (row.flag)
            settings.*row.flag = value != 0;
        else
            settings.*row.number = int(std::clamp<long>(value, row.low, row.high));
    }
}

void WriteDragScrollSettings(wxConfigBase& config, const wxString& group,
                             const DragScrollSettings& settings)
{
    for (const SettingRow& row : SETTINGS) {
        const long value = row.flag ? (settings.*row.flag ? 1 : 0) : settings.*row.number;
        config.Write(group + wxT("/") + row.key, value);
    }
}

DragScrollStep ComputeDragScrollStep(int dx, int dy, double ratio, int sensitivity, int direction)
{
    DragScrollStep step;
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // At ratio 0.3, 3 pixels are worth 0.9: the reference stays, and the next motion is measured
    // over the longer distance. 4 pixels are worth 1.2 and move it.
    step.moveReference = ax * ratio >= 1 || ay * ratio >= 1;
    // The pixels needed for each whole step of boost: 91 at sensitivity 1, 51 at 5, 1 at 10.
    int divisor = 101 - 10 * sensitivity;
    if (divisor == 0)
        divisor = 1;
    // The division is between integers, so the boost grows in whole steps. At ratio 0.3 and
    // sensitivity 5, 10 pixels down keep the factor 0.3 and give 3 lines; 60 pixels raise it to
    // 1.3 and give 78.
    const double horizontal = ratio + ax / divisor;
    const double vertical = ratio + ay / divisor;
    if (ax > ay)
        step.columns = int(dx * horizontal);
    else
        step.lines = int(dy * vertical);
    step.columns *= direction;
    step.lines *= direction;
    return step;
}
