// The insert-characters pop-up menu shared by the find panel and the
// insert-text dialog: its items' pieces and the carets of its combo boxes.
#include "dialogs/insert_chars_menu.h"

#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <wx/combobox.h>
#include <wx/menu.h>

namespace {

// What each item puts into the text, and where the caret goes relative to
// the end of the inserted text.
struct InsertItem
{
    // The command id of the menu item; FindItem searches the table by it.
    int id;
    const wchar_t* text;
    // Zero leaves the caret after the piece and a negative value steps back into it: "\(\)" is
    // four characters long, so -2 puts the caret between the two pairs.
    int caretAdjust;
};
const InsertItem kInsertItems[] = {
    {ID_TWE_INSERT_CHAR_TAB, L"\t", 0},
    {ID_TWE_INSERT_CHAR_CR, L"\r", 0},
    {ID_TWE_INSERT_CHAR_LF, L"\n", 0},
    {ID_TWE_INSERT_REGEXP_ANYCHAR, L".", 0},
    {ID_TWE_INSERT_REGEXP_RANGE, L"[]", -1},
    {ID_TWE_INSERT_REGEXP_NOTRANGE, L"[^]", -1},
    {ID_TWE_INSERT_REGEXP_BEGINLINE, L"^", 0},
    {ID_TWE_INSERT_REGEXP_ENDLINE, L"$", 0},
    {ID_TWE_INSERT_REGEXP_TAGGED, L"\\(\\)", -2},
    {ID_TWE_INSERT_REGEXP_0MORE, L"*", 0},
    {ID_TWE_INSERT_REGEXP_1MORE, L"+", 0},
    {ID_TWE_INSERT_REGEXP_01, L"?", 0},
    {ID_TWE_INSERT_REGEXP_ALPHANUM, L"[a-zA-Z][0-9]", 0},
    {ID_TWE_INSERT_REGEXP_ALPHA, L"[a-zA-Z]", 0},
    {ID_TWE_INSERT_REGEXP_DIGIT, L"[0-9]", 0},
    {ID_TWE_INSERT_REGEXP_TAB, L"\\t", 0},
};

// Null means that the id puts nothing into a text, which is how Inserts and Insert tell other
// commands apart.
const InsertItem* FindItem(int id)
{
    for (const InsertItem& item : kInsertItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

// A combo box's text entry may hold the focus as a window of its own.
bool IsOrInside(const wxWindow* window, const wxWindow* box)
{
    // Walks from the window up through its parents; a null window, as when nothing holds the
    // focus, gives false at once.
    for (; window; window = window->GetParent())
        if (window == box)
            return true;
    return false;
}

} // namespace

InsertCharsMenu::InsertCharsMenu(int kinds)
    : m_menu(TwEditorMenuManager::CreateInsertCharsMenu(nullptr, kinds))
{
}

// Defined here because the header only declares wxMenu, and the unique_ptr needs the full type to
// delete it.
InsertCharsMenu::~InsertCharsMenu() = default;

// The pointer leads into m_targets, so it must not be kept across AddTarget, which can move the
// entries.
InsertCharsMenu::Target* InsertCharsMenu::Find(const wxComboBox* box)
{
    for (Target& target : m_targets)
        if (target.box == box)
            return &target;
    return nullptr;
}

void InsertCharsMenu::AddTarget(wxComboBox* box)
{
    // A null box or one added before is ignored. The caret starts at 0, so a box that never had
    // the focus gets its piece at the front.
    if (box && !Find(box))
        m_targets.push_back({box, 0});
}

void InsertCharsMenu::RememberCaret()
{
    const wxWindow* focus = wxWindow::FindFocus();
    // When no target holds the focus the carets stay as they were, which keeps the position after
    // the focus has moved to the button.
    for (Target& target : m_targets) {
        if (IsOrInside(focus, target.box)) {
            target.caret = target.box->GetInsertionPoint();
            return;
        }
    }
}

void InsertCharsMenu::SetTarget(wxComboBox* box)
{
    if (m_menu)
        m_menu->SetClientData(box);
}

wxComboBox* InsertCharsMenu::GetTarget() const
{
    return m_menu ? static_cast<wxComboBox*>(m_menu->GetClientData()) : nullptr;
}

void InsertCharsMenu::PopUp(wxWindow* owner, wxComboBox* box, wxWindow* button)
{
    if (!m_menu || !owner || !button)
        return;
    SetTarget(box);
    const wxRect rect = button->GetRect();
    m_shown = true;
    // The button's rectangle is relative to its parent and the pop-up point to owner, so the
    // button should be a direct child of owner.
    owner->PopupMenu(m_menu.get(), wxPoint(rect.GetRight() - 1, rect.GetTop()));
    m_shown = false;
}

bool InsertCharsMenu::Inserts(int id) const
{
    // The id must be in the table and in this menu too, as the kinds may have left its group out.
    return FindItem(id) && m_menu && m_menu->FindItem(id);
}

bool InsertCharsMenu::Insert(int id)
{
    const InsertItem* item = FindItem(id);
    wxComboBox* box = GetTarget();
    Target* target = Find(box);
    if (!item || !Inserts(id) || !box || !target)
        return false;
    const long pos = target->caret;
    const wxString inserted(item->text);
    wxString text = box->GetValue();
    // A caret at or past the end appends. With "abc", caret 1 and "[]" the text becomes "a[]bc",
    // and the caret goes to 1 + 2 - 1 = 2, between the brackets.
    if (pos < static_cast<long>(text.length()))
        text = text.Left(static_cast<size_t>(pos)) + inserted + text.Mid(static_cast<size_t>(pos));
    else
        text += inserted;
    box->SetValue(text);
    box->SetFocus();
    // Set last, since a new value and the focus can both move the caret. The remembered caret is
    // not changed here; RememberCaret picks up the new one later.
    box->SetInsertionPoint(pos + static_cast<long>(inserted.length()) + item->caretAdjust);
    return true;
}
