// Abbreviations: the table, its configuration group, the menu items and
// the expansion at the caret.
#include "addons/abbreviations.h"

#include "addons/abbreviation_templates.h"
#include "addons/window_tree.h"
#include "editor/config_settings.h"
#include "editor/config_text.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_frame.h"

#include <wx/config.h>
#include <wx/menu.h>

#include <cstring>
#include <map>

namespace {
const wxString GROUP = wxT("/TwEditor/Abbreviations");

// The names of the group's own entries, as the file holds them.
wxArrayString EntryNames(wxConfigBase& config)
{
    config.SetPath(GROUP);
    wxArrayString names;
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more;
         more = config.GetNextEntry(name, cookie))
        names.Add(name);
    return names;
}
} // namespace

Abbreviations::Abbreviations(TwEditorFrame* mainFrame, wxMenuBar* mainMenuBar) : m_frame(mainFrame)
{
    LoadTemplates();
    AddMenuItems(mainMenuBar);
}

Abbreviations::~Abbreviations()
{
    SaveTemplates();
    if (m_frame) {
        m_frame->Unbind(wxEVT_MENU, &Abbreviations::ExpandAtCaret, this, ID_TWE_ABBREV_COMPLETE);
        m_frame->Unbind(wxEVT_MENU, &Abbreviations::ShowEditor, this, ID_TWE_ABBREVIATIONS);
    }
}

void Abbreviations::LoadTemplates()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    m_keywords.clear();
    ConfigPathGuard restore(*config);
    for (const wxString& keyword : EntryNames(*config)) {
        // A name the file cannot address as one entry stays in the file untouched.
        if (!IsStorableConfigName(keyword))
            continue;
        const wxString stored = config->Read(GROUP + wxT("/") + keyword, wxString());
        if (!stored.empty())
            m_keywords[keyword] = DecodeAbbreviationTemplate(stored);
    }
    if (!m_keywords.empty())
        return;
    // The defaults stand for an empty table as a whole: stored back as they
    // came, they are no table of this editor's and replace no other's.
    std::map<wxString, wxString> stored;
    for (const auto& entry : DefaultAbbreviations()) {
        m_keywords[entry.first] = entry.second;
        stored[entry.first] = EncodeAbbreviationTemplate(entry.second);
    }
    NoteConfigDefaultGroup(*config, GROUP, stored);
}

void Abbreviations::SaveTemplates()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    ConfigPathGuard restore(*config);
    // The group is replaced entry by entry, so that an entry this table
    // could not read (a damaged name, an empty template, a group below) is kept.
    for (const wxString& keyword : EntryNames(*config))
        if (IsStorableConfigName(keyword) && m_keywords.count(keyword) == 0 &&
            !config->Read(GROUP + wxT("/") + keyword, wxString()).empty())
            config->DeleteEntry(GROUP + wxT("/") + keyword);
    for (const auto& entry : m_keywords)
        if (IsStorableConfigName(entry.first))
            config->Write(GROUP + wxT("/") + entry.first, EncodeAbbreviationTemplate(entry.second));
}

void Abbreviations::AddMenuItems(wxMenuBar* menuBar)
{
    if (!menuBar || !m_frame)
        return;
    const int tools = menuBar->FindMenu(wxT("Tools"));
    if (tools != wxNOT_FOUND) {
        menuBar->GetMenu(tools)->Append(ID_TWE_ABBREV_COMPLETE, _("Abbrev-Complete\tCtrl-J"),
                                        _("Complete Abbreviation"));
        m_frame->Bind(wxEVT_MENU, &Abbreviations::ExpandAtCaret, this, ID_TWE_ABBREV_COMPLETE);
    }
    const int prefs = menuBar->FindMenu(wxT("Preferences"));
    wxMenu* prefsMenu = prefs != wxNOT_FOUND ? menuBar->GetMenu(prefs) : nullptr;
    if (prefsMenu && prefsMenu->GetMenuItemCount() >= 2) {
        prefsMenu->Insert(prefsMenu->GetMenuItemCount() - 2, ID_TWE_ABBREVIATIONS,
                          wxT("Abbreviations..."), wxT("Edit Abbreviations"));
        m_frame->Bind(wxEVT_MENU, &Abbreviations::ShowEditor, this, ID_TWE_ABBREVIATIONS);
    }
}

wxString Abbreviations::LineIndent(int line)
{
    TwEditor* editor = CurrentEditor(m_frame);
    if (!editor)
        return wxString();
    if (line == -1)
        line = editor->GetCurrentLine();
    const wxString text = editor->GetLine(line);
    size_t end = 0;
    while (end < text.length() && (text[end] == wxT(' ') || text[end] == wxT('\t')))
        ++end;
    return text.Left(end);
}

void Abbreviations::ExpandAtCaret(wxCommandEvent& WXUNUSED(event))
{
    TwEditor* editor = CurrentEditor(m_frame);
    if (!editor || editor->GetReadOnly())
        return;
    const int caret = editor->GetCurrentPos();
    const int start = editor->WordStartPosition(caret, true);
    if (start >= caret)
        return;
    const wxString indent = LineIndent();
    const auto found = m_keywords.find(editor->GetTextRange(start, caret));
    if (found == m_keywords.end())
        return;
    // The template's line ends become the document's own.
    const AbbreviationExpansion expansion =
        ExpandAbbreviation(found->second, indent, editor->GetEOLString());

    UndoGroup undo(*editor);
    editor->SetSelection(start, caret);
    editor->ReplaceSelection(wxString());
    editor->InsertText(start, expansion.text);
    int place = start;
    if (expansion.caret >= 0) {
        // The control counts positions in UTF-8 bytes.
        place += int(std::strlen(expansion.text.Left(expansion.caret).utf8_str()));
    }
    editor->SetEmptySelection(place);
    editor->EnsureCaretVisible();
}
