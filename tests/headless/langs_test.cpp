// The language table and the language object: the built-in languages, the
// user's overrides, choosing a language by file name and the configuration.
#include "editor/tw_langs.h"
#include "editor/tw_style_record.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/stc/stc.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Checks the language table and the overrides that each language object lays over it. Most tests
// start from NewLangs, which runs Create first, because an object without Create answers as if it
// held no languages. Expected values sit in kLanguages and in small case arrays inside the tests,
// and a fresh NewLangs object serves with IsEqualTo as the yardstick for having no overrides. The
// style arrays belong to the table and are common to all objects, so a test that writes to them
// must put the old value back. Later tests follow the overrides through file matching, through the
// configuration file and back, and end with the list of registered editors.
TwEditorLangs NewLangs()
{
    TwEditorLangs langs;
    langs.Create();
    return langs;
}

// One expected table row. The table test compares each field with the getter of the same meaning,
// so a change to a built-in language has to be made here as well.
struct LangRow
{
    // The slot in the table. The rows run from 1 to 28 and from 31 to 71, which makes 28 + 41 = 69
    // languages; slots 0, 29 and 30 hold none.
    int id;
    const char* name;
    // Not unique: Java, JavaScript, RC, CS, D and IDL run on lexer 3 like C/C++, and PL-SQL runs
    // on lexer 7 like SQL. A lexer number therefore cannot stand in for a language id.
    int lexer;
    const char* patterns;
    // Also the bound of the loop that reads the lists, so valid list indexes run from 0 to
    // keywordLists - 1.
    int keywordLists;
    int braceStyle;
};

// Every built-in language with the names, lexers, patterns, keyword-list
// counts and brace styles it must have.
const LangRow kLanguages[] = {
    {1, "Text", 1, "*.txt;*.log;*.lst;*.doc;*.diz;*.nfo", 0, 0},
    {2, "Python", 2, "*.py;*.pyw", 1, 10},
    {3, "C/C++", 3, "*.c;*.cc;*.cpp;*.cxx;*.h;*.hh;*.hpp;*.hxx;*.sma", 3, 10},
    {4, "HTML", 4,
     "*.html;*.htm;*.asp;*.shtml;*.htd;*.jsp;*.php3;*.phtml;*.php;*.htt;*.cfm;*.tpl;*.dtd;*.hta", 5,
     0},
    {5, "XML", 5, "*.vxml;*.xml;*.xsl;*.svg;*.xul;*.xsd;*.dtd;*.xslt;*.axl;*.xrc;*.rdf", 0, 31},
    {6, "Perl", 6, "*.pl;*.pm;*.cgi;*.pod", 1, 10},
    {7, "SQL", 7, "*.sql", 1, 10},
    {8, "Visual Basic", 8, "*.vb;*.bas;*.frm;*.cls;*.ctl;*.pag;*.dsr;*.dob", 1, 0},
    {9, "Properties", 9, "*.properties;*.ini;*.inf;*.reg;*.url;*.cfg;*.cnf;*.aut", 0, 0},
    {10, "ErrorList", 10, "", 0, 0},
    {11, "Makefile", 11, "Makefile;makefile.*;configure.*;*.mak", 0, 0},
    {12, "Batch", 12, "*.bat;*.cmd;*.nt", 1, 0},
    {13, "XCode", wxSTC_LEX_NULL, "", 0, 0}, // the control has no XCode lexer
    {14, "LaTex", 14, "*.tex;*.sty;*.aux;*.toc;*.idx;", 1, 0},
    {15, "Lua", 15, "*.lua", 4, 10},
    {16, "Diff", 16, "*.diff;*.patch", 0, 0},
    {17, "Conf", 17, "*.conf;.htaccess", 2, 0},
    {18, "Pascal", 18, "*.dpr;*.dpk;*.pas;*.dfm;*.inc;*.pp", 1, wxSTC_PAS_OPERATOR},
    {19, "Avenue", 19, "*.ave", 1, 10},
    {20, "Ada", 20, "*.ads;*.adb", 1, 4},
    {21, "Lisp", 21, "*.lsp;*.lisp", 1, 10},
    {22, "Ruby", 22, "*.rb;*.rbw", 1, 10},
    {23, "Eiffel", 23, "*.e", 1, 6},
    {24, "EiffelKW", 24, "*.e", 1, 6},
    {25, "TCL", 25, "*.tcl", 1, 6},
    {26, "NNCronTab", 26, "*.tab;*.spf", 3, 0},
    {27, "Bullant", 27, "*.ant", 1, 0},
    {28, "VB Script", 28, "*.vbs;*.dsm", 1, 0},
    {31, "Baan", 31, "*.bc;*.cln", 0, wxSTC_BAAN_OPERATOR},
    {32, "Matlab", 32, "*.m;*.matlab", 1, 0},
    {33, "Scriptol", 33, "*.sol", 1, 0},
    {34, "Asm", 34, "*.asm", 5, 0},
    {35, "C/C++ nocase", 35, "", 3, 0},
    {36, "Fortran", 36, "*.f90;*.f95;*.f2k;*.f;*.for", 2, 0},
    {37, "Fortran 77", 37, "*.f;*.for", 2, 0},
    {38, "Cascade Style Sheet (CSS)", 38, "*.css", 2, 0},
    {39, "PovRay", 39, "*.pov;*.inc", 5, 4},
    {40, "Lout", 40, "*.lt", 3, 8},
    {41, "EScript", 41, "*.src;*.em", 3, 0},
    {42, "PostScript", 42, "*.ps", 4, 11},
    {43, "NSIS", 43, "*.nsi;*.nsh", 4, 0},
    {44, "MMixal", 44, "*.mms", 3, 0},
    {45, "CLW", 45, "", 0, 0},
    {46, "CLW nocase", 46, "", 0, 0},
    {47, "Lot", 47, "*.lot", 0, 0},
    {48, "YAML", 48, "*.yaml;*.yml", 1, 0},
    {49, "Tex", 49, "*.tex;*.sty;", 0, 0},
    {50, "Metapost", 50, "*.mp;*.mpx;", 1, 0},
    {51, "PowerBasic", 51, "", 0, 0},
    {52, "Forth", 52, "*.forth", 3, 0},
    {53, "Erlang", 53, "", 1, 0},
    {54, "Octave", 54, "*.m;*.octave", 1, 0},
    {55, "MSSQL", 55, "", 0, 0},
    {56, "Verilog", 56, "", 3, 10},
    {57, "KIX", 57, "*.kix", 3, 0},
    {58, "Gui3Cli", 58, "", 0, 0},
    {59, "Specman", 59, "*.e", 3, 10},
    {60, "AU3", 60, "*.au3", 4, 0},
    {61, "APDL", 61, "", 0, 0},
    {62, "BASH", 62, "*.sh;*.bsh;configure", 1, 7},
    {63, "ASN1", 63, "*.mib", 4, 0},
    {64, "VHDL", 64, "*.vhd;*.vhdl", 6, wxSTC_VHDL_OPERATOR},
    {65, "Java", 3, "*.java;*.class", 1, 0},
    {66, "JavaScript", 3, "*.js", 1, 0},
    {67, "RC", 3, "*.rc;*.rc2;*.dl", 1, 0},
    {68, "CS", 3, "*.cs", 1, 0},
    {69, "D", 3, "*.d", 1, 0},
    {70, "IDL", 3, "*.idl;*.odl", 1, 0},
    {71, "PL-SQL", 7, "*.spec;*.body;*.sps;*.spb;*.sf;*.sp", 1, 0},
};

} // namespace

