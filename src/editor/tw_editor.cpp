// The editor window: creation, shared document data, views, registration,
// and the event and state handling every editor does.
#include "editor/tw_editor.h"

#include "editor/desktop_selections.h"
#include "editor/find_replace_data.h"
#include "editor/new_editor_notice.h"
#include "editor/tw_editor_files.h"
#include "editor/undo_history.h"
#include "files/document_loader.h"
#include "files/file_paths.h"
#include "files/text_characters.h"
#include "platform/host/forked_work.h"
#include "platform/readers/styled_text_for_readers.h"
#include "platform/readers/text_for_readers.h"
#include "platform/toolkit/clipboard_guard.h"
#include "platform/toolkit/control_primary_claims.h"
#include "platform/toolkit/toolkit_settings.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "ui/command_ids.h"
#include "ui/long_job.h"
#include "ui/menu_manager.h"

#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>

const wxString TWE_DummyWindowName = wxT("*~DuMmY_No-NaMe~*");
const wxString TWE_WordCharacters =
    wxT("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#");
wxString TWE_LastFindText;

wxIMPLEMENT_DYNAMIC_CLASS(TwEditor, wxStyledTextCtrl);

wxBEGIN_EVENT_TABLE(TwEditor, wxStyledTextCtrl)
    EVT_SET_FOCUS(TwEditor::OnSetFocus)
    EVT_KILL_FOCUS(TwEditor::OnKillFocus)
    EVT_RIGHT_UP(TwEditor::OnRightUp)
    EVT_CONTEXT_MENU(TwEditor::OnContextMenu)
    EVT_KEY_DOWN(TwEditor::OnKeyDown)
    EVT_CHAR(TwEditor::OnChar)
    EVT_MOUSEWHEEL(TwEditor::OnMouseWheel)
    EVT_SCROLL_TOP(TwEditor::OnScroll)
    EVT_SCROLL_BOTTOM(TwEditor::OnScroll)
    EVT_SCROLL_LINEUP(TwEditor::OnScroll)
    EVT_SCROLL_LINEDOWN(TwEditor::OnScroll)
    EVT_SCROLL_PAGEUP(TwEditor::OnScroll)
    EVT_SCROLL_PAGEDOWN(TwEditor::OnScroll)
    EVT_SCROLL_THUMBTRACK(TwEditor::OnScroll)
    EVT_SCROLL_THUMBRELEASE(TwEditor::OnScroll)
    EVT_SCROLL_CHANGED(TwEditor::OnScroll)
    EVT_SCROLLWIN_TOP(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_BOTTOM(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_LINEUP(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_LINEDOWN(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_PAGEUP(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_PAGEDOWN(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_THUMBTRACK(TwEditor::OnScrollWin)
    EVT_SCROLLWIN_THUMBRELEASE(TwEditor::OnScrollWin)
    EVT_MENU(wxID_ANY, TwEditor::OnMenu)
    EVT_STC_MODIFIED(wxID_ANY, TwEditor::OnModified)
    EVT_STC_ZOOM(wxID_ANY, TwEditor::OnZoom)
    EVT_SIZE(TwEditor::OnViewSize)
    EVT_STC_CHARADDED(wxID_ANY, TwEditor::OnCharAdded)
    EVT_STC_UPDATEUI(wxID_ANY, TwEditor::OnSTCUpdateUI)
    EVT_PAINT(TwEditor::OnPaintFirst)
    EVT_STC_MARGINCLICK(wxID_ANY, TwEditor::OnMarginClick)
    wx__DECLARE_EVT1(wxEVT_TWE_MARGIN_DCLICK, wxID_ANY,
                     wxStyledTextEventHandler(TwEditor::OnMarginDClick))
    EVT_STC_DWELLSTART(wxID_ANY, TwEditor::OnDwellStart)
    EVT_STC_DWELLSTART(wxID_ANY, TwEditor::OnDwellStart)
    EVT_TWE_STATE_CHANGED(wxID_ANY, TwEditor::OnTWEState)
    EVT_TWE_SET_FOCUS(wxID_ANY, TwEditor::OnTWEFocus)
    EVT_FIND(wxID_ANY, TwEditor::OnFindDialog)
    EVT_FIND_NEXT(wxID_ANY, TwEditor::OnFindDialog)
    EVT_FIND_REPLACE(wxID_ANY, TwEditor::OnFindDialog)
    EVT_FIND_REPLACE_ALL(wxID_ANY, TwEditor::OnFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, TwEditor::OnFindDialog)
wxEND_EVENT_TABLE()

TwEditorRefData::~TwEditorRefData()
{
    m_editors.clear();
    m_langs.UnRef();
    m_styles.UnRef();
    m_prefs.UnRef();
    m_options.UnRef();
    m_fileName.clear();
}

TwEditor::TwEditor()
{
    Init();
}

TwEditor::TwEditor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name)
{
    Init();
    Create(parent, id, pos, size, style, name);
}

void TwEditor::Init()
{
    UnRef();
    m_refData = new TwEditorRefData;
    m_sendEvents = false;
    m_focusCheckGuard = false;
    m_state = 0;
    m_lastMarginClickTime = 0;
    m_lastMarginClickLine = -1;
    m_lastMarginClickMargin = -1;
    m_findDepth = 0;
}

bool TwEditor::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style, const wxString& name)
{
    wxStyledTextCtrl::Create(parent, id, pos, size, style, name);
    // Before the first control claims a selection: it has no text yet.
    platform::TakeOverClipboardObject();
    platform::TakeOverPrimarySelection(*this);
    platform::UsePlainScrollBars(this);
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        SetInitialSize(size);
    if (PasteAvailable())
        m_state |= TWE_STATE_CAN_PASTE;
    SetProperty(wxT("fold"), wxT("1"));
    // Only the changes anybody here follows are told: the lexer changes the
    // fold level of every line it styles, and telling of each costs more
    // than the styling on a large document.
    SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_BEFOREINSERT |
                    wxSTC_MOD_BEFOREDELETE | wxSTC_MOD_CONTAINER);
    // A paint styles a few milliseconds of what it shows and leaves the rest
    // to idle time: Ctrl+End on a large document answers at once and is
    // coloured a moment later, instead of freezing while the lexer styles
    // every line up to the end.
    SetIdleStyling(wxSTC_IDLESTYLING_TOVISIBLE);
    std::vector<TwEditor*>& editors = GetRefData()->m_editors;
    if (std::find(editors.begin(), editors.end(), this) == editors.end())
        editors.push_back(this);
    SetName(name);
    m_sendEvents = true;
    SetMouseDwellTime(1000);
    // Bound before any module's own handler, which thus comes first.
    Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent& event) { PastePrimaryAtPointer(*this, event); });
    platform::TellReadersOfStyledText(this, ReaderName(GetFileName()), [this](int shown) {
        const int named = GetLangs().IsOk() ? GetLangs().SciToTWEStyle(GetLanguageId(), shown) : -1;
        return named >= 0 && GetStyles().IsOk() ? GetStyles().GetStyleName(named) : wxString();
    });
    AnnounceNewEditor(*this);
    return true;
}

wxString TwEditor::ReaderName(const wxString& fileName)
{
    const wxString name = fileName.empty() ? TWE_UntitledFileName : fileName.AfterLast(wxS('/'));
    return wxString::Format(_("Document: %s"), DisplayFileName(name));
}

void TwEditor::LeaveDocument()
{
    TwEditorRefData* data = GetRefData();
    if (!data)
        return;
    std::vector<TwEditor*>& editors = data->m_editors;
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
    if (data->m_prefs.IsOk())
        data->m_prefs.RemoveEditor(this);
    if (data->m_styles.IsOk())
        data->m_styles.RemoveEditor(this);
    if (data->m_langs.IsOk())
        data->m_langs.RemoveEditor(this);
}

bool TwEditor::Destroy()
{
    LetGoOfOfferedText(*this);
    m_sendEvents = false;
    LeaveDocument();
    return wxStyledTextCtrl::Destroy();
}

void TwEditor::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    const wxSize least = platform::ScrollBarsMinimumSize(this);
    if (width != wxDefaultCoord)
        width = std::max(width, least.x);
    if (height != wxDefaultCoord)
        height = std::max(height, least.y);
    wxStyledTextCtrl::DoSetSize(x, y, width, height, sizeFlags);
}

