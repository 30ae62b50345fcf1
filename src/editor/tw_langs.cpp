// The language object: queries on the built-in table, the user's overrides,
// choosing a language by file name, the configuration and applying a
// language to an editor.
#include "editor/tw_langs.h"

#include "editor/tw_editor.h"
#include "editor/tw_options.h"
#include "editor/tw_prefs.h"
#include "editor/tw_style_record.h"
#include "editor/tw_styles.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

// Registers the class with the toolkit's run-time type information, so that an object can be
// created from its class name; this needs a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(TwEditorLangs, TwEditorPrefBase);

namespace {

// Overrides of style entries and keyword lists share one key space per language.
int OverrideKey(int id, int index)
{
    // Keys stay distinct between languages as long as an index is below 1000: language 3, index 5
    // gives 3005, while index 1000 would give 4000, the key of language 4, index 0. Styles and
    // keywords are held in separate maps, so an equal key in both does no harm.
    return id * 1000 + index;
}

wxString Utf8(const char* text)
{
    // A table text may be null; it reads as an empty string, the same as a missing one.
    return text ? wxString::FromUTF8(text) : wxString();
}

wxString Lookup(const std::map<int, wxString>& map, int key)
{
    // The search uses find because indexing would insert an empty entry, and IsEqualTo compares
    // the maps entry by entry.
    const auto it = map.find(key);
    return it == map.end() ? wxString() : it->second;
}

// Splits a file name or a pattern into lower-cased name and extension the
// way the toolkit splits a native path (extension: after the last dot).
void SplitLower(const wxString& path, wxString& name, wxString& ext)
{
    // Patterns and file names must go through the same split and lower-casing, otherwise the
    // comparisons in FindLanguageByFilename would not line up.
    wxFileName::SplitPath(path, nullptr, &name, &ext, wxPATH_NATIVE);
    name.MakeLower();
    ext.MakeLower();
}

// Whether a group holds no entry, also in its subgroups. Reading an entry
// through the toolkit's configuration leaves the groups on its path behind,
// empty, so a group can hold empty subgroups.
bool GroupIsEmpty(wxConfigBase& config, const wxString& group)
{
    // Counting and enumerating work on the configuration's current path, so the path is moved to
    // the group and put back afterwards; the caller sees it unchanged.
    const wxString previous = config.GetPath();
    config.SetPath(group);
    bool empty = config.GetNumberOfEntries() == 0;
    wxString name;
    long cookie = 0;
    wxArrayString subgroups;
    // The names are collected before any recursion, because the recursive call moves the current
    // path and would disturb a running enumeration.
    for (bool more = config.GetFirstGroup(name, cookie); more;
         more = config.GetNextGroup(name, cookie))
        subgroups.Add(name);
    config.SetPath(previous);
    for (size_t i = 0; empty && i < subgroups.size(); ++i)
        empty = GroupIsEmpty(config, group + "/" + subgroups[i]);
    return empty;
}

// Deletes an entry when it exists, and the language's groups it leaves empty
// (a name such as "C/C++" nests one group in another), up to base.
void DeleteEntryAndEmptyGroups(wxConfigBase& config, const wxString& key, const wxString& base)
{
    // This also keeps the group clean-up from running for languages that have nothing stored.
    if (!config.HasEntry(key))
        return;
    // The false argument tells the toolkit not to remove the emptied group itself; the loop below
    // does that and also climbs to the parents.
    config.DeleteEntry(key, false);
    const wxString stop = TwEditorOptions::FixConfigPath(base, false);
    // With base "/Langs" and key "/Langs/C/C++/Style_0" the loop visits "/Langs/C/C++", then
    // "/Langs/C", and ends at "/Langs", which is not longer than the stop path. The base group
    // itself is therefore kept.
    for (wxString group = key.BeforeLast('/');
         group.length() > stop.length() && group.StartsWith(stop) && config.HasGroup(group);
         group = group.BeforeLast('/')) {
        // A group that still holds an entry makes all its parents non-empty too, so the climb can
        // end here.
        if (!GroupIsEmpty(config, group))
            break;
        config.DeleteGroup(group);
    }
}

} // namespace