// Works in both directions: each row must match its slot, and a slot without a row must be null. A
// language added to the table but not to kLanguages therefore fails in the last loop.
TEST(LangTable, HoldsSixtyNineLanguagesWithTheirNamesLexersPatternsAndKeywordLists)
{
    TwEditorLangs langs = NewLangs();
    // The count is one past the highest id, 72, and not the number of languages, because it
    // includes the empty slots.
    ASSERT_EQ(langs.GetCount(), TWE_LANG__MAX);
    EXPECT_EQ(TWE_LANG__MAX, 72);
    EXPECT_EQ(std::size(kLanguages), 69u);

    // Collects the ids that have a row, so that the last loop can tell the empty slots from the
    // described ones.
    std::set<int> described;
    for (const LangRow& row : kLanguages) {
        SCOPED_TRACE(row.name);
        described.insert(row.id);
        // Asserted first because the getters give empty answers for an empty slot; without the
        // stop, one absent language would show up as a whole run of confusing mismatches.
        ASSERT_NE(langs.GetLanguage(row.id), nullptr);
        EXPECT_EQ(langs.GetName(row.id), wxString::FromUTF8(row.name));
        EXPECT_EQ(langs.GetLexer(row.id), row.lexer);
        EXPECT_EQ(langs.GetFilePattern(row.id), wxString::FromUTF8(row.patterns));
        EXPECT_EQ(langs.GetKeyWordsCount(row.id), row.keywordLists);
        EXPECT_EQ(langs.GetBraceStyle(row.id), row.braceStyle);
        EXPECT_EQ(langs.GetFlags(row.id), 0);
        EXPECT_EQ(langs.GetFolds(row.id), 0);
        EXPECT_GT(langs.GetStyleCount(row.id), 0);
        for (int list = 0; list < row.keywordLists; ++list) {
            // Verilog's second list and NSIS's user-defined list are empty on purpose.
            const bool emptyList =
                (row.id == TWE_LANG_VERILOG && list == 1) || (row.id == TWE_LANG_NSIS && list == 3);
            if (!emptyList) {
                EXPECT_FALSE(langs.GetKeyWords(row.id, list).empty()) << "list " << list;
            }
        }
    }
    // Every other slot is empty.
    for (int id = 0; id < TWE_LANG__MAX; ++id) {
        // With 69 of the 72 slots described, this leaves 0, 29 and 30.
        if (!described.count(id)) {
            EXPECT_EQ(langs.GetLanguage(id), nullptr) << id;
        }
    }
}

// Compares array pointers, not contents. Sharing matters because a default style changed for one
// language then changes for each language that uses the same array.
TEST(LangTable, SharedArraysAreSharedAsDescribed)
{
    TwEditorLangs langs = NewLangs();
    // The lambdas return the raw pointers from the record, so the comparisons below hold only when
    // two languages use the very same array.
    auto styles = [&](int id) { return langs.GetLanguage(id)->styles; };
    auto words = [&](int id) { return langs.GetLanguage(id)->words; };

    // These languages use the C/C++ lexer or its caseless variant, so one style array serves them
    // all. The entry count is kept in each record beside the pointer and is compared separately.
    for (int id : {TWE_LANG_CPPNOCASE, TWE_LANG_JAVA, TWE_LANG_JAVASCRIPT, TWE_LANG_RC, TWE_LANG_CS,
                   TWE_LANG_D, TWE_LANG_IDL}) {
        EXPECT_EQ(styles(id), styles(TWE_LANG_CPP)) << id;
        EXPECT_EQ(langs.GetStyleCount(id), langs.GetStyleCount(TWE_LANG_CPP)) << id;
    }
    // The caseless variant differs from C/C++ in its lexer but takes over the same words, while
    // Java shares just the styles.
    EXPECT_EQ(words(TWE_LANG_CPPNOCASE), words(TWE_LANG_CPP));
    EXPECT_NE(words(TWE_LANG_JAVA), words(TWE_LANG_CPP)); // each its own list

    // XML points at HTML's array but counts only its first 32 entries, 0 to 31. Entry 31 must stay
    // inside that range because 31 is also the brace style expected for XML in kLanguages.
    EXPECT_EQ(styles(TWE_LANG_XML), styles(TWE_LANG_HTML));
    EXPECT_EQ(langs.GetStyleCount(TWE_LANG_XML), 32);
    EXPECT_EQ(langs.GetSTCStyle(TWE_LANG_XML, 31), 31);

    const std::pair<int, int> sharedMaps[] = {
        {TWE_LANG_PLSQL, TWE_LANG_SQL},     {TWE_LANG_FORTRAN77, TWE_LANG_FORTRAN},
        {TWE_LANG_CLWNOCASE, TWE_LANG_CLW}, {TWE_LANG_OCTAVE, TWE_LANG_MATLAB},
        {TWE_LANG_POWERBASIC, TWE_LANG_VB},
    };
    for (const auto& [id, owner] : sharedMaps)
        EXPECT_EQ(styles(id), styles(owner)) << id;
    // Word sharing is a separate matter from style sharing, so it has its own pairs; PL-SQL, for
    // one, shares SQL's styles but is not listed here.
    for (const auto& [id, owner] : {std::pair{TWE_LANG_FORTRAN77, TWE_LANG_FORTRAN},
                                    std::pair{TWE_LANG_EIFFELKW, TWE_LANG_EIFFEL},
                                    std::pair{TWE_LANG_OCTAVE, TWE_LANG_MATLAB}})
        EXPECT_EQ(words(id), words(owner)) << id;

    // HTML's lists are its own, then JavaScript's, Visual Basic's, Python's, PHP's.
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_HTML, 1), langs.GetKeyWords(TWE_LANG_JAVASCRIPT, 0));
    // From here the lists are compared as text, so this holds whether the two languages share one
    // string or keep equal copies.
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_HTML, 2), langs.GetKeyWords(TWE_LANG_VB, 0));
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_HTML, 3), langs.GetKeyWords(TWE_LANG_PYTHON, 0));
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_CPP, 1), "file");
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_RUBY, 0),
              "__FILE__ and def end in or self unless __LINE__ begin defined? ensure module redo "
              "super until BEGIN break do false next rescue then when END case else for nil retry "
              "true while alias class elsif if not return undef yield");
}