void TwEditor::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (!platform::InForkedCopy())
        wxStyledTextCtrl::Refresh(eraseBackground, rect);
}

void TwEditor::SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh)
{
    if (!platform::InForkedCopy())
        wxStyledTextCtrl::SetScrollbar(orientation, position, thumbSize, range, refresh);
}

void TwEditor::SetScrollPos(int orientation, int position, bool refresh)
{
    if (!platform::InForkedCopy())
        wxStyledTextCtrl::SetScrollPos(orientation, position, refresh);
}

void TwEditor::DoGetClientSize(int* width, int* height) const
{
    if (!platform::InForkedCopy())
        wxStyledTextCtrl::DoGetClientSize(&m_clientSize.x, &m_clientSize.y);
    if (width)
        *width = m_clientSize.x;
    if (height)
        *height = m_clientSize.y;
}

TwEditor::~TwEditor()
{
    LetGoOfOfferedText(*this);
    m_sendEvents = false;
    // A screen reader asks nothing more of the control as it goes: the
    // toolkit tells readers of its window's end after the control is gone.
    platform::ReaderTextGoes(this);
    LeaveDocument();
    // The extra document reference taken in RefEditor keeps the Scintilla
    // document alive for the other views; give it back while still shared.
    if (GetRefData() && GetRefData()->GetRefCount() > 1)
        ReleaseDocument(GetDocPointer());
}