// ---------------------------------------------------------------- data and copies

bool TwEditorLangs::Create()
{
    // Gives up this object's share of the old data. Other objects that share it keep theirs, along
    // with the overrides in it.
    UnRef();
    auto* data = new TwEditorLangs_RefData;
    data->m_langs.reserve(TWE_LANG__MAX);
    // Null results are stored as well, so that the position in the vector stays equal to the
    // language id.
    for (int id = 0; id < TWE_LANG__MAX; ++id)
        data->m_langs.push_back(TwGetBuiltinLanguage(id));
    m_refData = data;
    return true;
}

// Shares the other object's data instead of duplicating it. The setters below write straight into
// that data, so an override set through one object shows in the other; use Copy for independent
// overrides.
bool TwEditorLangs::Create(const TwEditorLangs& other)
{
    Ref(other);
    return true;
}

// Copies the contents into this object's own data. A source without data leaves this object as it
// was, and objects already sharing this one's data see the new contents too.
void TwEditorLangs::Copy(const TwEditorLangs& other)
{
    if (!other.IsOk())
        return;
    if (!IsOk())
        Create();
    if (m_refData == other.m_refData)
        return;
    TwEditorLangs_RefData* data = Data();
    const TwEditorLangs_RefData* from = other.Data();
    // The vector holds pointers, so both objects go on using the same language records; the three
    // override maps become separate copies.
    data->m_langs = from->m_langs;
    data->m_filePatterns = from->m_filePatterns;
    data->m_styles = from->m_styles;
    data->m_keywords = from->m_keywords;
}

// Drops the user's overrides but keeps the language vector, so languages added with AddLanguage
// stay. Table styles changed by SetDefaultTWEStyle stay changed too, since they live in the
// records.
void TwEditorLangs::ResetToDefaults()
{
    if (TwEditorLangs_RefData* data = Data()) {
        data->m_filePatterns.clear();
        data->m_styles.clear();
        data->m_keywords.clear();
    }
}

// Objects without data compare unequal, even to each other. Languages are compared by record
// pointer, overrides by their stored text. Since the setters erase an override that equals the
// default, an object set back to its defaults equals an untouched one.
bool TwEditorLangs::IsEqualTo(const TwEditorLangs& other) const
{
    const TwEditorLangs_RefData* a = Data();
    const TwEditorLangs_RefData* b = other.Data();
    if (!a || !b)
        return false;
    return a->m_langs == b->m_langs && a->m_filePatterns == b->m_filePatterns &&
           a->m_styles == b->m_styles && a->m_keywords == b->m_keywords;
}

TwEditorLangs& TwEditorLangs::GetGlobalLangs()
{
    // Built on the first call and filled with the built-in table then. The check runs on every
    // call, so the table is also restored if the object has lost its data.
    static TwEditorLangs langs;
    if (!langs.IsOk())
        langs.Create();
    return langs;
}

// Appends a record and returns its position as the new id, or -1 on failure. After Create the
// vector holds slots 0 to 71, so the first added language gets 72. The pointer is stored, not a
// copy of the record, so the record must outlive its use here.
int TwEditorLangs::AddLanguage(TwEditorLangRecord* record)
{
    TwEditorLangs_RefData* data = Data();
    if (!data || !record)
        return -1;
    data->m_langs.push_back(record);
    return static_cast<int>(data->m_langs.size()) - 1;
}

// ---------------------------------------------------------------- table queries

const TwEditorLangRecord* TwEditorLangs::Record(int id) const
{
    // This is the one bounds check for language ids; the other queries rely on it. Null stands for
    // an object without data, an id out of range and an empty slot alike, so callers need a single
    // test.
    const TwEditorLangs_RefData* data = Data();
    if (!data || id < 0 || id >= static_cast<int>(data->m_langs.size()))
        return nullptr;
    return data->m_langs[id];
}