namespace {
// Reads the lexer style numbers the linked control defines, by prefix
// (wxSTC_RB_ -> {0, 1, ...}), from the toolkit's header.
std::map<std::string, std::set<int>> ReadLexerStyles()
{
    std::map<std::string, std::set<int>> styles;
    // If the header cannot be opened, getline fails at once and the map stays empty, which the
    // caller takes as a reason to skip.
    std::ifstream header("/usr/include/wx-3.2/wx/stc/stc.h");
    // The first group cannot contain an underscore, so the prefix ends at the first one:
    // wxSTC_RB_HERE_DELIM splits into RB and HERE_DELIM. Constants that belong to no lexer are
    // collected too, but their prefixes are never looked up.
    const std::regex define(R"(#define wxSTC_([A-Z0-9]+)_([A-Z0-9_]+) (\d+))");
    std::string line;
    std::smatch match;
    while (std::getline(header, line))
        if (std::regex_search(line, match, define) && match[2] != "UPPER_BOUND")
            styles[match[1]].insert(std::stoi(match[3]));
    // UPPER_BOUND names are left out because they mark a limit, not a style. Two names with the
    // same number count once, since the values are sets.
    return styles;
}
} // namespace

// Compares each language's style map with the toolkit's own constants, so a toolkit upgrade that
// adds lexer styles makes this fail until the table has entries for them. Languages that borrow
// another's array, such as Java or PL-SQL, have no row here; their pointers are compared in
// SharedArraysAreSharedAsDescribed.
TEST(LangTable, EveryStyleMapCoversExactlyTheStylesItsLexerProduces)
{
    const auto lexerStyles = ReadLexerStyles();
    if (lexerStyles.empty())
        GTEST_SKIP() << "the toolkit's stc.h is not where expected";

    // The style-name prefixes of each language's lexer.
    const std::map<int, std::vector<std::string>> prefixes = {
        {2, {"P"}},
        {3, {"C"}},
        {4, {"H", "HJ", "HJA", "HB", "HBA", "HP", "HPA", "HPHP"}},
        {6, {"PL"}},
        {7, {"SQL"}},
        {8, {"B"}},
        {9, {"PROPS"}},
        {10, {"ERR"}},
        {11, {"MAKE"}},
        {12, {"BAT"}},
        {14, {"L"}},
        {15, {"LUA"}},
        {16, {"DIFF"}},
        {17, {"CONF"}},
        {18, {"PAS"}},
        {19, {"AVE"}},
        {20, {"ADA"}},
        {21, {"LISP"}},
        {22, {"RB"}},
        {23, {"EIFFEL"}},
        {24, {"EIFFEL"}},
        {25, {"TCL"}},
        {26, {"NNCRONTAB"}},
        {28, {"B"}},
        {31, {"BAAN"}},
        {32, {"MATLAB"}},
        {33, {"SCRIPTOL"}},
        {34, {"ASM"}},
        {36, {"F"}},
        {38, {"CSS"}},
        {39, {"POV"}},
        {40, {"LOUT"}},
        {41, {"ESCRIPT"}},
        {42, {"PS"}},
        {43, {"NSIS"}},
        {44, {"MMIXAL"}},
        {45, {"CLW"}},
        {47, {"LOT"}},
        {48, {"YAML"}},
        {49, {"TEX"}},
        {50, {"METAPOST"}},
        {52, {"FORTH"}},
        {53, {"ERLANG"}},
        {55, {"MSSQL"}},
        {56, {"V"}},
        {57, {"KIX"}},
        {58, {"GC"}},
        {59, {"SN"}},
        {60, {"AU3"}},
        {61, {"APDL"}},
        {62, {"SH"}},
        {63, {"ASN1"}},
        {64, {"VHDL"}},
    };
    TwEditorLangs langs = NewLangs();
    for (const auto& [id, names] : prefixes) {
        SCOPED_TRACE(langs.GetName(id).utf8_string());
        std::set<int> expected;
        // A lexer may need several prefixes: the HTML lexer also colours embedded scripts, each
        // with its own range of style numbers, so the sets are merged.
        for (const std::string& name : names) {
            // Stops on a prefix the header does not have, because the at() calls below would
            // otherwise throw.
            ASSERT_TRUE(lexerStyles.count(name)) << name;
            expected.insert(lexerStyles.at(name).begin(), lexerStyles.at(name).end());
        }
        std::set<int> mapped;
        for (int entry = 0; entry < langs.GetStyleCount(id); ++entry) {
            const int stc = langs.GetSTCStyle(id, entry);
            // insert reports false for a number already present. Each lexer style may have one
            // entry at most, or the way back from lexer style to editor style would be ambiguous.
            EXPECT_TRUE(mapped.insert(stc).second) << "lexer style " << stc << " mapped twice";
            const int twe = langs.GetTWEStyle(id, entry);
            // Both ends are included, so TWE_STYLE_UNDEFINED is an acceptable value for an entry.
            EXPECT_TRUE(twe >= TWE_STYLE_DEFAULT_TEXT && twe <= TWE_STYLE_UNDEFINED) << twe;
            EXPECT_FALSE(langs.GetStyleDescription(id, entry).empty()) << entry;
        }
        // SQL keeps one entry for a style the lexer no longer produces, so
        // that stored overrides of the later entries keep their meaning.
        if (id == TWE_LANG_SQL)
            mapped.erase(12);
        // Set equality catches both faults: a lexer style without an entry, and an entry for a
        // style the lexer does not have.
        EXPECT_EQ(mapped, expected);
    }
    // Languages whose lexer has no style names of its own colour with style 0.
    for (int id : {TWE_LANG_TEXT, TWE_LANG_XCODE}) {
        // Their maps hold just entry 0, for lexer style 0, so there is no named set to compare
        // with.
        EXPECT_EQ(langs.GetStyleCount(id), 1);
        EXPECT_EQ(langs.SciToTWEStyle(id, 0), TWE_STYLE_DEFAULT_TEXT);
    }
}

