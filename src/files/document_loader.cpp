// The off-screen document loader; see document_loader.h.
#include "files/document_loader.h"

#include <wx/stc/stc.h>

#include <algorithm>
#include <climits>

// Feeds text into a document held by the control's loader and carries per-document settings over
// to a successor. The loader pointer is the shared state: Add appends through it, TakeDocument
// gives its reference away and nulls it, and the destructor releases whatever is left.
// DocumentSettings::Of has to read the old document before the swap, and ApplyTo runs once the
// control shows the new one.
DocumentLoader::DocumentLoader(const wxStyledTextCtrl& control, size_t reserve)
{
    const int bytes = static_cast<int>(std::min<size_t>(reserve, INT_MAX));
    m_loader = static_cast<StcLoaderInterface*>(control.CreateLoader(bytes));
}

DocumentLoader::~DocumentLoader()
{
    if (m_loader)
        m_loader->Release();
}

bool DocumentLoader::Add(const char* data, size_t size)
{
    if (!m_loader)
        return false;
    while (size > 0) {
        // AddData takes an int length, so larger input is cut: 3,000,000,000 bytes go in as
        // 2,147,483,647 and then 852,516,353.
        const int piece = static_cast<int>(std::min<size_t>(size, INT_MAX));
        if (m_loader->AddData(data, piece) != wxSTC_STATUS_OK)
            return false;
        data += piece;
        size -= static_cast<size_t>(piece);
    }
    return true;
}

void* DocumentLoader::TakeDocument()
{
    if (!m_loader)
        return nullptr;
    void* document = m_loader->ConvertToDocument();
    // With the pointer cleared, the destructor releases nothing, a second call returns null and
    // Add returns false.
    m_loader = nullptr;
    return document;
}

DocumentSettings DocumentSettings::Of(wxStyledTextCtrl& control)
{
    DocumentSettings settings;
    settings.codePage = control.GetCodePage();
    settings.eolMode = control.GetEOLMode();
    settings.tabWidth = control.GetTabWidth();
    settings.indent = control.GetIndent();
    settings.useTabs = control.GetUseTabs();
    settings.tabIndents = control.GetTabIndents();
    settings.backSpaceUnIndents = control.GetBackSpaceUnIndents();
    settings.readOnly = control.GetReadOnly();
    settings.undoCollection = control.GetUndoCollection();
    settings.lexer = control.GetLexer();
    // The null escape character turns off wxSplit's default backslash escaping.
    wxArrayString names = wxSplit(control.PropertyNames(), '\n', '\0');
    if (names.Index(wxS("fold")) == wxNOT_FOUND)
        names.Add(wxS("fold"));
    for (const wxString& name : names)
        if (!name.empty())
            settings.properties.emplace_back(name, control.GetProperty(name));
    return settings;
}

void DocumentSettings::ApplyTo(wxStyledTextCtrl& control) const
{
    // The code page first: it decides how the text is measured in characters.
    if (control.GetCodePage() != codePage)
        control.SetCodePage(codePage);
    control.SetEOLMode(eolMode);
    control.SetTabWidth(tabWidth);
    control.SetIndent(indent);
    control.SetUseTabs(useTabs);
    control.SetTabIndents(tabIndents);
    control.SetBackSpaceUnIndents(backSpaceUnIndents);
    control.SetUndoCollection(undoCollection);
    // The property names were listed by this lexer, so it is in place before they are set.
    if (control.GetLexer() != lexer)
        control.SetLexer(lexer);
    for (const auto& [name, value] : properties)
        control.SetProperty(name, value);
    control.SetReadOnly(readOnly);
}