const TwEditorLangStyleMap* TwEditorLangs::StyleEntry(int id, int entry) const
{
    // Both the record and its style array may be missing, so the entry number is checked last,
    // against the count of a map known to exist.
    const TwEditorLangRecord* record = Record(id);
    if (!record || !record->styles || entry < 0 || entry >= record->styleCount)
        return nullptr;
    return &record->styles[entry];
}

const TwEditorLangKeywords* TwEditorLangs::KeywordList(int id, int list) const
{
    const TwEditorLangRecord* record = Record(id);
    if (!record || !record->words || list < 0 || list >= record->wordCount)
        return nullptr;
    return &record->words[list];
}

int TwEditorLangs::GetCount() const
{
    return IsOk() ? static_cast<int>(Data()->m_langs.size()) : 0;
}

TwEditorLangRecord* TwEditorLangs::GetLanguage(int id) const
{
    // Removes the const that Record adds. The record is shared between objects, so a change made
    // through this pointer is seen by each object that holds it.
    return const_cast<TwEditorLangRecord*>(Record(id));
}

wxString TwEditorLangs::GetName(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record ? Utf8(record->name) : wxString();
}

int TwEditorLangs::GetLexer(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record ? record->lexer : 0;
}

int TwEditorLangs::GetFlags(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record ? record->flags : 0;
}

int TwEditorLangs::GetBraceStyle(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record ? record->braceStyle : 0;
}

int TwEditorLangs::GetFolds(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record ? record->folds : 0;
}

int TwEditorLangs::GetStyleCount(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    // Gives 0 when the style array is null, whatever the record's count says, so loops up to this
    // count get a valid StyleEntry each time.
    return record && record->styles ? record->styleCount : 0;
}

int TwEditorLangs::GetSTCStyle(int id, int entry) const
{
    const TwEditorLangStyleMap* style = StyleEntry(id, entry);
    // 0 is also a valid lexer style number, so the result alone does not tell a missing entry;
    // stay within GetStyleCount.
    return style ? style->stcStyle : 0;
}

wxString TwEditorLangs::GetStyleDescription(int id, int entry) const
{
    const TwEditorLangStyleMap* style = StyleEntry(id, entry);
    return style ? Utf8(style->description) : wxString();
}

int TwEditorLangs::GetKeyWordsCount(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record && record->words ? record->wordCount : 0;
}

bool TwEditorLangs::HasComments(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record && record->comments;
}

int TwEditorLangs::GetCommentBlockAtLineStart(int id) const
{
    // HasComments has already proved that the record and its comment part exist, which is why the
    // pointers are followed without a further test. The block and preprocessor getters work the
    // same way.
    return HasComments(id) ? Record(id)->comments->CommentBlockAtLineStart : 0;
}

wxString TwEditorLangs::GetCommentBlock(int id) const
{
    return HasComments(id) ? Utf8(Record(id)->comments->CommentBlock) : wxString();
}

wxString TwEditorLangs::GetCommentBoxStart(int id) const
{
    return HasComments(id) ? Utf8(Record(id)->comments->CommentBoxStart) : wxString();
}

wxString TwEditorLangs::GetCommentBoxMiddle(int id) const
{
    return HasComments(id) ? Utf8(Record(id)->comments->CommentBoxMiddle) : wxString();
}

wxString TwEditorLangs::GetCommentBoxEnd(int id) const
{
    return HasComments(id) ? Utf8(Record(id)->comments->CommentBoxEnd) : wxString();
}

wxString TwEditorLangs::GetCommentStreamStart(int id) const
{
    return HasComments(id) ? Utf8(Record(id)->comments->CommentStreamStart) : wxString();
}

wxString TwEditorLangs::GetCommentStreamEnd(int id) const
{
    return HasComments(id) ? Utf8(Record(id)->comments->CommentStreamEnd) : wxString();
}

bool TwEditorLangs::HasBlock(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record && record->block;
}