// Pins the meaning of Ruby's map, where the coverage test above checks only that its entries
// exist. Several lexer styles may share one editor style: class, method and module names all show
// as TWE_STYLE_LABEL.
TEST(LangTable, RubyLexerStylesShowAsTheMatchingEditorStyles)
{
    TwEditorLangs langs = NewLangs();
    const struct
    {
        int stc;
        int twe;
    } cases[] = {
        {wxSTC_RB_DEFAULT, TWE_STYLE_DEFAULT_TEXT},
        {wxSTC_RB_ERROR, TWE_STYLE_ERROR},
        {wxSTC_RB_COMMENTLINE, TWE_STYLE_COMMENT_LINE},
        {wxSTC_RB_POD, TWE_STYLE_COMMENT_DOC},
        {wxSTC_RB_NUMBER, TWE_STYLE_NUMBER},
        {wxSTC_RB_WORD, TWE_STYLE_KEYWORD_1},
        {wxSTC_RB_STRING, TWE_STYLE_STRING},
        {wxSTC_RB_CHARACTER, TWE_STYLE_CHARACTER},
        {wxSTC_RB_CLASSNAME, TWE_STYLE_LABEL},
        {wxSTC_RB_DEFNAME, TWE_STYLE_LABEL},
        {wxSTC_RB_OPERATOR, TWE_STYLE_OPERATOR},
        {wxSTC_RB_IDENTIFIER, TWE_STYLE_IDENTIFIER},
        {wxSTC_RB_REGEX, TWE_STYLE_REGULAR_EXPRESSION},
        {wxSTC_RB_GLOBAL, TWE_STYLE_KEYWORD_4},
        {wxSTC_RB_SYMBOL, TWE_STYLE_VALUE},
        {wxSTC_RB_MODULE_NAME, TWE_STYLE_LABEL},
        {wxSTC_RB_INSTANCE_VAR, TWE_STYLE_PARAMETER},
        {wxSTC_RB_CLASS_VAR, TWE_STYLE_PARAMETER},
        {wxSTC_RB_BACKTICKS, TWE_STYLE_COMMAND},
        {wxSTC_RB_DATASECTION, TWE_STYLE_COMMENT_OTHER},
        {wxSTC_RB_HERE_DELIM, TWE_STYLE_DELIMITER},
        {wxSTC_RB_HERE_QQ, TWE_STYLE_STRING},
        {wxSTC_RB_STRING_Q, TWE_STYLE_CHARACTER},
        {wxSTC_RB_STRING_QR, TWE_STYLE_REGULAR_EXPRESSION},
        {wxSTC_RB_STDERR, TWE_STYLE_ERROR},
    };
    // The lookup goes by lexer style number, not by entry index. The two agree up to 31 and then
    // part, because Scintilla keeps 32 to 39 for its own styles; wxSTC_RB_STDERR is 40.
    for (const auto& c : cases)
        EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, c.stc), c.twe) << "lexer style " << c.stc;
    // Entry n is lexer style n for the lexer's first 32 styles.
    for (int entry = 0; entry < 32; ++entry)
        EXPECT_EQ(langs.GetSTCStyle(TWE_LANG_RUBY, entry), entry);
}

TEST(LangTable, CommentBlockAndPreprocessorWords)
{
    TwEditorLangs langs = NewLangs();
    // An empty string means that the language has no words of that kind: CSS has stream comments
    // but no line comment, and Python has just the line comment.
    struct CommentRow
    {
        int id;
        int atStart;
        // The text is compared in full, including trailing blanks: Batch has "REM " with its
        // space, so that a commented line does not run into the word.
        const char* line;
        const char* boxStart;
        const char* boxMiddle;
        const char* boxEnd;
        const char* streamStart;
        const char* streamEnd;
    };
    const CommentRow comments[] = {
        {TWE_LANG_PYTHON, 0, "#", "", "", "", "", ""},
        {TWE_LANG_RUBY, 0, "#", "", "", "", "", ""},
        {TWE_LANG_CPP, 0, "//", "/*", "*", "*/", "/*", "*/"},
        {TWE_LANG_IDL, 0, "//", "/*", "*", "*/", "/*", "*/"},
        {TWE_LANG_BATCH, 0, "REM ", "", "", "", "", ""},
        {TWE_LANG_LUA, 1, "--", "", "", "", "", ""},
        {TWE_LANG_BAAN, 0, "|", "|", "|", "|", "DllUsage", "EndDllUsage"},
        {TWE_LANG_NNCRONTAB, 0, "\\", "", "", "", "", ""},
        {TWE_LANG_CSS, 0, "", "", "", "", "/*", "*/"},
        {TWE_LANG_NSIS, 1, ";", "/*", ";", "*/", "/*", "*/"},
        {TWE_LANG_FORTH, 0, "\\", "\\", "\\", "\\", "(", ")"},
        {TWE_LANG_OCTAVE, 0, "#", "", "", "", "", ""},
        {TWE_LANG_AU3, 1, ";", "#CS", "", "#CE", "#CS", "#CE"},
        {TWE_LANG_VHDL, 0, "--", "", "", "", "", ""},
    };
    for (const CommentRow& row : comments) {
        SCOPED_TRACE(langs.GetName(row.id).utf8_string());
        // Tells a language with comment words from one without. The string getters cannot do that
        // alone, since an empty string is also a legal answer for a single kind.
        ASSERT_TRUE(langs.HasComments(row.id));
        EXPECT_EQ(langs.GetCommentBlockAtLineStart(row.id), row.atStart);
        EXPECT_EQ(langs.GetCommentBlock(row.id), row.line);
        EXPECT_EQ(langs.GetCommentBoxStart(row.id), row.boxStart);
        EXPECT_EQ(langs.GetCommentBoxMiddle(row.id), row.boxMiddle);
        EXPECT_EQ(langs.GetCommentBoxEnd(row.id), row.boxEnd);
        EXPECT_EQ(langs.GetCommentStreamStart(row.id), row.streamStart);
        EXPECT_EQ(langs.GetCommentStreamEnd(row.id), row.streamEnd);
    }
    // Without comment words the getters must still return empty strings, so callers may ask
    // without checking HasComments first.
    for (int id :
         {TWE_LANG_TEXT, TWE_LANG_XML, TWE_LANG_VBSCRIPT, TWE_LANG_FORTRAN77, TWE_LANG_PLSQL}) {
        EXPECT_FALSE(langs.HasComments(id)) << id;
        EXPECT_EQ(langs.GetCommentBlock(id), "") << id;
    }

    EXPECT_TRUE(langs.HasBlock(TWE_LANG_JAVA));
    EXPECT_EQ(langs.GetBlockStart(TWE_LANG_JAVA), "{");
    EXPECT_EQ(langs.GetBlockEnd(TWE_LANG_JAVA), "}");
    EXPECT_EQ(langs.GetBlockStartSTCStyle(TWE_LANG_CPP), wxSTC_C_OPERATOR);
    EXPECT_EQ(langs.GetBlockStart(TWE_LANG_PASCAL), "begin");
    EXPECT_EQ(langs.GetBlockStartSTCStyle(TWE_LANG_PASCAL), wxSTC_PAS_WORD);
    // A block can be opened by any of several words, kept in one string and separated by spaces.
    EXPECT_EQ(langs.GetBlockStart(TWE_LANG_EIFFELKW),
              "check debug deferred do from if inspect once");
    EXPECT_EQ(langs.GetBlockEndSTCStyle(TWE_LANG_CSS), wxSTC_CSS_OPERATOR);
    // Only the beginning of this long list is pinned, so words may be added at its end without
    // touching the test.
    EXPECT_TRUE(langs.GetBlockEnd(TWE_LANG_AU3).StartsWith("case else endif elseif endfunc"));
    EXPECT_FALSE(langs.HasBlock(TWE_LANG_RUBY));
    // 0 is also a real lexer style, so it does not prove that there is no block; HasBlock is the
    // call that decides.
    EXPECT_EQ(langs.GetBlockStartSTCStyle(TWE_LANG_RUBY), 0);

    EXPECT_EQ(langs.GetPreprocessorSymbol(TWE_LANG_CPP), "#");
    EXPECT_EQ(langs.GetPreprocessorStart(TWE_LANG_CPP), "if ifdef ifndef");
    EXPECT_EQ(langs.GetPreprocessorMid(TWE_LANG_MAKEFILE), "ELSE ELSEIF ELSEIFDEF ELSEIFNDEF");
    EXPECT_EQ(langs.GetPreprocessorSymbol(TWE_LANG_VERILOG), "`");
    EXPECT_EQ(langs.GetPreprocessorEnd(TWE_LANG_SPECMAN), "}");
    EXPECT_FALSE(langs.HasPreprocessor(TWE_LANG_JAVA));
    // Python's preprocessor words come back as an empty string, as the comment words do for
    // languages without them.
    EXPECT_EQ(langs.GetPreprocessorStart(TWE_LANG_PYTHON), "");
}

