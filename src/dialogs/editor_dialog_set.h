// The dialogs every editor opens over itself, as one set that whoever builds
// the editors keeps and hands them through their options; and the opener of
// the notebook's list of its pages, handed to the notebook or its frame.
#pragma once

#include <memory>

class TwEditorDialogs;
class TwEditorNotebook;

// A set holds nothing of its own: one serves any number of editors, in any
// window.
std::unique_ptr<TwEditorDialogs> MakeEditorDialogSet();

// Shows the list of the notebook's pages and waits for it to close.
void OpenWindowsList(TwEditorNotebook& notebook);