TwEditor* TwEditor::Clone(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                          long style, const wxString& name)
{
    wxObject* object = GetClassInfo()->CreateObject();
    TwEditor* editor = wxDynamicCast(object, TwEditor);
    if (!editor) {
        delete object;
        return nullptr;
    }
    editor->Create(parent, id, pos, size, style, name);
    return editor;
}

void TwEditor::CreateOptions(const TwEditorOptions& options)
{
    TwEditorRefData* data = GetRefData();
    if (!data->m_options.IsSameAs(options))
        data->m_options = options;

    RegisterStyles(options.GetStyles());
    RegisterPrefs(options.GetPrefs());
    RegisterLangs(options.GetLangs());

    TwEditorOptions& own = data->m_options;
    if (TwEditorMenuManager* manager = own.GetMenuManager()) {
        if ((own.GetOptionInt(TWE_OPTION_EDITOR) & TWE_EDITOR_POPUP_MENU) &&
            !own.HasEditorPopupMenu())
            own.SetEditorPopupMenu(manager->CreateEditorPopupMenu(nullptr), false);
        if ((own.GetOptionInt(TWE_OPTION_EDITOR) & TWE_EDITOR_ACCEL_TABLE) &&
            (own.GetEditorPopupMenu() || own.GetMenuBar()))
            SetAcceleratorTable(
                manager->CreateAcceleratorTable(own.GetEditorPopupMenu(), own.GetMenuBar()));
    }

    // Straight to the parent: lets it adjust every new editor without subclassing.
    wxCommandEvent created(wxEVT_TWE_EDITOR_CREATED, GetId());
    created.SetEventObject(this);
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(created);
}

void TwEditor::RefEditor(TwEditor* other)
{
    if (!other || other == this || other->GetRefData() == GetRefData())
        return;

    // What this view's selection offers is of the document it leaves.
    LetGoOfOfferedText(*this);
    LeaveDocument();
    // A view that leaves a document other views still show gives back the
    // extra reference it (or the view before it) took on joining; otherwise
    // the last view's destruction would leave that document behind.
    if (GetRefData()->GetRefCount() > 1)
        ReleaseDocument(GetDocPointer());
    Ref(*other);

    void* document = other->GetDocPointer();
    AddRefDocument(document);
    SetDocPointer(document);
    platform::StyledTextChangedUntold(this);
    platform::RenameForReaders(this, ReaderName(GetFileName()));

    std::vector<TwEditor*>& editors = GetRefData()->m_editors;
    if (std::find(editors.begin(), editors.end(), this) == editors.end())
        editors.push_back(this);

    TwEditorRefData* data = GetRefData();
    if (data->m_styles.IsOk())
        data->m_styles.RegisterEditor(this, true);
    if (data->m_prefs.IsOk())
        data->m_prefs.RegisterEditor(this, true);
    if (data->m_langs.IsOk())
        data->m_langs.RegisterEditor(this, true);
}

