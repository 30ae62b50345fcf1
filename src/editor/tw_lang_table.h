// The built-in language table: for every language the editor highlights, its
// name, lexer, file patterns, style map, keywords and comment/block words.
#pragma once

// Language ids: the slot of a language in the table. For ids 1 to 64 the id
// is the styled-text control's lexer number; 65 to 71 reuse the C++ or SQL
// lexer. Slots 0, 29 and 30 hold no language.
enum TWE_LangType
{
    TWE_LANG_NONE = 0,
    TWE_LANG_TEXT,
    TWE_LANG_PYTHON,
    TWE_LANG_CPP,
    TWE_LANG_HTML,
    TWE_LANG_XML,
    TWE_LANG_PERL,
    TWE_LANG_SQL,
    TWE_LANG_VB,
    TWE_LANG_PROPERTIES,
    TWE_LANG_ERRORLIST,
    TWE_LANG_MAKEFILE,
    TWE_LANG_BATCH,
    TWE_LANG_XCODE,
    TWE_LANG_LATEX,
    TWE_LANG_LUA,
    TWE_LANG_DIFF,
    TWE_LANG_CONF,
    TWE_LANG_PASCAL,
    TWE_LANG_AVENUE,
    TWE_LANG_ADA,
    TWE_LANG_LISP,
    TWE_LANG_RUBY,
    TWE_LANG_EIFFEL,
    TWE_LANG_EIFFELKW,
    TWE_LANG_TCL,
    TWE_LANG_NNCRONTAB,
    TWE_LANG_BULLANT,
    TWE_LANG_VBSCRIPT,
    TWE_LANG_BAAN = 31,
    TWE_LANG_MATLAB,
    TWE_LANG_SCRIPTOL,
    TWE_LANG_ASM,
    TWE_LANG_CPPNOCASE,
    TWE_LANG_FORTRAN,
    TWE_LANG_FORTRAN77,
    TWE_LANG_CSS,
    TWE_LANG_POVRAY,
    TWE_LANG_LOUT,
    TWE_LANG_ESCRIPT,
    TWE_LANG_POSTSCRIPT,
    TWE_LANG_NSIS,
    TWE_LANG_MMIXAL,
    TWE_LANG_CLW,
    TWE_LANG_CLWNOCASE,
    TWE_LANG_LOT,
    TWE_LANG_YAML,
    TWE_LANG_TEX,
    TWE_LANG_METAPOST,
    TWE_LANG_POWERBASIC,
    TWE_LANG_FORTH,
    TWE_LANG_ERLANG,
    TWE_LANG_OCTAVE,
    TWE_LANG_MSSQL,
    TWE_LANG_VERILOG,
    TWE_LANG_KIX,
    TWE_LANG_GUI3CLI,
    TWE_LANG_SPECMAN,
    TWE_LANG_AU3,
    TWE_LANG_APDL,
    TWE_LANG_BASH,
    TWE_LANG_ASN1,
    TWE_LANG_VHDL,
    TWE_LANG_JAVA,
    TWE_LANG_JAVASCRIPT,
    TWE_LANG_RC,
    TWE_LANG_CS,
    TWE_LANG_D,
    TWE_LANG_IDL,
    TWE_LANG_PLSQL,
    TWE_LANG__MAX
};

enum TWE_LangFlags
{
    // Never chosen by file name and not offered to the user.
    TWE_LANG_FLAG_HIDDEN = 0x01,
};

// One lexer style and the editor style (TWE_StyleType) it is shown in.
struct TwEditorLangStyleMap
{
    int tweStyle;
    int stcStyle;
    const char* description; // UTF-8
};

// One keyword list, handed to the lexer as the keyword set of its position.
struct TwEditorLangKeywords
{
    int used;          // always 1; kept for the record's layout
    const char* words; // space-separated, UTF-8
};

struct TwEditorLangComments
{
    int CommentBlockAtLineStart; // 1: line comments go at the very start of the line
    const char* CommentBlock;
    const char* CommentBoxStart;
    const char* CommentBoxMiddle;
    const char* CommentBoxEnd;
    const char* CommentStreamStart;
    const char* CommentStreamEnd;
};

struct TwEditorLangBlock
{
    int BlockStartSTCStyle;
    const char* BlockStart; // space-separated words that open a block
    int BlockEndSTCStyle;
    const char* BlockEnd;
};

struct TwEditorLangPreproc
{
    const char* PreprocessorSymbol;
    const char* PreprocessorStart;
    const char* PreprocessorMid;
    const char* PreprocessorEnd;
};

struct TwEditorLangRecord
{
    const char* name; // UTF-8 display name
    int lexer;
    const char* filePatterns; // ";"-separated; empty: never chosen by file name
    TwEditorLangStyleMap* styles;
    int styleCount;
    const TwEditorLangKeywords* words;
    int wordCount;
    const TwEditorLangComments* comments; // null: none
    const TwEditorLangBlock* block;       // null: none
    const TwEditorLangPreproc* preproc;   // null: none
    int braceStyle;                       // lexer style in which braces match; 0: any style
    int folds;
    int flags; // TWE_LANG_FLAG_*
};

// The built-in record of a language id; null for an empty slot or an id out
// of range. The style maps are writable (default editor styles can be set
// program-wide); everything else is read only.
TwEditorLangRecord* TwGetBuiltinLanguage(int id);
