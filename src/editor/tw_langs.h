// The language object: the built-in language table together with the user's
// overrides of it (file patterns, editor styles, extra keywords), shared by
// every editor registered with it.
#pragma once

#include "editor/tw_lang_table.h"
#include "editor/tw_pref_base.h"

#include <wx/string.h>

#include <map>
#include <vector>

class wxConfigBase;

class TwEditorLangs_RefData : public TwEditorPrefBase_RefData
{
public:
    std::vector<TwEditorLangRecord*> m_langs; // index = language id; not owned
    std::map<int, wxString> m_filePatterns;   // id -> patterns
    std::map<int, wxString> m_styles;         // id * 1000 + entry -> decimal style id
    std::map<int, wxString> m_keywords;       // id * 1000 + list -> added words
};

class TwEditorLangs : public TwEditorPrefBase
{
public:
    TwEditorLangs() = default;

    // ---- Data and copies ----
    // Drops the data held and makes new data: the built-in slots, no overrides.
    bool Create();
    // Shares the other object's data.
    bool Create(const TwEditorLangs& other);
    // Copies the other's languages and overrides into this object's own data;
    // registered editors stay and none is updated.
    void Copy(const TwEditorLangs& other);
    void ResetToDefaults();
    bool IsEqualTo(const TwEditorLangs& other) const;
    static TwEditorLangs& GetGlobalLangs();
    // Appends a record (which stays the caller's) and returns its id; -1
    // without data or for a null record.
    int AddLanguage(TwEditorLangRecord* record);

    // ---- Table queries; empty answers without data or for a missing id ----
    int GetCount() const;
    TwEditorLangRecord* GetLanguage(int id) const;
    wxString GetName(int id) const;
    int GetLexer(int id) const;
    int GetFlags(int id) const;
    int GetBraceStyle(int id) const;
    int GetFolds(int id) const;
    int GetStyleCount(int id) const;
    int GetSTCStyle(int id, int entry) const;
    wxString GetStyleDescription(int id, int entry) const;
    int GetKeyWordsCount(int id) const;

    bool HasComments(int id) const;
    int GetCommentBlockAtLineStart(int id) const;
    wxString GetCommentBlock(int id) const;
    wxString GetCommentBoxStart(int id) const;
    wxString GetCommentBoxMiddle(int id) const;
    wxString GetCommentBoxEnd(int id) const;
    wxString GetCommentStreamStart(int id) const;
    wxString GetCommentStreamEnd(int id) const;

    bool HasBlock(int id) const;
    wxString GetBlockStart(int id) const;
    wxString GetBlockEnd(int id) const;
    int GetBlockStartSTCStyle(int id) const;
    int GetBlockEndSTCStyle(int id) const;

    bool HasPreprocessor(int id) const;
    wxString GetPreprocessorSymbol(int id) const;
    wxString GetPreprocessorStart(int id) const;
    wxString GetPreprocessorMid(int id) const;
    wxString GetPreprocessorEnd(int id) const;

    // ---- Values with the user's overrides (getDefault: the table's value) ----
    wxString GetUserFilePattern(int id) const;
    wxString GetFilePattern(int id, bool getDefault = false) const;
    // Patterns equal to the table's (or empty) remove the override.
    void SetUserFilePattern(int id, const wxString& patterns);

    // The user's editor style of the entry; -1 when none or not a number.
    int GetUserTWEStyle(int id, int entry) const;
    // -1 for a missing id or entry.
    int GetTWEStyle(int id, int entry, bool getDefault = false) const;
    // A style equal to the table's removes the override.
    void SetTWEStyle(int id, int entry, int tweStyle);
    // Changes the built-in table itself, for every language object.
    void SetDefaultTWEStyle(int id, int entry, int tweStyle);
    // The editor style that shows a lexer style; -1 when the language maps none.
    int SciToTWEStyle(int id, int stcStyle) const;

    wxString GetUserKeyWords(int id, int list) const;
    // The table's words, then (unless getDefault) the user's, space-separated.
    wxString GetKeyWords(int id, int list, bool getDefault = false) const;
    // Empty words or words equal to the table's remove the override.
    void SetUserKeyWords(int id, int list, const wxString& words);

    // ---- Files and editors ----
    int FindLanguageByFilename(const wxString& fileName) const;
    // "Name (patterns)|patterns", or empty when the language has no patterns.
    wxString GetFileFilter(int id) const;
    void LoadConfig(wxConfigBase& config, const wxString& configPath);
    // Writes the overrides and deletes the entries of cleared ones; flags has
    // no effect. Does not flush.
    void SaveConfig(wxConfigBase& config, const wxString& configPath, int flags = 0);

    // Applies the editor's language: lexer, styles and keywords, then recolours.
    void UpdateEditor(TwEditor* editor) override;

private:
    TwEditorLangs_RefData* Data() const { return static_cast<TwEditorLangs_RefData*>(m_refData); }
    const TwEditorLangRecord* Record(int id) const;
    const TwEditorLangStyleMap* StyleEntry(int id, int entry) const;
    const TwEditorLangKeywords* KeywordList(int id, int list) const;

    wxDECLARE_DYNAMIC_CLASS(TwEditorLangs);
};
