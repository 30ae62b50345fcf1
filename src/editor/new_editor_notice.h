// Who serves every editor of the program, wherever it is made (the key
// binder gives each one its keys), hears of each new editor here, once the
// editor is whole: TwEditor::Create announces it as it ends.
#pragma once

#include <functional>

class TwEditor;

// `owner` names the listener for StopListeningForNewEditors; one listener per
// owner (a second replaces the first).
void ListenForNewEditors(const void* owner, std::function<void(TwEditor&)> listener);
void StopListeningForNewEditors(const void* owner);
// Tells the listeners of the editor, in the order they came.
void AnnounceNewEditor(TwEditor& editor);
