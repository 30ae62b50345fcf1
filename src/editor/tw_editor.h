// The editor window: one view of one text document on the styled-text
// control. Views of one document share a Scintilla document and one
// reference-counted TwEditorRefData.
#pragma once

#include "editor/tw_editor_event.h"
#include "editor/tw_options.h"
#include "editor/undo_step_walk.h"
#include "files/file_stamp.h"
#include "files/text_codec.h"
#include "ui/command_gate.h"

#include <wx/datetime.h>
#include <wx/stc/stc.h>
#include <wx/treebase.h>

#include <optional>
#include <set>
#include <vector>

class TwEditor;
class wxFindDialogEvent;
class wxToolBar;

// An editor that must stay silent carries this window name.
extern const wxString TWE_DummyWindowName;
// Characters that make up a word for completion.
extern const wxString TWE_WordCharacters;
// The find text that was last reported.
extern wxString TWE_LastFindText;

// Everything that belongs to the document rather than to one view.
class TwEditorRefData : public wxObjectRefData
{
public:
    TwEditorRefData() = default;
    ~TwEditorRefData() override;

    std::vector<TwEditor*> m_editors; // views showing this document; not owned
    wxString m_fileName;
    wxDateTime m_modificationTime; // invalid: not known
    FileStamp m_fileStamp;         // the file as last loaded or saved; finer than the time
    wxTreeItemId m_treeItemId;     // the document's item in the frame's file tree
    int m_autoIndentLine = -1;
    int m_autoIndentColumn = 0;
    int m_languageId = 1; // TWE_LANG_TEXT
    // While set, a language change leaves the styling to the display instead
    // of colouring the whole document (a load sets the language on a full
    // document, which the display styles as it is shown).
    bool m_colouringDeferred = false;
    // The document types its own line end (its file's, or one it was
    // converted to) whatever the preference becomes.
    bool m_keepsOwnLineEnd = false;
    // Where Undo or Redo stands in the step of the history it takes.
    UndoStepWalk m_undoWalk;
    // The encoding the file was read in and is written in (text_codec.h):
    // empty for the locale's own, else the one its bytes were valid in
    // (UTF-8 in an ASCII locale, else the fallback code page Windows-1252).
    std::optional<TextEncoding> m_fileEncoding;
    // The characters beyond ASCII the document has held (tw_editor_line_height.cpp).
    std::set<char32_t> m_charactersBeyondAscii;
    // A reload of the changed file that was not made (its question
    // cancelled, or the load failed) is not asked about again while the
    // file stays as it was then, until the user has left the document and
    // comes back: the focus that the closing question gives back is no
    // coming back, and whatever focus changes the question's boxes made
    // before it is no leaving.
    enum class ReloadPutOff
    {
        No,
        UntilFocusReturns,
        UntilLeft,
        Left, // the next focus asks
    };
    ReloadPutOff m_reloadPutOff = ReloadPutOff::No;
    FileStamp m_reloadPutOffStamp;
    // The changed file on disk the user chose to keep the document's own
    // text over: not asked about again, though saving still asks before it
    // replaces it. Invalid when there is none.
    FileStamp m_keptOverStamp;
    TwEditorOptions m_options;
    TwEditorPrefs m_prefs;
    TwEditorStyles m_styles;
    TwEditorLangs m_langs;
};