wxString TwEditorLangs::GetBlockStart(int id) const
{
    return HasBlock(id) ? Utf8(Record(id)->block->BlockStart) : wxString();
}

wxString TwEditorLangs::GetBlockEnd(int id) const
{
    return HasBlock(id) ? Utf8(Record(id)->block->BlockEnd) : wxString();
}

int TwEditorLangs::GetBlockStartSTCStyle(int id) const
{
    return HasBlock(id) ? Record(id)->block->BlockStartSTCStyle : 0;
}

int TwEditorLangs::GetBlockEndSTCStyle(int id) const
{
    return HasBlock(id) ? Record(id)->block->BlockEndSTCStyle : 0;
}

bool TwEditorLangs::HasPreprocessor(int id) const
{
    const TwEditorLangRecord* record = Record(id);
    return record && record->preproc;
}

wxString TwEditorLangs::GetPreprocessorSymbol(int id) const
{
    return HasPreprocessor(id) ? Utf8(Record(id)->preproc->PreprocessorSymbol) : wxString();
}

wxString TwEditorLangs::GetPreprocessorStart(int id) const
{
    return HasPreprocessor(id) ? Utf8(Record(id)->preproc->PreprocessorStart) : wxString();
}

wxString TwEditorLangs::GetPreprocessorMid(int id) const
{
    return HasPreprocessor(id) ? Utf8(Record(id)->preproc->PreprocessorMid) : wxString();
}

wxString TwEditorLangs::GetPreprocessorEnd(int id) const
{
    return HasPreprocessor(id) ? Utf8(Record(id)->preproc->PreprocessorEnd) : wxString();
}

// ---------------------------------------------------------------- overrides

wxString TwEditorLangs::GetUserFilePattern(int id) const
{
    return IsOk() ? Lookup(Data()->m_filePatterns, id) : wxString();
}

// The user's pattern replaces the built-in one as a whole, unlike user keywords, which are added
// to the built-in list. With getDefault set the override is ignored.
wxString TwEditorLangs::GetFilePattern(int id, bool getDefault) const
{
    const TwEditorLangRecord* record = Record(id);
    if (!record)
        return wxString();
    if (!getDefault) {
        const wxString user = GetUserFilePattern(id);
        if (!user.empty())
            return user;
    }
    return Utf8(record->filePatterns);
}

void TwEditorLangs::SetUserFilePattern(int id, const wxString& patterns)
{
    if (!Record(id))
        return;
    // An empty override would read the same as none.
    if (patterns.empty() || patterns == GetFilePattern(id, true))
        Data()->m_filePatterns.erase(id);
    else
        Data()->m_filePatterns[id] = patterns;
}

// Overrides are kept as decimal text; -1 means that there is none or that the text is not a
// number.
int TwEditorLangs::GetUserTWEStyle(int id, int entry) const
{
    if (!IsOk())
        return -1;
    const wxString text = Lookup(Data()->m_styles, OverrideKey(id, entry));
    long value = -1;
    if (text.empty() || !text.ToLong(&value, 10))
        return -1;
    return static_cast<int>(value);
}

int TwEditorLangs::GetTWEStyle(int id, int entry, bool getDefault) const
{
    const TwEditorLangStyleMap* style = StyleEntry(id, entry);
    if (!style)
        return -1;
    if (!getDefault) {
        // A negative override counts as none, so the table's style is used.
        const int user = GetUserTWEStyle(id, entry);
        if (user >= 0)
            return user;
    }
    return style->tweStyle;
}

void TwEditorLangs::SetTWEStyle(int id, int entry, int tweStyle)
{
    const TwEditorLangStyleMap* style = StyleEntry(id, entry);
    if (!style)
        return;
    const int key = OverrideKey(id, entry);
    // Choosing the table's own style removes the override. If the table says 1, setting 5 stores
    // "5" and setting 1 again erases it, after which the entry follows later changes of the
    // default.
    if (tweStyle == style->tweStyle)
        Data()->m_styles.erase(key);
    else
        Data()->m_styles[key] = wxString::Format("%d", tweStyle);
}