// Sets the contract for callers: a bad id, entry or list index is answered with null, 0, -1 or an
// empty string, and a write to one is ignored.
TEST(LangTable, QueriesOutsideTheTableAnswerEmpty)
{
    // Create is left out on purpose. Such an object has no languages, falls back to Text for each
    // file name and refuses additions with -1.
    TwEditorLangs none;
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetName(TWE_LANG_RUBY), "");
    EXPECT_EQ(none.FindLanguageByFilename("x.rb"), TWE_LANG_TEXT);
    EXPECT_EQ(none.AddLanguage(TwGetBuiltinLanguage(TWE_LANG_RUBY)), -1);
    EXPECT_FALSE(none.IsEqualTo(NewLangs()));

    TwEditorLangs langs = NewLangs();
    // The values cover both ends and the gaps: below zero, the empty slots 0, 29 and 30, the first
    // id past the end, 72, and one far beyond. The cast gives the list a single element type.
    for (int id : {-1, 0, 29, 30, int(TWE_LANG__MAX), 1000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(langs.GetLanguage(id), nullptr);
        EXPECT_EQ(langs.GetName(id), "");
        EXPECT_EQ(langs.GetLexer(id), 0);
        EXPECT_EQ(langs.GetStyleCount(id), 0);
        EXPECT_EQ(langs.GetKeyWordsCount(id), 0);
        EXPECT_EQ(langs.GetFilePattern(id), "");
        EXPECT_EQ(langs.GetTWEStyle(id, 0), -1);
        EXPECT_EQ(langs.GetKeyWords(id, 0), "");
        EXPECT_EQ(langs.GetFileFilter(id), "");
        EXPECT_FALSE(langs.HasComments(id));
        // The control's own styles are the same for every language.
        EXPECT_EQ(langs.SciToTWEStyle(id, wxSTC_STYLE_BRACELIGHT), TWE_STYLE_BRACE_HILIGHT);
        // Style 5 belongs to a lexer and so needs a language, unlike the brace highlight above,
        // which is answered even for a bad id.
        EXPECT_EQ(langs.SciToTWEStyle(id, 5), -1);
        langs.SetUserFilePattern(id, "*.zz"); // ignored
        langs.SetTWEStyle(id, 0, 3);
        langs.SetUserKeyWords(id, 0, "extra");
    }
    // Equality with a fresh object shows that the ignored writes in the loop left no override
    // behind.
    EXPECT_TRUE(langs.IsEqualTo(NewLangs()));

    const int rubyStyles = langs.GetStyleCount(TWE_LANG_RUBY);
    // Valid entries run from 0 to the count minus one, so these are the two nearest values
    // outside.
    for (int entry : {-1, rubyStyles}) {
        EXPECT_EQ(langs.GetSTCStyle(TWE_LANG_RUBY, entry), 0);
        EXPECT_EQ(langs.GetStyleDescription(TWE_LANG_RUBY, entry), "");
        EXPECT_EQ(langs.GetTWEStyle(TWE_LANG_RUBY, entry), -1);
        langs.SetTWEStyle(TWE_LANG_RUBY, entry, 3);
        langs.SetDefaultTWEStyle(TWE_LANG_RUBY, entry, 3);
    }
    // Ruby has one keyword list, index 0, so 1 is already past the end.
    for (int list : {-1, 1}) {
        EXPECT_EQ(langs.GetKeyWords(TWE_LANG_RUBY, list), "");
        langs.SetUserKeyWords(TWE_LANG_RUBY, list, "extra");
    }
    EXPECT_TRUE(langs.IsEqualTo(NewLangs()));

    // Numbers 32 to 39 are Scintilla's predefined styles: default is 32, line numbers 33 and
    // indent guides 37. They are resolved without an entry in Ruby's map.
    EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, wxSTC_STYLE_DEFAULT), TWE_STYLE_DEFAULT_TEXT);
    EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, wxSTC_STYLE_LINENUMBER), TWE_STYLE_LINE_NUMBERS);
    EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, wxSTC_STYLE_INDENTGUIDE), TWE_STYLE_INDENT_GUIDE);
    EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, 39), -1); // no such Ruby style
}