class TwEditor : public wxStyledTextCtrl
{
public:
    TwEditor();
    TwEditor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0,
             const wxString& name = wxT("TwEditor"));
    ~TwEditor() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxT("TwEditor"));
    bool Destroy() override;

    // ---- The editor's own virtual operations, in their slot order ----
    // A new editor of this editor's own class with a fresh document; null
    // when the class cannot be created dynamically.
    virtual TwEditor* Clone(wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = 0,
                            const wxString& name = wxT("TwEditor"));
    virtual void CreateOptions(const TwEditorOptions& options);
    virtual bool LoadFile(const wxString& fileName = wxEmptyString,
                          const wxString& extensions = wxEmptyString);
    virtual bool SaveFile(bool useDialog, const wxString& extensions = wxEmptyString);
    virtual bool NewFile(const wxString& title = wxEmptyString);
    virtual int QuerySaveIfModified(bool saveFile,
                                    int style = wxYES_NO | wxCANCEL | wxICON_QUESTION);
    virtual void UpdateAllItems();
    virtual void UpdateItems(wxMenu* menu, wxMenuBar* menuBar = nullptr,
                             wxToolBar* toolBar = nullptr);
    virtual bool HandleEvent(wxCommandEvent& event);
    virtual void HandleFindReplaceEvent(wxFindDialogEvent& event);
    virtual wxString GetAutoCompleteList(const wxString& root);
    // Makes this editor a second view of the other editor's document.
    virtual void RefEditor(TwEditor* other);

    // ---- Shared document data ----
    TwEditorOptions& GetOptions() { return GetRefData()->m_options; }
    const TwEditorOptions& GetOptions() const { return GetRefData()->m_options; }
    TwEditorPrefs& GetPrefs() { return GetRefData()->m_prefs; }
    const TwEditorPrefs& GetPrefs() const { return GetRefData()->m_prefs; }
    TwEditorStyles& GetStyles() { return GetRefData()->m_styles; }
    const TwEditorStyles& GetStyles() const { return GetRefData()->m_styles; }
    TwEditorLangs& GetLangs() { return GetRefData()->m_langs; }
    const TwEditorLangs& GetLangs() const { return GetRefData()->m_langs; }
    wxString GetFileName() const { return GetRefData()->m_fileName; }
    // Stores the name; when it differs and sendEvent is set, reports TWE_STATE_FILENAME.
    void SetFileName(const wxString& fileName, bool sendEvent = true);
    // What a screen reader calls a view of the file: "Document: name.rb".
    static wxString ReaderName(const wxString& fileName);
    wxDateTime GetFileModificationTime() const { return GetRefData()->m_modificationTime; }
    // Also takes the file's full stamp now (when time is valid), so a later
    // change that keeps the time to the second is still noticed.
    void SetFileModificationTime(const wxDateTime& time);
    // The time and stamp of the file name as it is on disk now (after a load or save).
    void RememberFileOnDisk(const wxString& name);
    // The document's length in characters, as the user counts them (a line
    // end of CR LF is two): counted once, then kept from the changes as they
    // are told, so that asking after every key costs nothing on a large
    // document.
    long long GetCharacterCount();
    wxTreeItemId GetTreeItemId() const { return GetRefData()->m_treeItemId; }
    void SetTreeItemId(const wxTreeItemId& id) { GetRefData()->m_treeItemId = id; }
    int GetLanguageId() const { return GetRefData()->m_languageId; }
    // Applies styles, preferences and languages to every view, then recolours.
    bool SetLanguage(int languageId);
    // The views that show this document, in the order they joined it.
    const std::vector<TwEditor*>& GetEditors() const { return GetRefData()->m_editors; }
    TwEditorRefData* GetRefData() const { return static_cast<TwEditorRefData*>(m_refData); }

    // ---- Registration with the shared tables (an object without data detaches) ----
    void RegisterPrefs(const TwEditorPrefs& prefs);
    void RegisterStyles(const TwEditorStyles& styles);
    void RegisterLangs(const TwEditorLangs& langs);

    // ---- Events and state ----
    void SetSendTWEEvents(bool send) { m_sendEvents = send; }
    bool GetSendTWEEvents() const { return m_sendEvents; }
    int GetState() const { return m_state; }
    bool HasState(int bits) const { return (m_state & bits) != 0; }
    // Sends one of the component's events up the window chain; true when handled.
    bool SendEvent(wxEventType type, int changed = 0, long state = 0,
                   const wxString& text = wxEmptyString);
    // Recomputes the TWE_STATE_* bits; reports the changed ones when asked.
    void UpdateStateFlags(bool sendEvent = true);
    // The control's CanPaste, asked only while the clipboard is free: a
    // repaint or a timer inside another's wait for the clipboard keeps the
    // last answer.
    bool PasteAvailable();

    // ---- Document files ----
    // True when the file changed or vanished on disk since it was loaded or saved.
    bool IsAlteredOnDisk(bool showDialog);

    // In a forked copy of the program (platform/host/forked_work.h) that styles
    // the document, the control's answers to the styling (repaints, scroll
    // bars) stay off the toolkit, whose locks another thread may have held
    // when the copy was made: the copy has no screen anyway.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void SetScrollbar(int orientation, int position, int thumbSize, int range,
                      bool refresh = true) override;
    void SetScrollPos(int orientation, int position, bool refresh = true) override;