void TwEditor::ReplaceDocument(void* document)
{
    const DocumentSettings settings = DocumentSettings::Of(*this);
    KeepOfferedTextBeforeChange(*this);
    void* old = GetDocPointer();
    // Each view holds the document, and each view beyond the first one extra
    // reference besides (taken in RefEditor); all of them move over.
    const int extraReferences = GetRefData()->GetRefCount() - 1;
    SetDocPointer(document);
    // Before the other views join, so that they measure the text by the
    // right code page from the start.
    settings.ApplyTo(*this);
    const std::vector<TwEditor*> views = GetEditors();
    for (TwEditor* view : views)
        if (view != this)
            view->SetDocPointer(document);
    for (TwEditor* view : views)
        platform::StyledTextChangedUntold(view);
    for (int i = 0; i < extraReferences; ++i) {
        AddRefDocument(document);
        ReleaseDocument(old);
    }
    ReleaseDocument(document);
}

namespace {
// Leaves the member's registry, then shares and joins the given table.
template <class Table> void Reregister(TwEditor* editor, Table& member, const Table& givenRef)
{
    // The caller may pass the member itself; hold on to its data first.
    const Table given = givenRef;
    if (member.IsOk()) {
        member.RemoveEditor(editor);
        member.UnRef();
    }
    if (given.IsOk()) {
        member = given;
        member.RegisterEditor(editor, true);
    }
}
} // namespace

void TwEditor::RegisterPrefs(const TwEditorPrefs& prefs)
{
    Reregister(this, GetRefData()->m_prefs, prefs);
}

void TwEditor::RegisterStyles(const TwEditorStyles& styles)
{
    Reregister(this, GetRefData()->m_styles, styles);
}

void TwEditor::RegisterLangs(const TwEditorLangs& langs)
{
    Reregister(this, GetRefData()->m_langs, langs);
}

bool TwEditor::SetLanguage(int languageId)
{
    if (languageId < 0)
        return false;
    TwEditorRefData* data = GetRefData();
    data->m_languageId = languageId;
    // Copy the list: an update may make a view leave the document.
    const std::vector<TwEditor*> views = data->m_editors;
    if (data->m_styles.IsOk())
        for (TwEditor* view : views)
            data->m_styles.UpdateEditor(view);
    if (data->m_prefs.IsOk())
        for (TwEditor* view : views)
            data->m_prefs.UpdateEditor(view);
    if (data->m_langs.IsOk())
        for (TwEditor* view : views)
            data->m_langs.UpdateEditor(view);
    else if (!IsColouringDeferred())
        Colourise(0, -1); // the languages' update has already recoloured every view
    return true;
}

// ---------------------------------------------------------------- events

bool TwEditor::IsSilent() const
{
    return !m_sendEvents || IsBeingDeleted() || GetName() == TWE_DummyWindowName;
}

void TwEditor::SetStateBits(int bits, bool set)
{
    m_state = set ? (m_state | bits) : (m_state & ~bits);
}

bool TwEditor::SendEvent(wxEventType type, int changed, long state, const wxString& text)
{
    if (IsSilent())
        return false;
    if (type == wxEVT_TWE_STATE_CHANGED || type == wxEVT_TWE_SET_FOCUS ||
        type == wxEVT_TWE_SHELL_ENTER) {
        TwEditorEvent event(GetId(), type, this, changed, state, text);
        return GetEventHandler()->ProcessEvent(event);
    }
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(changed);
    event.SetExtraLong(state);
    event.SetString(text);
    return GetEventHandler()->ProcessEvent(event);
}