// An override equal to the table's value is not stored. This lets equality and saving treat a
// value changed and then changed back as never touched.
TEST(LangOverrides, StylesAreKeptOnlyWhereTheyDifferFromTheTable)
{
    TwEditorLangs langs = NewLangs();
    const int table = langs.GetTWEStyle(TWE_LANG_RUBY, 2);
    // Entry 2 is used because it stands for lexer style 2, wxSTC_RB_COMMENTLINE, so the same
    // override can be read both by entry and by lexer style below.
    ASSERT_EQ(table, TWE_STYLE_COMMENT_LINE);

    langs.SetTWEStyle(TWE_LANG_RUBY, 2, TWE_STYLE_COMMENT);
    EXPECT_EQ(langs.GetUserTWEStyle(TWE_LANG_RUBY, 2), TWE_STYLE_COMMENT);
    EXPECT_EQ(langs.GetTWEStyle(TWE_LANG_RUBY, 2), TWE_STYLE_COMMENT);
    // With true as the last argument the override is passed over and the table's value is
    // returned.
    EXPECT_EQ(langs.GetTWEStyle(TWE_LANG_RUBY, 2, true), table);
    EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, wxSTC_RB_COMMENTLINE), TWE_STYLE_COMMENT);
    EXPECT_EQ(langs.GetUserTWEStyle(TWE_LANG_PYTHON, 2), -1); // other languages untouched

    // Writing the table's own value acts as a delete: the user style goes back to -1, which means
    // no override.
    langs.SetTWEStyle(TWE_LANG_RUBY, 2, table);
    EXPECT_EQ(langs.GetUserTWEStyle(TWE_LANG_RUBY, 2), -1);
    EXPECT_TRUE(langs.IsEqualTo(NewLangs()));
}

// Unlike SetTWEStyle, SetDefaultTWEStyle writes to the built-in record itself, so a second object,
// and code that reads the record directly, see the change at once.
TEST(LangOverrides, DefaultStyleChangesTheTableForEveryObject)
{
    TwEditorLangs a = NewLangs();
    TwEditorLangs b = NewLangs();
    const int original = a.GetTWEStyle(TWE_LANG_RUBY, 14);
    a.SetDefaultTWEStyle(TWE_LANG_RUBY, 14, TWE_STYLE_KEYWORD_6);
    EXPECT_EQ(b.GetTWEStyle(TWE_LANG_RUBY, 14, true), TWE_STYLE_KEYWORD_6);
    EXPECT_EQ(TwGetBuiltinLanguage(TWE_LANG_RUBY)->styles[14].tweStyle, TWE_STYLE_KEYWORD_6);
    // Needed for the other tests: the table outlives both objects, and the Ruby style test expects
    // entry 14, wxSTC_RB_SYMBOL, to be TWE_STYLE_VALUE.
    a.SetDefaultTWEStyle(TWE_LANG_RUBY, 14, original);
    EXPECT_EQ(b.GetTWEStyle(TWE_LANG_RUBY, 14), original);
}

// User words extend the table's list, whereas user file patterns replace the table's pattern. The
// two are joined with one space.
TEST(LangOverrides, KeywordsAreAddedAfterTheTableWords)
{
    TwEditorLangs langs = NewLangs();
    const wxString table = langs.GetKeyWords(TWE_LANG_RUBY, 0);
    langs.SetUserKeyWords(TWE_LANG_RUBY, 0, "puts require");
    EXPECT_EQ(langs.GetUserKeyWords(TWE_LANG_RUBY, 0), "puts require");
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_RUBY, 0), table + " puts require");
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_RUBY, 0, true), table);

    // Words added to an empty list stand alone.
    langs.SetUserKeyWords(TWE_LANG_VERILOG, 1, "wreal");
    EXPECT_EQ(langs.GetKeyWords(TWE_LANG_VERILOG, 1), "wreal");

    // There are two ways to clear: an empty string, or the table's own words, which would
    // otherwise appear twice in the joined list. Each pass stores "puts" first, so there is
    // something to remove.
    for (const wxString& cleared : {wxString(), table}) {
        langs.SetUserKeyWords(TWE_LANG_RUBY, 0, "puts");
        langs.SetUserKeyWords(TWE_LANG_RUBY, 0, cleared);
        EXPECT_EQ(langs.GetUserKeyWords(TWE_LANG_RUBY, 0), "");
    }
}

// Separates Copy, which duplicates the data, from Create with an argument, which shares it. Mixing
// them up would let an edit in one object leak into another, or keep it from arriving.
TEST(LangOverrides, CopyResetAndEquality)
{
    TwEditorLangs a = NewLangs();
    a.SetUserFilePattern(TWE_LANG_RUBY, "*.rb;*.rake");
    a.SetTWEStyle(TWE_LANG_RUBY, 5, TWE_STYLE_KEYWORD_2);
    a.SetUserKeyWords(TWE_LANG_RUBY, 0, "puts");

    TwEditorLangs copy;
    copy.Copy(a); // gets data of its own first
    EXPECT_TRUE(copy.IsEqualTo(a));
    copy.SetUserKeyWords(TWE_LANG_RUBY, 0, "require");
    EXPECT_FALSE(copy.IsEqualTo(a));
    EXPECT_EQ(a.GetUserKeyWords(TWE_LANG_RUBY, 0), "puts"); // not shared

    TwEditorLangs shared;
    // From here both objects refer to the same data, so the write through shared on the next line
    // is visible through a.
    shared.Create(a);
    shared.SetUserKeyWords(TWE_LANG_RUBY, 0, "gets");
    EXPECT_EQ(a.GetUserKeyWords(TWE_LANG_RUBY, 0), "gets");

    TwEditorLangs fresh = NewLangs();
    EXPECT_FALSE(fresh.IsEqualTo(a));
    a.ResetToDefaults();
    EXPECT_TRUE(fresh.IsEqualTo(a));
    EXPECT_EQ(a.GetFilePattern(TWE_LANG_RUBY), "*.rb;*.rbw");

    // It has never run Create, so it has no data to give; copying from it must leave the target
    // usable instead of emptying it.
    TwEditorLangs empty;
    a.Copy(empty); // nothing happens
    EXPECT_TRUE(a.IsOk());
}