protected:
    void Init();
    // The size last asked for, in a forked copy (see Refresh).
    void DoGetClientSize(int* width, int* height) const override;
    // Never smaller than the toolkit can draw the scroll bars in: a view
    // squeezed by its parent (a new split view, a dialog being laid out) is
    // cut off at the parent's edge instead.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    // A change's notice keeps the offered text before anyone hears of it.
    bool TryBefore(wxEvent& event) override;
    // The silence rule: events off, being deleted, or the dummy window name.
    bool IsSilent() const;
    // Sets or clears state bits directly (the find text, replace-all).
    void SetStateBits(int bits, bool set);
    // The primary selection offers the selection as it is now: a key handler
    // calls it first, since the control tells of a new selection only as it
    // paints, and the key may change the selection before then.
    void OfferSelectionAsPrimary();

    // Whether the reload question still waits, with the file on disk as it
    // is now and the editor getting the focus; a wait that is over is
    // forgotten.
    bool ReloadIsPutOff(const FileStamp& onDisk);
    // The reload question when the file and the document both changed.
    void AskAboutChangesOnBothSides(const wxString& name, const FileStamp& onDisk);
    // Reloads the file keeping the view where it was; false when the load
    // failed (the reload is then put off).
    bool ReloadKeepingView(const wxString& name, const FileStamp& onDisk);
    // Hands the document's text to a new page (or, probing, asks whether a
    // window above can take it).
    bool KeepTextInNewPage(bool probe);
    // Whether the save may replace the file: yes when it is still as read or
    // last written here, or when the user says so.
    bool MayReplaceFileOnDisk(const wxString& name);
    // The load of a named file, after the question about unsaved changes.
    bool LoadNamedFile(wxString name);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnTWEFocus(TwEditorEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnSTCUpdateUI(wxStyledTextEvent& event);
    void OnTWEState(TwEditorEvent& event);

    // Handlers whose work lives with the editor's other concerns.
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void OnMenu(wxCommandEvent& event);
    // The command dispatch behind HandleEvent's one-at-a-time gate.
    bool HandleCommand(wxCommandEvent& event);
    void OnCharAdded(wxStyledTextEvent& event);
    // Styles what an edit of the last line left unstyled, before the paint.
    void StyleLastLineBeforePaint();
    void OnPaintFirst(wxPaintEvent& event);
    void OnMarginClick(wxStyledTextEvent& event);
    void OnMarginDClick(wxStyledTextEvent& event);
    void OnDwellStart(wxStyledTextEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void OnZoom(wxStyledTextEvent& event);
    void OnViewSize(wxSizeEvent& event);

    // ---- Concern sections: each block below is owned by one concern's file ----
    // [files]
public:
    // Replaces the document with the stream's content, decoded by the
    // TWE_LOAD_* flags (tw_editor_files.h). The name gives the language and
    // becomes the document's name. On false the document is as it was.
    bool LoadFromStream(class wxInputStream& stream, const wxString& fileName, int flags);
    // Sets the language whose file patterns match the name; false when none does.
    bool SetLanguage(const wxString& fileName);
    // The encoding the document's file is written in: the one it was read
    // in (a file read as UTF-16 is written in the locale's); a new
    // document's is the locale's.
    TextEncoding GetFileEncoding() const;
    // Only the locale's encoding and Windows-1252 are a document's.
    void SetFileEncoding(TextEncoding encoding);
    // Shows the Scintilla document in every view of this editor's document,
    // in place of the current one, with the current one's settings (code
    // page, line ends, tabs and indents, read-only, undo collection, lexer).
    // Takes over the one reference the caller holds.
    void ReplaceDocument(void* document);
    bool IsColouringDeferred() const { return GetRefData()->m_colouringDeferred; }
    // Lays out, within the running job (a load), the very long lines the
    // view shows (the control lays out a line whole, in one go, when it
    // first paints it), so that its next paint finds them ready. The view
    // must not paint meanwhile. False when the user cancelled.
    bool LayOutLongLinesShown(class LongJob& job);
    // After a change that makes the control lay its lines out again (zoom,
    // fonts, line height, a taller view): a very long line shown is laid out
    // once the change is done, with progress, before the view paints it.
    void LayOutLongLinesSoon();

    // Line ends. The one place that sets the line end the document types
    // from now on: `own` keeps it whatever the preference becomes (a file's,
    // or one the document was converted to); otherwise the document follows
    // the preference.
    void TypeLineEnd(int mode, bool own);
    bool KeepsOwnLineEnd() const { return GetRefData()->m_keepsOwnLineEnd; }
    // The preference's line end (without a preference table, the document's).
    int PreferredLineEnd() const;
    // A document without a line end of its own types the preference's.
    void FollowLineEndPreference();
    // Converts every line end to the mode and types it from now on, in one
    // undo step that takes the typed line end back with the text; with
    // progress and Cancel after a while. False when cancelled: the document
    // is as it was.
    bool ConvertDocumentLineEnds(int mode);
    // While set, the control tells nobody of the changes to its text (a
    // cancellable edit's changes within lines).
    void SetChangesQuiet(bool quiet);
    // The changes the control tells this view of: the control's own mask,
    // hidden so that every change of it goes through here. Whatever the
    // mask, the view hears the notice before a change while a desktop
    // selection offers text of its document not kept yet, and the text is
    // kept first (desktop_selections.h); nobody else hears that notice.
    void SetModEventMask(int mask);
    int GetModEventMask() const { return m_ownModEventMask; }
    void HearChangesForOfferedText(bool hear);
    // The user's last step whole, a long one with progress (undo_history.h).
    void Undo() override;
    void Redo() override;

    // [line height]
    // Notes the characters of text the document gets: new ones beyond ASCII
    // may need its views' lines higher.
    void NoteDocumentText(const char* utf8, size_t size);
    // Makes the view's lines high enough for the document's characters in
    // its styles' fonts at its zoom: characters the fonts lack are drawn in
    // fallback fonts (CJK, emoji) that can reach beyond the fonts' own line.
    void FitLineHeightToText();
    // What the lines need beyond the styles' fonts' own line for the
    // document's characters, with the fonts at the zoom (a printout's
    // magnification for its pages).
    void ExtraLineReach(int zoom, int* extraAscent, int* extraDescent);

protected:
    // The window that owns this editor's messages: the editor or its nearest
    // shown ancestor, else the top-level window it is in.
    wxWindow* GetMessageParent();
    // Sizes the line-number margin for the document's line count.
    void SizeLineNumberMargin();
    // [commands]
    // The number the user enters in the toolkit's number dialog (value
    // brought into min..max); -1 when cancelled. Texts are translated here.
    long AskForNumber(const wxString& message, const wxString& caption, long value, long min,
                      long max);
    // Keeps the value in the preference, with every editor updated, or, without
    // a preference table, sets it on this control through `set`.
    void SetPrefOrControl(int pref, int value, void (wxStyledTextCtrl::*set)(int));
    // [text tools]
public:
    // Ranges. kind 1 reads -1 bounds from the selection, any other kind from the caret.
    // The character range of start..end (0, -1: the whole document; equal
    // bounds: the caret line); true when it is not empty.
    bool NormaliseRange(int start, int end, int* first, int* last, int kind = 1);
    // The line range of first..last (0, -1: all lines); true when it spans
    // more than one line.
    bool NormaliseLineRange(int firstLine, int lastLine, int* first, int* last, int kind = 1);
    // Replaces a line's text (with its line end when wholeLine), appending
    // lines first when it does not exist; the target moves with the text.
    void SetLineText(int line, const wxString& text, bool wholeLine = false);
    // The line end of a mode (-1: the document's mode).
    wxString GetEOLString(int mode = -1) const;
    // The caret's offset in its line, in characters.
    int GetCaretColumn();
    // The line and the character offset in it of a position; false (both 0)
    // outside the document.
    bool GetLineAndColumn(int pos, int* column, int* line);
    // The text between target start and end (either order).
    wxString GetTargetText();
    void AppendTextGotoEnd(const wxString& text, bool goToEnd);

    // Line Cut and Duplicate of one stream selection, and the selection
    // deleted or typed over, made in stretches as one undo step with
    // progress and Cancel (selection_edits.h); the control makes them for
    // any other selection. DeleteSelection is false when it leaves the
    // selection to the control.
    void CutLines();
    void DuplicateSelection();
    bool DeleteSelection();

    // Text operations; each makes one undo step. Those over many lines show
    // progress after half a second and take Cancel (line_rewrite.h).
    void IndentLines(int amount, int firstLine = -1, int lastLine = -1, int kind = 1);
    // The control's Tab and Shift+Tab over a selection of several lines;
    // false for any other selection, which the control indents itself.
    bool IndentSelectedLines(bool forwards);
    // The selection in upper or lower case; false for a rectangle or several
    // selections, which the control changes itself.
    bool ChangeSelectionCase(bool upper);
    // The control's LinesJoin and LinesSplit over the selection; false when
    // nothing changed or the user cancelled.
    bool JoinSelectedLines();
    bool SplitSelectedLines(int pixelWidth);
    // Removes the blanks and tabs that end the lines; true when any did.
    bool RemoveTrailingWhitespace(int firstLine = -1, int lastLine = -1);
    // Tabs to tab-width blanks or back; returns the number of replacements.
    int ConvertTabsToSpaces(bool toSpaces, int start = -1, int end = -1, int kind = 1);
    // Inserts the text at a character column (-1: the line end) of every line
    // of the range, padding short lines with blanks. Always false.
    bool InsertTextAtCol(int column, const wxString& text, int firstLine = -1, int lastLine = -1);
    // Aligns the lines into columns (see ColumizeLines); false for fewer than two
    // lines, or when the user cancelled.
    bool Columize(int firstLine, int lastLine, const wxString& splitBefore,
                  const wxString& splitAfter, const wxString& preserve,
                  const wxString& ignoreAfter);
    // The same over the lines of [start, end), the first and the last of them
    // from and up to there (a selection that begins or ends inside a line).
    bool ColumizeRange(int start, int end, const wxString& splitBefore, const wxString& splitAfter,
                       const wxString& preserve, const wxString& ignoreAfter);
    // Pastes the clipboard's text as a rectangle at the caret.
    bool PasteRectangular();
    // Pastes the rows of the text one below the other at the position's column (-1: caret).
    void PasteRectangular(const wxString& text, int pos);
    // Deletes the run of characters of the set around the position within its line.
    bool RemoveCharsAroundPos(int pos, const wxString& chars);
    // Words of the range: maximal runs of letters and digits.
    int GetWordCount(int start = 0, int end = -1, int kind = 1);
    static int CountWords(const wxString& text);
    // Line ends and tabs of the whole document; each output may be null.
    void GetEOLCount(int* crlf, int* cr, int* lf, int* tabs);
    static int CountWordOccurrences(const wxString& text, const wxArrayString& words,
                                    wxArrayInt& counts, bool ignoreCase);
    // Deletes the blanks auto-indent left on a line the caret has left.
    bool RemoveAutoIndentWhitespace();
    // Carries the words beyond the long-line column to the next line.
    void WrapLineAtEdge(int line);

    // Dialog commands: true when the user confirmed and the change was made.
    bool ShowColumnizeDialog();
    bool ShowConvertEOLDialog();
    bool ShowSetZoomDialog();
    bool ShowGotoLineDialog();
    void ShowInsertTextDialog();
    void ShowPropertiesDialog();
    // What the insert-text dialog asks for over the selection: mode 0 prepend,
    // 1 append, 2 at the column (counted from 1), 3 surround.
    void InsertTextByMode(int mode, int column, const wxString& prependText,
                          const wxString& appendText);
    // Converts every line end to the mode (ConvertDocumentLineEnds) and makes
    // it the preference's, the line end of new documents; a cancelled
    // conversion changes neither.
    void ConvertLineEndsAndPrefer(int mode);

protected:
    // Converts a character column of a line to a position; false when the
    // line is shorter, with the number of missing characters.
    bool ColumnPosition(int line, int column, int* pos, int* missing);
    // [markers]
public:
    // Performs a bookmark command (ID_TWE_BOOKMARK_TOGGLE to ID_TWE_BOOKMARK_CLEAR);
    // false for any other id.
    bool HandleBookmarkCommand(int id);
    // Adds the bookmark to the line, or removes it when the line has one.
    void ToggleBookmark(int line);
    // Every command that takes the caret or a selection somewhere goes
    // through these: the selection becomes anchor..caret, the folds that
    // hide either end are opened and the caret's line is scrolled into view
    // by the visible policy, so that what is typed next is seen where it goes.
    void JumpTo(int anchor, int caret);
    // The caret to the start of the line (kept within the document), shown as above.
    void JumpToLine(int line);
    // Toggles the fold that the line (-1: the caret line) heads or lies in.
    void ToggleFoldAtLine(int line = -1);
    // Collapses the fold headers at or below `level` (expand false), or
    // expands those at or above it (expand true).
    void ExpandFoldsToLevel(int level, bool expand);
    // Highlights the brace before the caret and its partner.
    void DoBraceMatch();
    // The brace before the caret and its partner (-1 for none); true when
    // there is a brace.
    bool GetBracePositions(int& brace, int& match);
    static bool IsBraceChar(int c);
    // Indicator arguments are TWE_INDICATOR_* bits (tw_markers.h); -1 = all.
    void SetIndicator(int pos, int length, int indicator);
    // Clears the indicators at one position; false when it had none of them.
    bool ClearIndicator(int pos, int indicator);
    // Clears the run of the indicators around pos; returns the run's last position.
    int ClearIndication(int pos, int indicator);
    void ClearAllIndicators(int indicator);
    // Pixel width of the widest of the lines (-1, -1: the visible lines).
    int GetLongestLinePixelWidth(int firstLine = -1, int lastLine = -1);
    // 0 none, 1 start (#if), 2 middle (#else), 3 end (#endif), by the language.
    int GetPreprocessorLineType(const wxString& lineText);
    bool FindPreprocessorLine(int& line, int direction, int wanted1, int wanted2);
    bool FindMatchingPreprocessor(bool down, int pos, int& matchPos);

protected:
    // The caret's line shown as a jump shows it when a fold hides it, so
    // that nothing is edited out of sight.
    void ShowCaretLine();
    // The same once the key or change under way is over, unless a fold
    // command closes folds first (a fold closed on purpose stays closed).
    void ShowCaretLineLater();

public:
    // Drops a showing of the caret's line that a key asked for and that has
    // not been made yet: a long Undo or Redo that leaves the view where the
    // user had it leaves the folds as they are too.
    void DropCaretLineShow() { m_caretShowWanted = false; }

protected:
    // [completion]
public:
    // Adds the language's keywords that begin with root; returns how many.
    int AddLanguageWords(const wxString& root, wxSortedArrayString& list);
    // Completes the word before the caret from the document (and keywords).
    bool CompleteWord(bool onlyOneWord, bool addKeywords);
    // Shows the keyword list for the word before the caret.
    bool ShowAutoCompletion();

private:
    // Shows the words as the control's completion list, each to be typed in
    // whole, with `typedLength` positions of it already typed.
    void ShowCompletionList(int typedLength, const wxArrayString& words);

protected:
    // [find]
public:
    TwEditorFindReplaceData* GetFindReplaceData() const;
    wxString GetFindString() const;
    wxString GetReplaceString() const;
    int GetFindFlags() const;
    void SetFindString(const wxString& text, bool announce);
    void SetFindFlags(int flags, bool announce);
    // Finds text between start and end (-1: defaults) with the flags (-1:
    // current); action bit 2 moves the caret to the match, bit 1 selects it.
    // Returns the match position or -1.
    int FindString(const wxString& text, int start = -1, int end = -1, int flags = -1,
                   int action = 3, int* matchStart = nullptr, int* matchEnd = nullptr);
    // Every match from the top, in order; either list may be null.
    int FindAllStrings(const wxString& text, int flags, std::vector<int>* starts,
                       std::vector<int>* ends);
    // Every match between from and to, in order, leaving the find text and its
    // history alone; either list may be null.
    int FindStringsInRange(const wxString& text, int flags, int from, int to,
                           std::vector<int>* starts, std::vector<int>* ends);
    bool IndicateAllStrings(const wxString& text, int flags, int indicator);
    bool SelectionIsFindString(const wxString& text, int flags);
    // Replaces the selection when it is exactly one match (a regular
    // expression's groups filled into the replacement) and selects what was
    // put in; false, changing nothing, when it is not a match.
    bool ReplaceSelectedMatch(const wxString& findText, const wxString& replaceText, int flags);
    // What find-all and bookmark-all do with a search's matches, by the
    // flags: a bookmark on each matched line, a result line for each match.
    void AddFoundMatches(int flags, const std::vector<int>& starts, const std::vector<int>& ends);
    int ReplaceAllStrings(const wxString& findText, const wxString& replaceText, int flags);
    void ShowFindReplaceDialog(bool show, bool find);
    bool FindNextString();
    // The number that names this editor in find-all result lines; never
    // reused, so a line left over from a closed editor names no editor.
    long GetFindResultId() const { return m_findResultId; }

protected:
    // Appends this editor's result lines for the matches to the result list.
    void AddFindAllResults(const std::vector<int>& starts, const std::vector<int>& ends);
    // Selects the match that a find-all result line names, when it names this editor.
    void GoToFindAllResult(long index);
    static long NextFindResultId();
    long m_findResultId = NextFindResultId();
    // [printing]
public:
    // Each answers whether it did what was asked: false when the user
    // cancelled, when something failed, or when there was nothing to do.
    bool PrintDocument();
    bool PreviewPrint();
    bool SetupPrinter();
    bool SetupPrintPage();
    bool EditPrintOptions();
    bool ExportDocument();
    // Keeps the four print options: in the preferences when the editor has a
    // table (every editor of the table updated), else on this control, which
    // has no place for the line-number choice.
    void StorePrintOptions(int colourMode, int magnification, bool wrap, int lineNumbers);

protected:
    bool m_sendEvents = false;
    bool m_focusCheckGuard = false;
    int m_state = 0;
    bool m_canPaste = false; // the control's last answer while the clipboard was free
    wxLongLong m_lastMarginClickTime = 0;
    int m_lastMarginClickLine = -1;
    int m_lastMarginClickMargin = -1;
    CommandGate m_menuGate{this};
    CommandGate m_commandGate{this};
    int m_findDepth = 0;
    int m_loudModEventMask = -1; // the mask to go back to while quiet
    int m_ownModEventMask = wxSTC_MODEVENTMASKALL;
    bool m_hearsForOfferedText = false;
    bool m_caretShowQueued = false;
    bool m_caretShowWanted = false;
    bool m_longLayoutSoon = false; // frozen until LayOutLongLinesSoon's layout
    int m_linesOnScreen = -1;      // at the last size change
    mutable wxSize m_clientSize;   // as the toolkit last gave it
    // GetCharacterCount's count, of the document given; -1: to be counted.
    long long m_characterCount = -1;
    void* m_countedDocument = nullptr;
    // Changes went untold since the count: it stands only while a long job
    // runs, to be counted again once the job is over.
    bool m_countOutOfDate = false;

private:
    // Leaves the document's editor list and the three registries.
    void LeaveDocument();

    wxDECLARE_DYNAMIC_CLASS(TwEditor);
    wxDECLARE_EVENT_TABLE();
};