void TwEditor::SetFileName(const wxString& fileName, bool sendEvent)
{
    if (GetRefData()->m_fileName == fileName)
        return;
    GetRefData()->m_fileName = fileName;
    AnnounceDocumentFile(*this);
    for (TwEditor* view : GetEditors())
        platform::RenameForReaders(view, ReaderName(fileName));
    if (sendEvent)
        SendEvent(wxEVT_TWE_STATE_CHANGED, TWE_STATE_FILENAME, m_state, fileName);
}

void TwEditor::UpdateStateFlags(bool sendEvent)
{
    if (IsSilent())
        return;
    const bool readOnly = GetReadOnly();
    const bool hasSelection = GetSelectionStart() != GetSelectionEnd();
    const bool modified = GetModify();
    const TwEditorFindReplaceData* find = GetOptions().GetFindReplaceData();
    const struct
    {
        int bit;
        bool set;
    } conditions[] = {
        {TWE_STATE_MODIFIED, modified},
        {TWE_STATE_CAN_CUT, hasSelection && !readOnly},
        {TWE_STATE_CAN_COPY, hasSelection},
        {TWE_STATE_CAN_PASTE, !readOnly || PasteAvailable()},
        {TWE_STATE_CAN_UNDO, CanUndo()},
        {TWE_STATE_CAN_REDO, CanRedo()},
        {TWE_STATE_CAN_SAVE, modified && !GetFileName().IsEmpty()},
        {TWE_STATE_CAN_FIND, find && !find->GetFindString().IsEmpty()},
    };
    int changed = 0;
    for (const auto& condition : conditions) {
        if (condition.set != ((m_state & condition.bit) != 0)) {
            m_state ^= condition.bit;
            changed |= condition.bit;
        }
    }
    if (sendEvent && changed)
        SendEvent(wxEVT_TWE_STATE_CHANGED, changed, m_state, GetFileName());
}

bool TwEditor::PasteAvailable()
{
    // The control reports its selection from inside its paint, which the
    // toolkit runs while it waits for another program's clipboard.
    if (!platform::ClipboardInUse())
        m_canPaste = CanPaste();
    return m_canPaste;
}

void TwEditor::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (IsSilent() || !IsShown())
        return;
    for (wxWindow* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (parent->IsBeingDeleted()) {
            SetSendTWEEvents(false);
            return;
        }
    }
    SendEvent(wxEVT_TWE_SET_FOCUS, 0, m_state, GetFileName());
}

void TwEditor::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (TwEditorRefData* data = GetRefData();
        data && data->m_reloadPutOff == TwEditorRefData::ReloadPutOff::UntilLeft)
        data->m_reloadPutOff = TwEditorRefData::ReloadPutOff::Left;
}

void TwEditor::OnTWEFocus(TwEditorEvent& event)
{
    if (IsSilent() || m_focusCheckGuard)
        return;
    event.Skip();
    // Sent, not only recomputed: a change made while a dialog had the focus
    // (Insert text, Convert EOL, Columnize) is reported nowhere else, and the
    // title and tab would go on showing the document unmodified.
    UpdateStateFlags(true);
    UpdateAllItems();
    m_focusCheckGuard = true;
    IsAlteredOnDisk(true);
    m_focusCheckGuard = false;
}

void TwEditor::OnRightUp(wxMouseEvent& event)
{
    wxMenu* popup = GetOptions().GetEditorPopupMenu();
    if (!popup) {
        event.Skip();
        return;
    }
    UpdateItems(popup, nullptr, nullptr);
    // The menu bar shows the keys in force (the key binder may have moved
    // them); without one, the pop-up menu's own keys are the editor's.
    if (const wxMenuBar* menuBar = GetOptions().GetMenuBar())
        TwEditorMenuManager::ShowMenuBarKeys(popup, menuBar);
    if (!SendEvent(wxEVT_TWE_POPUP_MENU, 0, m_state, GetFileName()))
        PopupMenu(popup, event.GetPosition());
}