// An added language gets the next id after the built-in ones, 72 here, and takes part in the file
// name search.
TEST(LangOverrides, AddedLanguagesAreFoundUnlessHidden)
{
    TwEditorLangStyleMap styles[] = {{TWE_STYLE_DEFAULT_TEXT, 0, "All text"}};
    // The table keeps a pointer to the record, not a copy, as the later change of flags shows. The
    // record and its styles must therefore outlive langs, which is why they are declared before
    // it.
    TwEditorLangRecord record = {"Zed",   wxSTC_LEX_NULL, "*.zz",  styles, 1, nullptr, 0,
                                 nullptr, nullptr,        nullptr, 0,      0, 0};
    TwEditorLangs langs = NewLangs();
    const int id = langs.AddLanguage(&record);
    EXPECT_EQ(id, TWE_LANG__MAX);
    EXPECT_EQ(langs.GetCount(), TWE_LANG__MAX + 1);
    EXPECT_EQ(langs.GetName(id), "Zed");
    EXPECT_EQ(langs.FindLanguageByFilename("a.zz"), id);
    // A differing number of languages is enough to make two objects unequal, even without any
    // override.
    EXPECT_FALSE(langs.IsEqualTo(NewLangs()));

    // Changed after the language was added and still honoured, because the search reads the flags
    // anew. The file then falls back to Text.
    record.flags = TWE_LANG_FLAG_HIDDEN;
    EXPECT_EQ(langs.FindLanguageByFilename("a.zz"), TWE_LANG_TEXT);
    EXPECT_EQ(langs.AddLanguage(nullptr), -1);
}