// Changes the table itself, not an override, so the new default applies to every object that holds
// this record. An entry with a user override keeps showing the user's style.
void TwEditorLangs::SetDefaultTWEStyle(int id, int entry, int tweStyle)
{
    // The record is const here, but its styles member points to writable entries, which allows the
    // assignment.
    if (StyleEntry(id, entry))
        Record(id)->styles[entry].tweStyle = tweStyle;
}

// Translates a style number of the control into an editor style, honouring the user's overrides,
// or gives -1 when the language does not map it. The predefined styles are answered first and work
// even for an id without a record.
int TwEditorLangs::SciToTWEStyle(int id, int stcStyle) const
{
    // The control's predefined styles are the same for every language.
    switch (stcStyle) {
    case wxSTC_STYLE_DEFAULT:
        return TWE_STYLE_DEFAULT_TEXT;
    case wxSTC_STYLE_LINENUMBER:
        return TWE_STYLE_LINE_NUMBERS;
    case wxSTC_STYLE_BRACELIGHT:
        return TWE_STYLE_BRACE_HILIGHT;
    case wxSTC_STYLE_BRACEBAD:
        return TWE_STYLE_BRACE_MISMATCH;
    case wxSTC_STYLE_CONTROLCHAR:
        return TWE_STYLE_CONTROL_CHARACTER;
    case wxSTC_STYLE_INDENTGUIDE:
        return TWE_STYLE_INDENT_GUIDE;
    default:
        break;
    }
    const int count = GetStyleCount(id);
    // Should several entries carry the same lexer style, the first in table order decides.
    for (int entry = 0; entry < count; ++entry)
        if (GetSTCStyle(id, entry) == stcStyle)
            return GetTWEStyle(id, entry);
    return -1;
}

wxString TwEditorLangs::GetUserKeyWords(int id, int list) const
{
    return IsOk() ? Lookup(Data()->m_keywords, OverrideKey(id, list)) : wxString();
}

// Returns the built-in words followed by the user's. Built-in "if else" with user word "foo" gives
// "if else foo"; with getDefault set it gives "if else". A list the language does not have yields
// an empty string.
wxString TwEditorLangs::GetKeyWords(int id, int list, bool getDefault) const
{
    const TwEditorLangKeywords* words = KeywordList(id, list);
    if (!words)
        return wxString();
    wxString text = Utf8(words->words);
    if (!getDefault) {
        const wxString user = GetUserKeyWords(id, list);
        // The separator is added just when both parts have text, so no stray blank appears at
        // either end.
        if (!text.empty() && !user.empty())
            text += ' ';
        text += user;
    }
    return text;
}

// Takes the user's additional words alone, not the combined list that GetKeyWords returns by
// default.
void TwEditorLangs::SetUserKeyWords(int id, int list, const wxString& words)
{
    if (!KeywordList(id, list))
        return;
    const int key = OverrideKey(id, list);
    // Words equal to the built-in list add nothing, and storing them would make GetKeyWords return
    // that list twice.
    if (words.empty() || words == GetKeyWords(id, list, true))
        Data()->m_keywords.erase(key);
    else
        Data()->m_keywords[key] = words;
}

// ---------------------------------------------------------------- files