void TwEditor::OnContextMenu(wxContextMenuEvent& event)
{
    // GTK reports a right click as a context-menu request on the press,
    // before the release that shows our own pop-up menu; the control's
    // built-in menu would open first and swallow the release. With a pop-up
    // menu of our own, a click leaves the menu to OnRightUp, and the
    // keyboard's request (Shift+F10, the Menu key: no position) takes the
    // same road with the point below the caret.
    if (!GetOptions().HasEditorPopupMenu()) {
        event.Skip();
        return;
    }
    if (event.GetPosition() != wxDefaultPosition)
        return;
    const int caret = GetCurrentPos();
    wxPoint at = PointFromPosition(caret);
    at.y += TextHeight(LineFromPosition(caret));
    // A caret scrolled out of sight puts the menu at the window's corner.
    const wxSize size = GetClientSize();
    if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y)
        at = wxPoint(0, 0);
    wxMouseEvent click(wxEVT_RIGHT_UP);
    click.SetPosition(at);
    click.SetEventObject(this);
    OnRightUp(click);
}

void TwEditor::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetLinesPerAction() == 0)
        event.m_linesPerAction = 3;
    event.Skip();
}

void TwEditor::OfferSelectionAsPrimary()
{
    if (!IsSilent() && platform::PrimarySelectionTakenOver())
        FollowSelectionForPrimary(*this);
}

void TwEditor::OnPaintFirst(wxPaintEvent& event)
{
    StyleLastLineBeforePaint();
    event.Skip();
}

void TwEditor::OnSTCUpdateUI(wxStyledTextEvent& event)
{
    if (IsSilent())
        return;
    OfferSelectionAsPrimary();
    if (GetPrefs().IsOk() && GetPrefs().GetPrefInt(TWE_PREF_HIGHLIGHT_BRACES))
        DoBraceMatch();
    UpdateStateFlags(true);
    event.Skip();
}

void TwEditor::OnModified(wxStyledTextEvent& event)
{
    // Others follow the changes too (breakpoints): the event goes on.
    event.Skip();
    FollowUndoMark(*this, event);
    // The user's own change (typed, pasted, undone: in the view with the
    // keyboard) while a collapse left the caret on a line the user cannot see.
    if ((event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) &&
        !GetLineVisible(GetCurrentLine()) && FindFocus() == this)
        ShowCaretLineLater();
    const bool counted =
        m_characterCount >= 0 && !m_countOutOfDate && m_countedDocument == GetDocPointer();
    if (counted && (event.GetModificationType() & wxSTC_MOD_BEFOREDELETE)) {
        // Counted while the text is there.
        const char* going = GetRangePointer(event.GetPosition(), event.GetLength());
        m_characterCount -= going ? CountTextCharacters({going, size_t(event.GetLength())}) : 0;
    }
    if (event.GetModificationType() & wxSTC_MOD_INSERTTEXT) {
        // The document's own bytes, in place: converting the event's text
        // back costs as much as a large paste again, and a copy of them as
        // much as the insertion (the gap stands after the inserted text, so
        // nothing moves to hand them out).
        const char* inserted = GetRangePointer(event.GetPosition(), event.GetLength());
        const size_t length = inserted ? size_t(event.GetLength()) : 0;
        if (counted)
            m_characterCount += CountTextCharacters({inserted, length});
        NoteDocumentText(inserted, length);
    }
}

long long TwEditor::GetCharacterCount()
{
    const bool known = m_characterCount >= 0 && m_countedDocument == GetDocPointer();
    // A long edit's pieces go untold: the count from before it stands while
    // it runs, where counting megabytes at each of its asks cost more than
    // its own work and moved the control's gap at each.
    if (known && m_countOutOfDate && LongJob::Running())
        return m_characterCount;
    // A view that is not told of every change counts whenever asked.
    const int told = wxSTC_MOD_INSERTTEXT | wxSTC_MOD_BEFOREDELETE;
    if (!known || m_countOutOfDate || (GetModEventMask() & told) != told) {
        const char* text = GetCharacterPointer();
        m_characterCount = text ? CountTextCharacters({text, size_t(GetLength())}) : 0;
        m_countedDocument = GetDocPointer();
        m_countOutOfDate = false;
    }
    return m_characterCount;
}

