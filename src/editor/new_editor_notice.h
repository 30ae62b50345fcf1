// Who serves every editor of the program, wherever it is made (the key
// binder gives each one its keys), hears of each new editor here, once the
// editor is whole: TwEditor::Create announces it as it ends. Who keeps marks
// of a file's lines outside its document (the debugger's breakpoints) hears
// here when a document comes to show a file.
#pragma once

#include <functional>

class TwEditor;

// `owner` names the listener for StopListeningForNewEditors; one listener per
// owner (a second replaces the first).
void ListenForNewEditors(const void* owner, std::function<void(TwEditor&)> listener);
void StopListeningForNewEditors(const void* owner);
// Tells the listeners of the editor, in the order they came.
void AnnounceNewEditor(TwEditor& editor);

// The same for documents that now show a file: its text was loaded (again),
// so that the document holds none of the marks it had, or the document was
// given another file's name. The editor is one view of the document.
void ListenForDocumentFiles(const void* owner, std::function<void(TwEditor&)> listener);
void StopListeningForDocumentFiles(const void* owner);
void AnnounceDocumentFile(TwEditor& editor);