int TwEditorLangs::FindLanguageByFilename(const wxString& fileName) const
{
    if (!IsOk())
        return TWE_LANG_TEXT;
    // Windows paths too: the toolkit's native split would keep the folders.
    const wxString path = fileName.Contains("\\") ? fileName.AfterLast('\\') : fileName;
    wxString fileNamePart, fileExt;
    SplitLower(path, fileNamePart, fileExt);

    // Three ranks of match are kept apart: a real match returns at once, weak holds the first
    // language with a "name.*" pattern for a file without extension, and found holds the last
    // catch-all. Plain text remains if nothing matches.
    int found = TWE_LANG_TEXT;
    int weak = -1;
    const int count = GetCount();
    for (int id = 0; id < count; ++id) {
        const TwEditorLangRecord* record = Record(id);
        if (!record || (record->flags & TWE_LANG_FLAG_HIDDEN))
            continue;
        // Goes through the user's override if there is one. Languages are tried in id order, so
        // when two list the same pattern the lower id wins.
        wxStringTokenizer patterns(GetFilePattern(id).Lower(), ";");
        while (patterns.HasMoreTokens()) {
            const wxString pattern = patterns.GetNextToken();
            if (pattern.empty())
                continue;
            // Catch-alls do not decide; the last language with one is the fallback.
            if (pattern == "*" || pattern == "*.*") {
                found = id;
                continue;
            }
            wxString name, ext;
            SplitLower(pattern, name, ext);
            // A star counts as a wildcard when it is the whole name or the whole extension; a
            // pattern such as "make*.in" is compared literally.
            const bool nameMatches = name == "*" || name == fileNamePart;
            if (!nameMatches)
                continue;
            // A "*" extension matches any name, also one without an extension;
            // there it decides only when no other pattern names the file, so
            // that "configure.*" does not take the shell script "configure".
            if (ext == "*" && fileExt.empty()) {
                // For "configure", a "configure.*" pattern is noted here and the search goes on; a
                // later language listing plain "configure" has an equal, empty extension and is
                // returned below. Keeping the first weak match favours the lower id.
                if (weak < 0)
                    weak = id;
                continue;
            }
            if (ext == "*" || ext == fileExt)
                return id;
        }
    }
    return weak >= 0 ? weak : found;
}

// Builds one entry in the toolkit's file dialog format, a label and the patterns divided by a bar:
// "Name (*.a;*.b)|*.a;*.b". A language without patterns gives an empty string.
wxString TwEditorLangs::GetFileFilter(int id) const
{
    const wxString patterns = GetFilePattern(id);
    if (patterns.empty())
        return wxString();
    return GetName(id) + " (" + patterns + ")|" + patterns;
}

// Reads stored overrides through the setters, so values equal to the defaults are dropped again.
// Entries that are absent leave the present overrides alone; call ResetToDefaults first if the
// configuration alone should count.
void TwEditorLangs::LoadConfig(wxConfigBase& config, const wxString& configPath)
{
    if (!IsOk())
        return;
    const wxString group = TwEditorOptions::FixConfigPath(configPath, false);
    const wxString base = TwEditorOptions::FixConfigPath(configPath, true);
    // Leaves early when nothing was stored, which saves probing every style and keyword list of
    // every language.
    if (!config.HasGroup(group) && !config.HasEntry(group))
        return;

    const int count = GetCount();
    for (int id = 0; id < count; ++id) {
        if (!Record(id))
            continue;
        // The display name is part of the path, so renaming a language detaches its stored
        // settings; a slash in the name produces nested groups.
        const wxString key = base + GetName(id);
        // Only entries that exist are read: a read leaves the groups of its
        // path behind, and there are many languages.
        wxString text;
        const wxString patternKey = key + "/FilePattern";
        if (config.HasEntry(patternKey) && config.Read(patternKey, &text))
            SetUserFilePattern(id, text);
        const int styles = GetStyleCount(id);
        for (int entry = 0; entry < styles; ++entry) {
            // Entries are stored by their position in the style map. Inserting or reordering
            // styles in the table would attach stored values to different styles; the same holds
            // for the keyword lists.
            const wxString styleKey = key + wxString::Format("/Style_%d", entry);
            long style = 0;
            if (config.HasEntry(styleKey) && config.Read(styleKey, &style))
                SetTWEStyle(id, entry, static_cast<int>(style));
        }
        const int lists = GetKeyWordsCount(id);
        for (int list = 0; list < lists; ++list) {
            const wxString wordsKey = key + wxString::Format("/Keyword_%d", list);
            if (config.HasEntry(wordsKey) && config.Read(wordsKey, &text))
                SetUserKeyWords(id, list, text);
        }
    }
}

