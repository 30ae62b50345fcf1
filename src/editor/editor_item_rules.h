// What the editor's menu items and tools show: which are enabled or ticked
// for the state of a document, and the labels that carry a current value.
// Pure data and functions, so that the rules can be checked without windows.
#pragma once

#include <wx/string.h>

#include <vector>

// The facts of one editor that its items depend on.
struct EditorItemFacts
{
    bool readOnly = false;
    bool selected = false;           // the selection is not empty
    bool multiLineSelection = false; // selected, and start and end on different lines
    bool modified = false;
    bool hasFileName = false;
    bool canPaste = false;
    bool canUndo = false;
    bool canRedo = false;
    bool foldMargin = false; // the fold margin is wider than 0
};

enum class EditorItemAction
{
    Enable,
    Check,
};

struct EditorItemState
{
    int id;
    EditorItemAction action;
    bool state;
};

// The enable and check states of the editor's items, in the order in which
// they are applied.
std::vector<EditorItemState> EditorItemStates(const EditorItemFacts& facts);

// The values that appear in item labels.
struct EditorLabelValues
{
    int edgeColumn = 0;
    int zoom = 0;
    int tabWidth = 0;
    int indentWidth = 0;
    int eolMode = 0; // the control's mode: 0 CR LF, 1 CR, 2 LF
};

struct EditorItemLabel
{
    int id;
    wxString label;
};

// The labels of the items that show a value, translated, in their order.
std::vector<EditorItemLabel> EditorItemLabels(const EditorLabelValues& values);