TEST(LangFiles, FindLanguageByFilename)
{
    TwEditorLangs langs = NewLangs();
    // Among exact matches the lowest id wins: "x.inc" fits Pascal (18) and PovRay (39) and goes to
    // Pascal. An exact match beats a wildcard whatever the ids: "configure" fits Makefile (11)
    // through "configure.*" but is named outright by BASH (62).
    const struct
    {
        const char* file;
        int id;
    } cases[] = {
        {"foo.rb", TWE_LANG_RUBY},
        {"C:\\Work\\Tool.RB", TWE_LANG_RUBY},        // Windows path, any case
        {"/home/me/scripts/a.b.rbw", TWE_LANG_RUBY}, // extension after the last dot
        {"notes", TWE_LANG_TEXT},
        {"unknown.xyz", TWE_LANG_TEXT},
        {"", TWE_LANG_TEXT},
        {"x.py", TWE_LANG_PYTHON},
        {"x.inc", TWE_LANG_PASCAL}, // lowest id wins among exact matches
        {"x.e", TWE_LANG_EIFFEL},
        {"x.m", TWE_LANG_MATLAB},
        {"x.dtd", TWE_LANG_HTML},
        {"x.tex", TWE_LANG_LATEX},
        {"x.f", TWE_LANG_FORTRAN},
        {"Makefile", TWE_LANG_MAKEFILE},
        {"makefile", TWE_LANG_MAKEFILE},
        {"makefile.am", TWE_LANG_MAKEFILE},
        {"configure.ac", TWE_LANG_MAKEFILE},
        {"configure", TWE_LANG_BASH}, // named exactly: beats "configure.*"
        {"build.mak", TWE_LANG_MAKEFILE},
        {"/srv/site/.htaccess", TWE_LANG_CONF},
        {"page.PHP", TWE_LANG_HTML},
        {"query.spb", TWE_LANG_PLSQL},
        {"App.java", TWE_LANG_JAVA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(langs.FindLanguageByFilename(wxString::FromUTF8(c.file)), c.id) << c.file;
}

TEST(LangFiles, UserPatternsReplaceTheTables)
{
    TwEditorLangs langs = NewLangs();

    // A catch-all decides only when nothing matches exactly.
    langs.SetUserFilePattern(TWE_LANG_RUBY, "*");
    // No language lists "xyz", so the search falls through to Ruby's catch-all instead of
    // returning Text.
    EXPECT_EQ(langs.FindLanguageByFilename("anything.xyz"), TWE_LANG_RUBY);
    EXPECT_EQ(langs.FindLanguageByFilename("x.py"), TWE_LANG_PYTHON);
    // The highest id wins among catch-alls.
    langs.SetUserFilePattern(TWE_LANG_PYTHON, "*.*;*.py");
    // Python (2) and Ruby (22) now both match anything, and Ruby wins. This order is the reverse
    // of the one for exact matches, where the lowest id wins.
    EXPECT_EQ(langs.FindLanguageByFilename("anything.xyz"), TWE_LANG_RUBY);
    // Drops the catch-alls, which would otherwise decide the checks that follow.
    langs.ResetToDefaults();

    // A "*" extension stands for no extension too.
    langs.SetUserFilePattern(TWE_LANG_RUBY, "readme.*");
    EXPECT_EQ(langs.FindLanguageByFilename("readme"), TWE_LANG_RUBY);
    langs.ResetToDefaults();

    langs.SetUserFilePattern(TWE_LANG_TEXT, "*.rb");
    EXPECT_EQ(langs.GetUserFilePattern(TWE_LANG_TEXT), "*.rb");
    // Both languages now list "*.rb" exactly, so Text (1) comes before Ruby (22).
    EXPECT_EQ(langs.FindLanguageByFilename("x.rb"), TWE_LANG_TEXT); // lower id
    // Storing the table's own pattern removes the override, just as it does for styles and
    // keywords.
    langs.SetUserFilePattern(TWE_LANG_TEXT, langs.GetFilePattern(TWE_LANG_TEXT, true));
    EXPECT_EQ(langs.GetUserFilePattern(TWE_LANG_TEXT), "");
    EXPECT_EQ(langs.FindLanguageByFilename("x.rb"), TWE_LANG_RUBY);

    // The form that wxWidgets file dialogs expect: a description, a bar, then the patterns. The
    // patterns appear on both sides, so an override has to change both.
    EXPECT_EQ(langs.GetFileFilter(TWE_LANG_RUBY), "Ruby (*.rb;*.rbw)|*.rb;*.rbw");
    // A language without patterns gives no filter at all, not one with an empty pattern part.
    EXPECT_EQ(langs.GetFileFilter(TWE_LANG_ERRORLIST), "");
    langs.SetUserFilePattern(TWE_LANG_RUBY, "*.rb;*.rake");
    EXPECT_EQ(langs.GetFileFilter(TWE_LANG_RUBY), "Ruby (*.rb;*.rake)|*.rb;*.rake");
}

// Saves, reads the raw file, loads into a fresh object and compares; then saves again without
// overrides to see that the stale entries are removed.
TEST(LangConfig, OverridesRoundTripThroughTheConfigurationFile)
{
    twtest::TempConfig temp;
    wxFileConfig& config = temp.Config();
    // Used with a trailing slash for the first save and without one for the load and the second
    // save, so both forms must lead to the same group.
    const wxString path = "/TwEditor/Languages";

    TwEditorLangs saved = NewLangs();
    saved.SetUserFilePattern(TWE_LANG_RUBY, "*.rb;*.rake");
    saved.SetTWEStyle(TWE_LANG_RUBY, 1, TWE_STYLE_COMMENT);
    saved.SetUserKeyWords(TWE_LANG_RUBY, 0, "puts require");
    saved.SetTWEStyle(TWE_LANG_CPP, 4, TWE_STYLE_KEYWORD_6);
    saved.SaveConfig(config, path + "/", 0);

    const std::string text = temp.FlushAndRead();
    EXPECT_NE(text.find("[TwEditor/Languages/Ruby]"), std::string::npos) << text;
    EXPECT_NE(text.find("FilePattern=*.rb;*.rake"), std::string::npos) << text;
    // Styles are stored as plain numbers, here TWE_STYLE_COMMENT as 7. Renumbering the style
    // constants would change the meaning of files already saved.
    EXPECT_NE(text.find("Style_1=7"), std::string::npos) << text;
    EXPECT_NE(text.find("Keyword_0=puts require"), std::string::npos) << text;
    // The slash in "C/C++" acts as a path separator, so the entries land in a group "C++" inside a
    // group "C". wxFileConfig escapes the plus signs in the file.
    EXPECT_NE(text.find(R"([TwEditor/Languages/C/C\+\+])"), std::string::npos) << text;
    EXPECT_EQ(text.find("Python"), std::string::npos) << "only overrides are written";

    TwEditorLangs loaded = NewLangs();
    loaded.LoadConfig(config, path);
    EXPECT_TRUE(loaded.IsEqualTo(saved));
    EXPECT_EQ(loaded.GetTWEStyle(TWE_LANG_CPP, 4), TWE_STYLE_KEYWORD_6);

    // Clearing overrides deletes their entries and the groups left empty.
    saved.ResetToDefaults();
    saved.SaveConfig(config, path, 0);
    const std::string cleared = temp.FlushAndRead();
    EXPECT_EQ(cleared.find("Ruby"), std::string::npos) << cleared;
    EXPECT_EQ(cleared.find("C++"), std::string::npos) << cleared;
    // The outer group exists only because of the slash in the name and holds no entries of its
    // own, so cleaning up has to go one level higher than for Ruby.
    EXPECT_EQ(cleared.find("[TwEditor/Languages/C]"), std::string::npos) << cleared;
}

// Loading follows the same rule as the setters: a stored value equal to the table's is no
// override. Files that contain defaults thus keep following the table.
TEST(LangConfig, StoredDefaultsAndUnreadableEntriesCreateNoOverride)
{
    twtest::TempConfig temp;
    wxFileConfig& config = temp.Config();
    TwEditorLangs langs = NewLangs();
    config.Write("/TwEditor/Languages/Ruby/FilePattern", "*.rb;*.rbw");
    config.Write("/TwEditor/Languages/Ruby/Style_2",
                 static_cast<long>(langs.GetTWEStyle(TWE_LANG_RUBY, 2, true)));
    // Not a number, so the entry must be skipped and not read as style 0.
    config.Write("/TwEditor/Languages/Ruby/Style_3", "abc");
    config.Write("/TwEditor/Languages/Ruby/Keyword_0", langs.GetKeyWords(TWE_LANG_RUBY, 0));
    // Ruby has only list 0, so index 5 has nowhere to go and is dropped.
    config.Write("/TwEditor/Languages/Ruby/Keyword_5", "beyond the lists");
    langs.LoadConfig(config, "/TwEditor/Languages/");
    EXPECT_TRUE(langs.IsEqualTo(NewLangs()));

    // Nothing is read when the group is absent.
    config.Write("/Elsewhere/Ruby/Style_2", 13L);
    // The entry written above lies in /Elsewhere/Ruby, beside the requested group and not inside
    // it, so a load that strayed to the parent would show up as an override.
    langs.LoadConfig(config, "/Elsewhere/Languages");
    EXPECT_TRUE(langs.IsEqualTo(NewLangs()));
}

namespace {
// Removes a second editor from the registry while the first is updated, the
// way a view can leave its document during an update.
class LeavingLangs : public TwEditorLangs
{
public:
    // Stays null until all editors are registered; the test sets it just before the update starts.
    TwEditor* leaver = nullptr;
    // Records the calls in order, so the test can see both a skipped editor and one that is
    // updated twice.
    std::vector<TwEditor*> updated;
    void UpdateEditor(TwEditor* editor) override
    {
        updated.push_back(editor);
        // Runs on each update, so the second call asks to remove an editor that has already gone;
        // that must do nothing.
        RemoveEditor(leaver);
    }
};
} // namespace

// Removing an entry while the list is being walked can go wrong in two ways: the departed editor
// is still updated, or the next one is passed over because the entries moved up. The expected
// result, first and then third, rules out both.
TEST(LangEditors, UpdatingAllSkipsAnEditorThatLeftDuringTheUpdate)
{
    // The editors are only compared, never used: plain addresses do.
    int slots[3];
    auto* first = reinterpret_cast<TwEditor*>(&slots[0]);
    auto* second = reinterpret_cast<TwEditor*>(&slots[1]);
    auto* third = reinterpret_cast<TwEditor*>(&slots[2]);

    LeavingLangs langs;
    langs.Create();
    // Registration with false must not update the editor, or the list of updated editors would
    // already hold entries before UpdateAllEditors runs.
    for (TwEditor* editor : {first, second, third})
        langs.RegisterEditor(editor, false);
    langs.leaver = second;
    langs.UpdateAllEditors();
    EXPECT_EQ(langs.updated, (std::vector<TwEditor*>{first, third}));
    // Two editors remain, at indexes 0 and 1, so 2 is the first index past the end and gives null,
    // as does -1.
    EXPECT_EQ(langs.GetEditorCount(), 2);
    EXPECT_EQ(langs.GetEditor(2), nullptr);
    EXPECT_EQ(langs.GetEditor(-1), nullptr);
}