// Writes just the overrides and deletes the entry of everything that is at its default. Without
// the deletion, a setting the user has reset would come back with the next LoadConfig.
void TwEditorLangs::SaveConfig(wxConfigBase& config, const wxString& configPath, int /*flags*/)
{
    if (!IsOk())
        return;
    const wxString base = TwEditorOptions::FixConfigPath(configPath, true);
    const int count = GetCount();
    for (int id = 0; id < count; ++id) {
        if (!Record(id))
            continue;
        const wxString key = base + GetName(id);

        const wxString patternKey = key + "/FilePattern";
        const wxString patterns = GetUserFilePattern(id);
        if (!patterns.empty())
            config.Write(patternKey, patterns);
        else
            DeleteEntryAndEmptyGroups(config, patternKey, base);

        const int styles = GetStyleCount(id);
        for (int entry = 0; entry < styles; ++entry) {
            const wxString styleKey = key + wxString::Format("/Style_%d", entry);
            // The override is queried, not the effective style, so that defaults do not get
            // written and later table changes still reach the user.
            const int style = GetUserTWEStyle(id, entry);
            if (style >= 0)
                config.Write(styleKey, static_cast<long>(style));
            else
                DeleteEntryAndEmptyGroups(config, styleKey, base);
        }

        const int lists = GetKeyWordsCount(id);
        for (int list = 0; list < lists; ++list) {
            const wxString wordsKey = key + wxString::Format("/Keyword_%d", list);
            const wxString words = GetUserKeyWords(id, list);
            if (!words.empty())
                config.Write(wordsKey, words);
            else
                DeleteEntryAndEmptyGroups(config, wordsKey, base);
        }
    }
}

// ---------------------------------------------------------------- editors

void TwEditorLangs::UpdateEditor(TwEditor* editor)
{
    if (!IsOk() || !editor)
        return;
    const int id = editor->GetLanguageId();
    if (!Record(id))
        return;

    // The lexer is set before the keywords because the control hands keyword lists to the lexer
    // that is current at that time.
    editor->SetLexer(GetLexer(id));
    // A new lexer starts with its own empty properties: folding must be
    // switched on again for each one.
    editor->SetProperty(wxT("fold"), wxT("1"));

    const TwEditorPrefs& prefs = editor->GetPrefs();
    // Highlighting is off only when valid preferences say 0; an editor without preferences is
    // highlighted.
    const bool highlight = !(prefs.IsOk() && prefs.GetPrefInt(TWE_PREF_HIGHLIGHT_SYNTAX) == 0);

    TwEditorStyles& styles = editor->GetStyles();
    if (!styles.IsOk())
        return;

    // The control always styles with 8 bits, enough for every map; the style
    // bits need no setting.
    const int count = GetStyleCount(id);
    for (int entry = 0; entry < count; ++entry) {
        const int stcStyle = GetSTCStyle(id, entry);
        const int tweStyle = GetTWEStyle(id, entry);
        // Negative numbers mark an entry without a usable style on one side, so the control's
        // style is left alone.
        if (stcStyle < 0 || tweStyle < 0)
            continue;
        // With highlighting off the lexer stays in place and its styles are all shown as default
        // text, so folding, which depends on the lexer, goes on working.
        styles.SetEditorStyle(stcStyle, highlight ? tweStyle : int(TWE_STYLE_DEFAULT_TEXT), editor,
                              false);
    }

    const int lists = GetKeyWordsCount(id);
    // The list's position is the keyword set number the lexer expects, so empty lists are sent as
    // well; that also clears words left from before.
    for (int list = 0; list < lists; ++list)
        editor->SetKeyWords(list, GetKeyWords(id, list));

    // New styles and keywords take effect on existing text when it is styled again; 0 and -1 cover
    // the whole document. An editor that defers colouring is not restyled here.
    if (!editor->IsColouringDeferred())
        editor->Colourise(0, -1);
}
