// Building a styled-text document off screen through the control's own
// loader, so that a large file goes in piece by piece and the finished
// document can be swapped into the views at once.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <utility>
#include <vector>

class wxStyledTextCtrl;

// The control's document loader as the control hands it out. Only the
// control implements it; it is declared here at namespace scope (never in an
// anonymous namespace, where the compiler may conclude that nothing
// implements it and turn every call into a trap). The slot order is the
// control's: release, add, convert.
class StcLoaderInterface
{
public:
    // Drops the loader's reference; the document goes with it.
    virtual int Release() = 0;
    // Appends the bytes to the document; 0 on success, else a wxSTC_STATUS_* code.
    virtual int AddData(const char* data, int length) = 0;
    // The loaded document, for SetDocPointer; still holds the loader's reference.
    virtual void* ConvertToDocument() = 0;

protected:
    ~StcLoaderInterface() = default;
};

// One document being loaded. Until TakeDocument, the destructor throws the
// half-built document away, so a failed load touches no view.
class DocumentLoader
{
public:
    // Asks the control for a loader with room for `reserve` bytes.
    DocumentLoader(const wxStyledTextCtrl& control, size_t reserve);
    ~DocumentLoader();
    DocumentLoader(const DocumentLoader&) = delete;
    DocumentLoader& operator=(const DocumentLoader&) = delete;

    // False when the control could not make a loader (no memory).
    bool IsOk() const { return m_loader != nullptr; }
    // Appends the text; false when the document could not take it.
    bool Add(const char* data, size_t size);
    // The finished document with one reference the caller now owns (give it
    // back with ReleaseDocument once a view holds it).
    void* TakeDocument();

private:
    StcLoaderInterface* m_loader = nullptr;
};

// What a document carries besides its text, which a fresh document starts
// without: taken from the document being replaced, given to its successor.
// Everything else a view shows (styles, margins, wrapping) belongs to the
// view and survives a swap by itself.
struct DocumentSettings
{
    int codePage = 0;
    int eolMode = 0;
    int tabWidth = 8;
    int indent = 0;
    bool useTabs = true;
    bool tabIndents = true;
    bool backSpaceUnIndents = false;
    bool readOnly = false;
    bool undoCollection = true;
    int lexer = 0;
    std::vector<std::pair<wxString, wxString>> properties; // the lexer's, and "fold"

    // The settings of the document the control shows.
    static DocumentSettings Of(wxStyledTextCtrl& control);
    // Gives them to the document the control shows now.
    void ApplyTo(wxStyledTextCtrl& control) const;
};