void TwEditor::OnZoom(wxStyledTextEvent& event)
{
    event.Skip();
    FitLineHeightToText();
}

void TwEditor::OnViewSize(wxSizeEvent& event)
{
    wxStyledTextCtrl::OnSize(event);
    event.Skip(false);
    // More lines shown than the control keeps laid out: it lays them all out
    // again, a very long one too.
    const int lines = LinesOnScreen();
    if (lines != m_linesOnScreen) {
        m_linesOnScreen = lines;
        LayOutLongLinesSoon();
    }
}

void TwEditor::Undo()
{
    UndoWholeStep(*this);
}

void TwEditor::Redo()
{
    RedoWholeStep(*this);
}

void TwEditor::SetChangesQuiet(bool quiet)
{
    if (quiet == (m_loudModEventMask >= 0))
        return;
    if (quiet) {
        // The changes made meanwhile are told to nobody.
        m_loudModEventMask = GetModEventMask();
        // The marks that end the quiet are still heard.
        SetModEventMask(wxSTC_MOD_CONTAINER);
        m_countOutOfDate = true; // nothing tells the changes to come
    } else {
        SetModEventMask(m_loudModEventMask);
        m_loudModEventMask = -1;
        platform::StyledTextChangedUntold(this);
    }
}

namespace {
// The notices the control gives before it changes the text.
constexpr int BEFORE_CHANGE = wxSTC_MOD_BEFOREINSERT | wxSTC_MOD_BEFOREDELETE;
} // namespace

void TwEditor::SetModEventMask(int mask)
{
    m_ownModEventMask = mask;
    wxStyledTextCtrl::SetModEventMask(mask | (m_hearsForOfferedText ? BEFORE_CHANGE : 0));
}

void TwEditor::HearChangesForOfferedText(bool hear)
{
    if (hear == m_hearsForOfferedText)
        return;
    m_hearsForOfferedText = hear;
    SetModEventMask(m_ownModEventMask);
}

bool TwEditor::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_STC_MODIFIED && event.GetEventObject() == this) {
        const int type = static_cast<wxStyledTextEvent&>(event).GetModificationType();
        if (type & BEFORE_CHANGE) {
            KeepOfferedTextBeforeChange(*this);
            // Heard only for the offered text: told to nobody else.
            if (!(type & m_ownModEventMask & BEFORE_CHANGE))
                return true;
        }
    }
    return wxStyledTextCtrl::TryBefore(event);
}

void TwEditor::OnTWEState(TwEditorEvent& event)
{
    if (IsSilent())
        return;
    event.Skip();
    TwEditorOptions& options = GetOptions();
    wxMenu* popup = options.GetMadeEditorPopupMenu();
    wxMenuBar* menuBar = options.GetMenuBar();
    wxToolBar* toolBar = options.GetToolBar();
    if (!popup && !menuBar && !toolBar)
        return;

    const int changed = event.GetInt();
    const long state = event.GetExtraLong();
    const struct
    {
        int bit;
        int id;
        bool always;
    } items[] = {
        {TWE_STATE_CAN_SAVE, wxID_SAVE, false},
        {TWE_STATE_CAN_CUT, wxID_CUT, false},
        {TWE_STATE_CAN_COPY, wxID_COPY, false},
        {TWE_STATE_CAN_COPY, ID_TWE_COPY_PRIMARY, false},
        {TWE_STATE_CAN_PASTE, wxID_PASTE, false},
        {TWE_STATE_CAN_PASTE, ID_TWE_PASTE_RECT, false},
        {TWE_STATE_CAN_UNDO, wxID_UNDO, false},
        {TWE_STATE_CAN_REDO, wxID_REDO, false},
        // Find-next stays usable without a find text: it opens the dialog.
        {TWE_STATE_CAN_FIND, ID_TWE_FIND_NEXT, true},
    };
    for (const auto& item : items)
        if (changed & item.bit)
            TwEditorMenuManager::EnableItem(popup, menuBar, toolBar, item.id,
                                            item.always || (state & item.bit));
}
