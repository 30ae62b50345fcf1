// The built-in language table as static data: style maps, keyword lists,
// comment, block and preprocessor words, and one record per language slot.
#include "editor/tw_lang_table.h"

#include "editor/tw_style_record.h"

#include <wx/stc/stc.h>

#include <iterator>

namespace {

// ---------------------------------------------------------------- style maps
// Each entry maps one of the lexer's style numbers (wxSTC_*) onto an editor
// style. Entries that newer lexers added come after the original ones, so
// that a stored override ("Style_<entry>") keeps pointing at the same style.

// Also XCode, which has no lexer of its own.
TwEditorLangStyleMap s_text[] = {
    {TWE_STYLE_DEFAULT_TEXT, 0, "All text"},
};

// For these 16 entries position and lexer number agree, so entry 10 is wxSTC_P_OPERATOR, the 10
// that Python's record carries. The lexer gives the class-name and function-name styles to the
// word that follows "class" or "def", and it notices those two words through the keyword list, so
// they must stay in kw_python for the two label entries to have an effect.
TwEditorLangStyleMap s_python[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_P_DEFAULT, "White space"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_P_COMMENTLINE, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_P_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_P_STRING, "String"},
    {TWE_STYLE_CHARACTER, wxSTC_P_CHARACTER, "Single quoted string"},
    {TWE_STYLE_KEYWORD_1, wxSTC_P_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_P_TRIPLE, "Triple quotes"},
    {TWE_STYLE_STRING, wxSTC_P_TRIPLEDOUBLE, "Triple double quotes"},
    {TWE_STYLE_LABEL, wxSTC_P_CLASSNAME, "Class name definition"},
    {TWE_STYLE_LABEL, wxSTC_P_DEFNAME, "Function or method name definition"},
    {TWE_STYLE_OPERATOR, wxSTC_P_OPERATOR, "Operators"},
    {TWE_STYLE_IDENTIFIER, wxSTC_P_IDENTIFIER, "Identifiers"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_P_COMMENTBLOCK, "Comment-blocks"},
    {TWE_STYLE_STRING_EOL, wxSTC_P_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_2, wxSTC_P_WORD2, "Highlighted identifiers"},
    {TWE_STYLE_PARAMETER, wxSTC_P_DECORATOR, "Decorators"},
};

// Shared by C/C++, C/C++ nocase, Java, JavaScript, RC, CS, D and IDL.
TwEditorLangStyleMap s_cpp[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_C_DEFAULT, "White space"},
    {TWE_STYLE_COMMENT, wxSTC_C_COMMENT, "Comment: /* */"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_C_COMMENTLINE, "Line Comment: //"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_C_COMMENTDOC,
     "Doc comment: block comments beginning with /** or /*!"},
    {TWE_STYLE_NUMBER, wxSTC_C_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_C_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_C_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_C_CHARACTER, "Single quoted string"},
    {TWE_STYLE_UUID, wxSTC_C_UUID, "UUIDs (only in IDL)"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_C_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_C_OPERATOR, "Operators"},
    {TWE_STYLE_IDENTIFIER, wxSTC_C_IDENTIFIER, "Identifiers"},
    {TWE_STYLE_STRING_EOL, wxSTC_C_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_STRING, wxSTC_C_VERBATIM, "Verbatim strings for C#"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_C_REGEX, "Regular expressions for JavaScript"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_C_COMMENTLINEDOC,
     "Doc Comment Line: line comments beginning with /// or //!"},
    {TWE_STYLE_KEYWORD_2, wxSTC_C_WORD2, "Keywords2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_C_COMMENTDOCKEYWORD, "Comment keyword"},
    {TWE_STYLE_ERROR, wxSTC_C_COMMENTDOCKEYWORDERROR, "Comment keyword error"},
    {TWE_STYLE_LABEL, wxSTC_C_GLOBALCLASS, "Global class"},
    // Styles of the newer lexer, after the original twenty.
    {TWE_STYLE_STRING, wxSTC_C_STRINGRAW, "Raw string"},
    {TWE_STYLE_STRING, wxSTC_C_TRIPLEVERBATIM, "Triple-quoted verbatim string"},
    {TWE_STYLE_STRING, wxSTC_C_HASHQUOTEDSTRING, "Hash-quoted string (Pike)"},
    {TWE_STYLE_COMMENT, wxSTC_C_PREPROCESSORCOMMENT, "Preprocessor comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_C_PREPROCESSORCOMMENTDOC, "Preprocessor doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_C_USERLITERAL, "User-defined literal"},
    {TWE_STYLE_KEYWORD_3, wxSTC_C_TASKMARKER, "Task marker"},
    {TWE_STYLE_CHARACTER, wxSTC_C_ESCAPESEQUENCE, "Escape sequence"},
};

// Position and lexer number agree for entries 0 to 31 and then part ways: entry 32 is
// wxSTC_HJ_START, which is style 40. A new entry belongs at the very end, because one inserted
// among the markup styles would push the SGML block entry out of the 32 that XML takes and shift
// each entry behind it. Keywords are told apart by language: tags use keyword style 1, JavaScript
// 2, VBScript 3, Python 4 and PHP 5, in step with the order of the lists in w_html.
TwEditorLangStyleMap s_html[] = {
    // HTML and XML; XML uses only these first 32 entries.
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_H_DEFAULT, "Default"},
    {TWE_STYLE_KEYWORD_1, wxSTC_H_TAG, "Tags"},
    {TWE_STYLE_ERROR, wxSTC_H_TAGUNKNOWN, "Unknown tags"},
    {TWE_STYLE_KEYWORD_2, wxSTC_H_ATTRIBUTE, "Attributes"},
    {TWE_STYLE_ERROR, wxSTC_H_ATTRIBUTEUNKNOWN, "Unknown attributes"},
    {TWE_STYLE_NUMBER, wxSTC_H_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_H_DOUBLESTRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_H_SINGLESTRING, "Single quoted string"},
    {TWE_STYLE_OPERATOR, wxSTC_H_OTHER, "Other inside tag"},
    {TWE_STYLE_COMMENT, wxSTC_H_COMMENT, "Comment"},
    {TWE_STYLE_VALUE, wxSTC_H_ENTITY, "Entities"},
    {TWE_STYLE_KEYWORD_1, wxSTC_H_TAGEND, "XML style tag ends \"/>\""},
    {TWE_STYLE_PREPROCESSOR, wxSTC_H_XMLSTART, "XML identifier start \"<?\""},
    {TWE_STYLE_PREPROCESSOR, wxSTC_H_XMLEND, "XML identifier end \"?>\""},
    {TWE_STYLE_SCRIPT, wxSTC_H_SCRIPT, "Script"},
    {TWE_STYLE_SCRIPT, wxSTC_H_ASP, "ASP <% ... %>"},
    {TWE_STYLE_SCRIPT, wxSTC_H_ASPAT, "ASP <% ... %> with @"},
    {TWE_STYLE_STRING, wxSTC_H_CDATA, "CDATA"},
    {TWE_STYLE_SCRIPT, wxSTC_H_QUESTION, "PHP start \"<?\""},
    {TWE_STYLE_VALUE, wxSTC_H_VALUE, "Unquoted values"},
    {TWE_STYLE_COMMENT, wxSTC_H_XCCOMMENT, "JSP comment <%-- ... --%>"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_H_SGML_DEFAULT, "SGML tags <! ... >"},
    {TWE_STYLE_COMMAND, wxSTC_H_SGML_COMMAND, "SGML command"},
    {TWE_STYLE_PARAMETER, wxSTC_H_SGML_1ST_PARAM, "SGML first parameter"},
    {TWE_STYLE_STRING, wxSTC_H_SGML_DOUBLESTRING, "SGML double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_H_SGML_SIMPLESTRING, "SGML single quoted string"},
    {TWE_STYLE_ERROR, wxSTC_H_SGML_ERROR, "SGML error"},
    {TWE_STYLE_OPERATOR, wxSTC_H_SGML_SPECIAL, "SGML special (#current)"},
    {TWE_STYLE_VALUE, wxSTC_H_SGML_ENTITY, "SGML entity"},
    {TWE_STYLE_COMMENT, wxSTC_H_SGML_COMMENT, "SGML comment"},
    {TWE_STYLE_COMMENT, wxSTC_H_SGML_1ST_PARAM_COMMENT, "SGML first parameter comment"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_H_SGML_BLOCK_DEFAULT, "SGML block"},
    // Embedded JavaScript.
    {TWE_STYLE_SCRIPT, wxSTC_HJ_START, "JavaScript: start"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HJ_DEFAULT, "JavaScript: default"},
    {TWE_STYLE_COMMENT, wxSTC_HJ_COMMENT, "JavaScript: comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HJ_COMMENTLINE, "JavaScript: line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_HJ_COMMENTDOC, "JavaScript: doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_HJ_NUMBER, "JavaScript: number"},
    {TWE_STYLE_IDENTIFIER, wxSTC_HJ_WORD, "JavaScript: word"},
    {TWE_STYLE_KEYWORD_2, wxSTC_HJ_KEYWORD, "JavaScript: keyword"},
    {TWE_STYLE_STRING, wxSTC_HJ_DOUBLESTRING, "JavaScript: double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_HJ_SINGLESTRING, "JavaScript: single quoted string"},
    {TWE_STYLE_OPERATOR, wxSTC_HJ_SYMBOLS, "JavaScript: symbols"},
    {TWE_STYLE_STRING_EOL, wxSTC_HJ_STRINGEOL,
     "JavaScript: end of line where string is not closed"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_HJ_REGEX, "JavaScript: regular expression"},
    // JavaScript in ASP.
    {TWE_STYLE_SCRIPT, wxSTC_HJA_START, "ASP JavaScript: start"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HJA_DEFAULT, "ASP JavaScript: default"},
    {TWE_STYLE_COMMENT, wxSTC_HJA_COMMENT, "ASP JavaScript: comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HJA_COMMENTLINE, "ASP JavaScript: line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_HJA_COMMENTDOC, "ASP JavaScript: doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_HJA_NUMBER, "ASP JavaScript: number"},
    {TWE_STYLE_IDENTIFIER, wxSTC_HJA_WORD, "ASP JavaScript: word"},
    {TWE_STYLE_KEYWORD_2, wxSTC_HJA_KEYWORD, "ASP JavaScript: keyword"},
    {TWE_STYLE_STRING, wxSTC_HJA_DOUBLESTRING, "ASP JavaScript: double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_HJA_SINGLESTRING, "ASP JavaScript: single quoted string"},
    {TWE_STYLE_OPERATOR, wxSTC_HJA_SYMBOLS, "ASP JavaScript: symbols"},
    {TWE_STYLE_STRING_EOL, wxSTC_HJA_STRINGEOL,
     "ASP JavaScript: end of line where string is not closed"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_HJA_REGEX, "ASP JavaScript: regular expression"},
    // Embedded VBScript.
    {TWE_STYLE_SCRIPT, wxSTC_HB_START, "VBScript: start"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HB_DEFAULT, "VBScript: default"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HB_COMMENTLINE, "VBScript: line comment"},
    {TWE_STYLE_NUMBER, wxSTC_HB_NUMBER, "VBScript: number"},
    {TWE_STYLE_KEYWORD_3, wxSTC_HB_WORD, "VBScript: keyword"},
    {TWE_STYLE_STRING, wxSTC_HB_STRING, "VBScript: string"},
    {TWE_STYLE_IDENTIFIER, wxSTC_HB_IDENTIFIER, "VBScript: identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_HB_STRINGEOL, "VBScript: end of line where string is not closed"},
    // VBScript in ASP.
    {TWE_STYLE_SCRIPT, wxSTC_HBA_START, "ASP VBScript: start"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HBA_DEFAULT, "ASP VBScript: default"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HBA_COMMENTLINE, "ASP VBScript: line comment"},
    {TWE_STYLE_NUMBER, wxSTC_HBA_NUMBER, "ASP VBScript: number"},
    {TWE_STYLE_KEYWORD_3, wxSTC_HBA_WORD, "ASP VBScript: keyword"},
    {TWE_STYLE_STRING, wxSTC_HBA_STRING, "ASP VBScript: string"},
    {TWE_STYLE_IDENTIFIER, wxSTC_HBA_IDENTIFIER, "ASP VBScript: identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_HBA_STRINGEOL,
     "ASP VBScript: end of line where string is not closed"},
    // Embedded Python.
    {TWE_STYLE_SCRIPT, wxSTC_HP_START, "Python: start"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HP_DEFAULT, "Python: default"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HP_COMMENTLINE, "Python: line comment"},
    {TWE_STYLE_NUMBER, wxSTC_HP_NUMBER, "Python: number"},
    {TWE_STYLE_STRING, wxSTC_HP_STRING, "Python: double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_HP_CHARACTER, "Python: single quoted string"},
    {TWE_STYLE_KEYWORD_4, wxSTC_HP_WORD, "Python: keyword"},
    {TWE_STYLE_STRING, wxSTC_HP_TRIPLE, "Python: triple quotes"},
    {TWE_STYLE_STRING, wxSTC_HP_TRIPLEDOUBLE, "Python: triple double quotes"},
    {TWE_STYLE_LABEL, wxSTC_HP_CLASSNAME, "Python: class name definition"},
    {TWE_STYLE_LABEL, wxSTC_HP_DEFNAME, "Python: function or method name definition"},
    {TWE_STYLE_OPERATOR, wxSTC_HP_OPERATOR, "Python: operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_HP_IDENTIFIER, "Python: identifier"},
    // Python in ASP.
    {TWE_STYLE_SCRIPT, wxSTC_HPA_START, "ASP Python: start"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HPA_DEFAULT, "ASP Python: default"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HPA_COMMENTLINE, "ASP Python: line comment"},
    {TWE_STYLE_NUMBER, wxSTC_HPA_NUMBER, "ASP Python: number"},
    {TWE_STYLE_STRING, wxSTC_HPA_STRING, "ASP Python: double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_HPA_CHARACTER, "ASP Python: single quoted string"},
    {TWE_STYLE_KEYWORD_4, wxSTC_HPA_WORD, "ASP Python: keyword"},
    {TWE_STYLE_STRING, wxSTC_HPA_TRIPLE, "ASP Python: triple quotes"},
    {TWE_STYLE_STRING, wxSTC_HPA_TRIPLEDOUBLE, "ASP Python: triple double quotes"},
    {TWE_STYLE_LABEL, wxSTC_HPA_CLASSNAME, "ASP Python: class name definition"},
    {TWE_STYLE_LABEL, wxSTC_HPA_DEFNAME, "ASP Python: function or method name definition"},
    {TWE_STYLE_OPERATOR, wxSTC_HPA_OPERATOR, "ASP Python: operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_HPA_IDENTIFIER, "ASP Python: identifier"},
    // PHP; the complex variable style comes last to keep the original entries in place.
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_HPHP_DEFAULT, "PHP: default"},
    {TWE_STYLE_STRING, wxSTC_HPHP_HSTRING, "PHP: double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_HPHP_SIMPLESTRING, "PHP: single quoted string"},
    {TWE_STYLE_KEYWORD_5, wxSTC_HPHP_WORD, "PHP: keyword"},
    {TWE_STYLE_NUMBER, wxSTC_HPHP_NUMBER, "PHP: number"},
    {TWE_STYLE_PARAMETER, wxSTC_HPHP_VARIABLE, "PHP: variable"},
    {TWE_STYLE_COMMENT, wxSTC_HPHP_COMMENT, "PHP: comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_HPHP_COMMENTLINE, "PHP: line comment"},
    {TWE_STYLE_PARAMETER, wxSTC_HPHP_HSTRING_VARIABLE, "PHP: variable in double quoted string"},
    {TWE_STYLE_OPERATOR, wxSTC_HPHP_OPERATOR, "PHP: operator"},
    {TWE_STYLE_PARAMETER, wxSTC_HPHP_COMPLEX_VARIABLE, "PHP: complex variable"},
};

// Entries 0 to 15 sit at their lexer numbers. The variable indexer is style 16 but stands at entry
// 30, so entry 16 is the regular expression, style 17. Use the wxSTC_PL_* value and not the
// position when looking up a style. Variables inside strings, patterns, back ticks and here-docs
// share the parameter style with plain scalars, arrays and hashes, which keeps them distinct from
// the text around them.
TwEditorLangStyleMap s_perl[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_PL_DEFAULT, "Default"},
    {TWE_STYLE_ERROR, wxSTC_PL_ERROR, "Error"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_PL_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_PL_POD, "POD: embedded documentation"},
    {TWE_STYLE_NUMBER, wxSTC_PL_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_PL_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_PL_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_PL_CHARACTER, "Single quoted string"},
    {TWE_STYLE_PUNCTUATION, wxSTC_PL_PUNCTUATION, "Punctuation"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_PL_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_PL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_PL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_SCALAR, "Scalars: $var"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_ARRAY, "Array: @var"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_HASH, "Hash: %var"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_SYMBOLTABLE, "Symbol table: *var"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_PL_REGEX, "Regular expression: /re/ or m{re}"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_PL_REGSUBST, "Substitution: s/re/ore/"},
    {TWE_STYLE_STRING, wxSTC_PL_LONGQUOTE, "Long quote (qq, qr, qw, qx)"},
    {TWE_STYLE_COMMAND, wxSTC_PL_BACKTICKS, "Back ticks"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_PL_DATASECTION,
     "Data section: __DATA__ or __END__ at beginning of line"},
    {TWE_STYLE_DELIMITER, wxSTC_PL_HERE_DELIM, "Here-doc (delimiter)"},
    {TWE_STYLE_CHARACTER, wxSTC_PL_HERE_Q, "Here-doc (single quoted, q)"},
    {TWE_STYLE_STRING, wxSTC_PL_HERE_QQ, "Here-doc (double quoted, qq)"},
    {TWE_STYLE_COMMAND, wxSTC_PL_HERE_QX, "Here-doc (back ticks, qx)"},
    {TWE_STYLE_CHARACTER, wxSTC_PL_STRING_Q, "Single quoted string, generic"},
    {TWE_STYLE_STRING, wxSTC_PL_STRING_QQ, "qq = Double quoted string"},
    {TWE_STYLE_COMMAND, wxSTC_PL_STRING_QX, "qx = Back ticks"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_PL_STRING_QR, "qr = Regular expression"},
    {TWE_STYLE_STRING, wxSTC_PL_STRING_QW, "qw = Array"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_VARIABLE_INDEXER, "Variable indexer"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_PL_POD_VERB, "POD verbatim"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_SUB_PROTOTYPE, "Subroutine prototype"},
    {TWE_STYLE_LABEL, wxSTC_PL_FORMAT_IDENT, "Format identifier"},
    {TWE_STYLE_STRING, wxSTC_PL_FORMAT, "Format body"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_STRING_VAR, "Variable in double quoted string"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_PL_XLAT, "Translation: tr{}{} y{}{}"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_REGEX_VAR, "Variable in regular expression"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_REGSUBST_VAR, "Variable in substitution"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_BACKTICKS_VAR, "Variable in back ticks"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_HERE_QQ_VAR, "Variable in here-doc (qq)"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_HERE_QX_VAR, "Variable in here-doc (qx)"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_STRING_QQ_VAR, "Variable in qq string"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_STRING_QX_VAR, "Variable in qx string"},
    {TWE_STYLE_PARAMETER, wxSTC_PL_STRING_QR_VAR, "Variable in qr string"},
};

// Also PL-SQL. Entry 12 names a style this lexer no longer produces; it stays so that the later
// entries keep their numbers.
TwEditorLangStyleMap s_sql[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_SQL_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_SQL_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_SQL_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_SQL_COMMENTDOC, "Doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_SQL_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_SQL_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_SQL_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_SQL_CHARACTER, "Single quoted string"},
    {TWE_STYLE_KEYWORD_3, wxSTC_SQL_SQLPLUS, "SQL*Plus"},
    {TWE_STYLE_KEYWORD_4, wxSTC_SQL_SQLPLUS_PROMPT, "SQL*Plus prompt"},
    {TWE_STYLE_OPERATOR, wxSTC_SQL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_SQL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_DEFAULT_TEXT, 12, "Unused"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_SQL_SQLPLUS_COMMENT, "SQL*Plus comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_SQL_COMMENTLINEDOC, "Doc line comment"},
    {TWE_STYLE_KEYWORD_2, wxSTC_SQL_WORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_SQL_COMMENTDOCKEYWORD, "Doc comment keyword"},
    {TWE_STYLE_ERROR, wxSTC_SQL_COMMENTDOCKEYWORDERROR, "Doc comment keyword error"},
    {TWE_STYLE_KEYWORD_4, wxSTC_SQL_USER1, "User keywords 1"},
    {TWE_STYLE_KEYWORD_5, wxSTC_SQL_USER2, "User keywords 2"},
    {TWE_STYLE_KEYWORD_6, wxSTC_SQL_USER3, "User keywords 3"},
    {TWE_STYLE_KEYWORD_6, wxSTC_SQL_USER4, "User keywords 4"},
    {TWE_STYLE_IDENTIFIER, wxSTC_SQL_QUOTEDIDENTIFIER, "Quoted identifier"},
    {TWE_STYLE_STRING, wxSTC_SQL_QOPERATOR, "Q operator quoted string"},
};

// Also PowerBasic and VB Script.
TwEditorLangStyleMap s_vb[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_B_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_B_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_B_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_B_KEYWORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_B_STRING, "String"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_B_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_B_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_B_IDENTIFIER, "Identifier"},
    {TWE_STYLE_VALUE, wxSTC_B_DATE, "Date"},
    {TWE_STYLE_STRING_EOL, wxSTC_B_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_2, wxSTC_B_KEYWORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_B_KEYWORD3, "Keywords 3"},
    {TWE_STYLE_KEYWORD_4, wxSTC_B_KEYWORD4, "Keywords 4"},
    {TWE_STYLE_VALUE, wxSTC_B_CONSTANT, "Constant"},
    {TWE_STYLE_SCRIPT, wxSTC_B_ASM, "Inline assembler"},
    {TWE_STYLE_LABEL, wxSTC_B_LABEL, "Label"},
    {TWE_STYLE_ERROR, wxSTC_B_ERROR, "Error"},
    {TWE_STYLE_NUMBER, wxSTC_B_HEXNUMBER, "Hex number"},
    {TWE_STYLE_NUMBER, wxSTC_B_BINNUMBER, "Binary number"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_B_COMMENTBLOCK, "Comment block"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_B_DOCLINE, "Doc line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_B_DOCBLOCK, "Doc block comment"},
    {TWE_STYLE_KEYWORD_3, wxSTC_B_DOCKEYWORD, "Doc comment keyword"},
};

// Six entries at their lexer numbers, 0 to 5. The lexer finds sections, keys and assignments from
// the shape of a line, for example an opening bracket or an equals sign, so the Properties record
// needs no keyword list.
TwEditorLangStyleMap s_props[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_PROPS_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_PROPS_COMMENT, "Comment"},
    {TWE_STYLE_LABEL, wxSTC_PROPS_SECTION, "Section"},
    {TWE_STYLE_OPERATOR, wxSTC_PROPS_ASSIGNMENT, "Assignment operator"},
    {TWE_STYLE_VALUE, wxSTC_PROPS_DEFVAL, "Default value (@)"},
    {TWE_STYLE_KEYWORD_1, wxSTC_PROPS_KEY, "Key"},
};

// The first 25 entries sit at lexer numbers 0 to 24. The 16 escape colours follow without a gap in
// this array although the lexer numbers them from 40 to 55, so entry 25 is wxSTC_ERR_ES_BLACK,
// style 40. They all map to default text, and thus text coloured by terminal escapes looks like
// ordinary output. The diff entries use the same editor styles as s_diff: 2 for added, 3 for
// changed and 4 for removed lines.
TwEditorLangStyleMap s_errorlist[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_DEFAULT, "Default"},
    {TWE_STYLE_ERROR, wxSTC_ERR_PYTHON, "Python error message"},
    {TWE_STYLE_ERROR, wxSTC_ERR_GCC, "GCC error message"},
    {TWE_STYLE_ERROR, wxSTC_ERR_MS, "Microsoft error message"},
    {TWE_STYLE_COMMAND, wxSTC_ERR_CMD, "Command or return status"},
    {TWE_STYLE_ERROR, wxSTC_ERR_BORLAND, "Borland error message"},
    {TWE_STYLE_ERROR, wxSTC_ERR_PERL, "Perl error message"},
    {TWE_STYLE_ERROR, wxSTC_ERR_NET, ".NET traceback"},
    {TWE_STYLE_ERROR, wxSTC_ERR_LUA, "Lua error message"},
    {TWE_STYLE_LABEL, wxSTC_ERR_CTAG, "Ctags line"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ERR_DIFF_CHANGED, "Diff changed !"},
    {TWE_STYLE_KEYWORD_2, wxSTC_ERR_DIFF_ADDITION, "Diff addition +"},
    {TWE_STYLE_KEYWORD_4, wxSTC_ERR_DIFF_DELETION, "Diff deletion -"},
    {TWE_STYLE_COMMENT, wxSTC_ERR_DIFF_MESSAGE, "Diff message ---"},
    {TWE_STYLE_ERROR, wxSTC_ERR_PHP, "PHP error"},
    {TWE_STYLE_ERROR, wxSTC_ERR_ELF, "Essential Lahey Fortran error"},
    {TWE_STYLE_ERROR, wxSTC_ERR_IFC, "Intel Fortran compiler error"},
    {TWE_STYLE_ERROR, wxSTC_ERR_IFORT, "Intel Fortran compiler v8 error"},
    {TWE_STYLE_ERROR, wxSTC_ERR_ABSF, "Absoft Pro Fortran error"},
    {TWE_STYLE_ERROR, wxSTC_ERR_TIDY, "HTML Tidy message"},
    {TWE_STYLE_ERROR, wxSTC_ERR_JAVA_STACK, "Java stack trace"},
    {TWE_STYLE_VALUE, wxSTC_ERR_VALUE, "Value"},
    {TWE_STYLE_COMMENT, wxSTC_ERR_GCC_INCLUDED_FROM, "GCC \"included from\""},
    {TWE_STYLE_DELIMITER, wxSTC_ERR_ESCSEQ, "ANSI escape sequence"},
    {TWE_STYLE_ERROR, wxSTC_ERR_ESCSEQ_UNKNOWN, "Unknown escape sequence"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BLACK, "Escape colour black"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_RED, "Escape colour red"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_GREEN, "Escape colour green"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BROWN, "Escape colour brown"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BLUE, "Escape colour blue"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_MAGENTA, "Escape colour magenta"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_CYAN, "Escape colour cyan"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_GRAY, "Escape colour gray"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_DARK_GRAY, "Escape colour dark gray"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BRIGHT_RED, "Escape colour bright red"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BRIGHT_GREEN, "Escape colour bright green"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_YELLOW, "Escape colour yellow"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BRIGHT_BLUE, "Escape colour bright blue"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BRIGHT_MAGENTA, "Escape colour bright magenta"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_BRIGHT_CYAN, "Escape colour bright cyan"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERR_ES_WHITE, "Escape colour white"},
};

// Entries 0 to 5 sit at their lexer numbers; the last one, entry 6, is wxSTC_MAKE_IDEOL, which is
// style 9. An unclosed variable is shown as an error and not in the unclosed-string style, as it
// is a reference such as $(x and not a string.
TwEditorLangStyleMap s_makefile[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_MAKE_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_MAKE_COMMENT, "Comment"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_MAKE_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_IDENTIFIER, wxSTC_MAKE_IDENTIFIER, "Variable: $(x)"},
    {TWE_STYLE_OPERATOR, wxSTC_MAKE_OPERATOR, "Operator"},
    {TWE_STYLE_LABEL, wxSTC_MAKE_TARGET, "Target"},
    {TWE_STYLE_ERROR, wxSTC_MAKE_IDEOL, "End of line where variable is not closed"},
};

// Eight entries at lexer numbers 0 to 7. A command found in the lexer's first keyword list,
// kw_batch, gets the keyword style, while a command that is missing from it is taken for an
// external program and gets the command style. Adding a word to kw_batch therefore moves it from
// one look to the other.
TwEditorLangStyleMap s_batch[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_BAT_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_BAT_COMMENT, "Comment"},
    {TWE_STYLE_KEYWORD_1, wxSTC_BAT_WORD, "Keyword"},
    {TWE_STYLE_LABEL, wxSTC_BAT_LABEL, "Label"},
    {TWE_STYLE_OPERATOR, wxSTC_BAT_HIDE, "Hide command character (@)"},
    {TWE_STYLE_COMMAND, wxSTC_BAT_COMMAND, "External command"},
    {TWE_STYLE_IDENTIFIER, wxSTC_BAT_IDENTIFIER, "Variable: %%x, %x%"},
    {TWE_STYLE_OPERATOR, wxSTC_BAT_OPERATOR, "Operator"},
};

// Thirteen entries at lexer numbers 0 to 12. The lexer tells inline formulas from display
// formulas, but both math entries lead to the value style, so the two look alike. Comment blocks
// keep a style apart from percent comments.
TwEditorLangStyleMap s_latex[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_L_DEFAULT, "Default"},
    {TWE_STYLE_COMMAND, wxSTC_L_COMMAND, "Command"},
    {TWE_STYLE_KEYWORD_1, wxSTC_L_TAG, "Tag"},
    {TWE_STYLE_VALUE, wxSTC_L_MATH, "Math"},
    {TWE_STYLE_COMMENT, wxSTC_L_COMMENT, "Comment"},
    {TWE_STYLE_KEYWORD_2, wxSTC_L_TAG2, "Tag 2"},
    {TWE_STYLE_VALUE, wxSTC_L_MATH2, "Math 2"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_L_COMMENT2, "Comment block"},
    {TWE_STYLE_STRING, wxSTC_L_VERBATIM, "Verbatim"},
    {TWE_STYLE_COMMAND, wxSTC_L_SHORTCMD, "Short command"},
    {TWE_STYLE_OPERATOR, wxSTC_L_SPECIAL, "Special character"},
    {TWE_STYLE_PARAMETER, wxSTC_L_CMDOPT, "Command option"},
    {TWE_STYLE_ERROR, wxSTC_L_ERROR, "Error"},
};

// Entries 0 to 20 sit at their lexer numbers. The lexer has eight keyword sets, and w_lua fills
// the first four, which show up as styles wxSTC_LUA_WORD to wxSTC_LUA_WORD4. Sets 6, 7 and 8 all
// map to keyword style 6, the highest keyword style used in these maps, so words from those sets
// can't be told apart by colour.
TwEditorLangStyleMap s_lua[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_LUA_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_LUA_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_LUA_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_LUA_COMMENTDOC, "Doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_LUA_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_LUA_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_LUA_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_LUA_CHARACTER, "Single quoted string"},
    {TWE_STYLE_STRING, wxSTC_LUA_LITERALSTRING, "Literal string [[...]]"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_LUA_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_LUA_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_LUA_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_LUA_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_2, wxSTC_LUA_WORD2, "Basic functions"},
    {TWE_STYLE_KEYWORD_3, wxSTC_LUA_WORD3, "String, table and math functions"},
    {TWE_STYLE_KEYWORD_4, wxSTC_LUA_WORD4, "I/O and system functions"},
    {TWE_STYLE_KEYWORD_5, wxSTC_LUA_WORD5, "Keywords 5"},
    {TWE_STYLE_KEYWORD_6, wxSTC_LUA_WORD6, "Keywords 6"},
    {TWE_STYLE_KEYWORD_6, wxSTC_LUA_WORD7, "Keywords 7"},
    {TWE_STYLE_KEYWORD_6, wxSTC_LUA_WORD8, "Keywords 8"},
    {TWE_STYLE_LABEL, wxSTC_LUA_LABEL, "Label ::name::"},
};

// Lexer numbers 0 to 7 in order. Added, changed and removed lines take keyword styles 2, 3 and 4,
// as they do in s_errorlist; change both maps together, or the same diff will look different in an
// error list.
TwEditorLangStyleMap s_diff[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_DIFF_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_DIFF_COMMENT, "Comment"},
    {TWE_STYLE_COMMAND, wxSTC_DIFF_COMMAND, "Command"},
    {TWE_STYLE_KEYWORD_1, wxSTC_DIFF_HEADER, "Source and destination file"},
    {TWE_STYLE_NUMBER, wxSTC_DIFF_POSITION, "Position setting"},
    {TWE_STYLE_KEYWORD_4, wxSTC_DIFF_DELETED, "Line removed"},
    {TWE_STYLE_KEYWORD_2, wxSTC_DIFF_ADDED, "Line added"},
    {TWE_STYLE_KEYWORD_3, wxSTC_DIFF_CHANGED, "Line changed"},
};

// Lexer numbers 0 to 9 in order. Directive and parameter depend on the two lists of w_conf: a word
// from kw_confDirectives becomes style 9 and one from kw_confParams becomes style 5, while
// numbers, strings and addresses are found by their shape.
TwEditorLangStyleMap s_conf[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_CONF_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_CONF_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_CONF_NUMBER, "Number"},
    {TWE_STYLE_IDENTIFIER, wxSTC_CONF_IDENTIFIER, "Identifier"},
    {TWE_STYLE_KEYWORD_3, wxSTC_CONF_EXTENSION, "Extension"},
    {TWE_STYLE_PARAMETER, wxSTC_CONF_PARAMETER, "Parameter"},
    {TWE_STYLE_STRING, wxSTC_CONF_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_CONF_OPERATOR, "Operator"},
    {TWE_STYLE_VALUE, wxSTC_CONF_IP, "IP address"},
    {TWE_STYLE_KEYWORD_1, wxSTC_CONF_DIRECTIVE, "Directive"},
};

// The lexer's own style numbers; assembler (14) keeps the entry it had.
TwEditorLangStyleMap s_pascal[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_PAS_DEFAULT, "Default"},
    {TWE_STYLE_IDENTIFIER, wxSTC_PAS_IDENTIFIER, "Identifier"},
    {TWE_STYLE_COMMENT, wxSTC_PAS_COMMENT, "Comment { }"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_PAS_COMMENT2, "Comment (* *)"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_PAS_COMMENTLINE, "Line comment //"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_PAS_PREPROCESSOR, "Preprocessor {$ }"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_PAS_PREPROCESSOR2, "Preprocessor (*$ *)"},
    {TWE_STYLE_NUMBER, wxSTC_PAS_NUMBER, "Number"},
    {TWE_STYLE_NUMBER, wxSTC_PAS_HEXNUMBER, "Hex number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_PAS_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_PAS_STRING, "String"},
    {TWE_STYLE_SCRIPT, wxSTC_PAS_ASM, "Inline assembler"},
    {TWE_STYLE_STRING_EOL, wxSTC_PAS_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_CHARACTER, wxSTC_PAS_CHARACTER, "Character #65"},
    {TWE_STYLE_OPERATOR, wxSTC_PAS_OPERATOR, "Operator"},
};

// The first four entries sit at lexer numbers 0 to 3, after which the lexer skips to 6, so entry 4
// is the string style, number 6. From there each number is the entry plus 2: the operator is entry
// 8 and style 10, the value given in Avenue's record. The plain keyword and keyword set 1 both use
// keyword style 1.
TwEditorLangStyleMap s_avenue[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_AVE_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_AVE_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_AVE_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_AVE_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_AVE_STRING, "String"},
    {TWE_STYLE_VALUE, wxSTC_AVE_ENUM, "Enumeration"},
    {TWE_STYLE_STRING_EOL, wxSTC_AVE_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_IDENTIFIER, wxSTC_AVE_IDENTIFIER, "Identifier"},
    {TWE_STYLE_OPERATOR, wxSTC_AVE_OPERATOR, "Operator"},
    {TWE_STYLE_KEYWORD_1, wxSTC_AVE_WORD1, "Keywords 1"},
    {TWE_STYLE_KEYWORD_2, wxSTC_AVE_WORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_AVE_WORD3, "Keywords 3"},
    {TWE_STYLE_KEYWORD_4, wxSTC_AVE_WORD4, "Keywords 4"},
    {TWE_STYLE_KEYWORD_5, wxSTC_AVE_WORD5, "Keywords 5"},
    {TWE_STYLE_KEYWORD_6, wxSTC_AVE_WORD6, "Keywords 6"},
};

// Lexer numbers 0 to 11 in order. Punctuation has the style wxSTC_ADA_DELIMITER, number 4, since
// this lexer has no operator style; Ada's record repeats that 4. An unclosed character literal has
// its own style, apart from an unclosed string, and malformed text such as a bad number comes out
// as illegal.
TwEditorLangStyleMap s_ada[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ADA_DEFAULT, "Default"},
    {TWE_STYLE_KEYWORD_1, wxSTC_ADA_WORD, "Keyword"},
    {TWE_STYLE_IDENTIFIER, wxSTC_ADA_IDENTIFIER, "Identifier"},
    {TWE_STYLE_NUMBER, wxSTC_ADA_NUMBER, "Number"},
    {TWE_STYLE_DELIMITER, wxSTC_ADA_DELIMITER, "Delimiter"},
    {TWE_STYLE_CHARACTER, wxSTC_ADA_CHARACTER, "Character"},
    {TWE_STYLE_CHARACTER_EOL, wxSTC_ADA_CHARACTEREOL, "End of line where character is not closed"},
    {TWE_STYLE_STRING, wxSTC_ADA_STRING, "String"},
    {TWE_STYLE_STRING_EOL, wxSTC_ADA_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_LABEL, wxSTC_ADA_LABEL, "Label"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_ADA_COMMENTLINE, "Line comment"},
    {TWE_STYLE_ERROR, wxSTC_ADA_ILLEGAL, "Illegal"},
};

// Positions leave the lexer numbers at entry 4, the string, which is style 6. The styles for :kw
// words and symbols are 4 and 5 in the lexer but stand at entries 8 and 9, behind the operator.
// The operator itself is entry 7 and style 10, the number used in Lisp's record.
TwEditorLangStyleMap s_lisp[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_LISP_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_LISP_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_LISP_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_LISP_KEYWORD, "Function or keyword"},
    {TWE_STYLE_STRING, wxSTC_LISP_STRING, "String"},
    {TWE_STYLE_STRING_EOL, wxSTC_LISP_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_IDENTIFIER, wxSTC_LISP_IDENTIFIER, "Identifier"},
    {TWE_STYLE_OPERATOR, wxSTC_LISP_OPERATOR, "Operator"},
    {TWE_STYLE_KEYWORD_2, wxSTC_LISP_KEYWORD_KW, "Keyword :kw"},
    {TWE_STYLE_VALUE, wxSTC_LISP_SYMBOL, "Symbol"},
    {TWE_STYLE_OPERATOR, wxSTC_LISP_SPECIAL, "Special"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_LISP_MULTI_COMMENT, "Multi-line comment #| |#"},
};

// Ruby: entry n is the lexer's style n, so every style the lexer produces has its own entry.
TwEditorLangStyleMap s_ruby[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_RB_DEFAULT, "White space"},
    {TWE_STYLE_ERROR, wxSTC_RB_ERROR, "Error"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_RB_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_RB_POD, "POD: embedded documentation =begin ... =end"},
    {TWE_STYLE_NUMBER, wxSTC_RB_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_RB_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_RB_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_RB_CHARACTER, "Single quoted string"},
    {TWE_STYLE_LABEL, wxSTC_RB_CLASSNAME, "Class name definition"},
    {TWE_STYLE_LABEL, wxSTC_RB_DEFNAME, "Function or method name definition"},
    {TWE_STYLE_OPERATOR, wxSTC_RB_OPERATOR, "Operators"},
    {TWE_STYLE_IDENTIFIER, wxSTC_RB_IDENTIFIER, "Identifiers"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_RB_REGEX, "Regular expression /re/"},
    {TWE_STYLE_KEYWORD_4, wxSTC_RB_GLOBAL, "Global variable $var"},
    {TWE_STYLE_VALUE, wxSTC_RB_SYMBOL, "Symbol :name"},
    {TWE_STYLE_LABEL, wxSTC_RB_MODULE_NAME, "Module name definition"},
    {TWE_STYLE_PARAMETER, wxSTC_RB_INSTANCE_VAR, "Instance variable @var"},
    {TWE_STYLE_PARAMETER, wxSTC_RB_CLASS_VAR, "Class variable @@var"},
    {TWE_STYLE_COMMAND, wxSTC_RB_BACKTICKS, "Back ticks `command`"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_RB_DATASECTION, "Data section after __END__"},
    {TWE_STYLE_DELIMITER, wxSTC_RB_HERE_DELIM, "Here-doc delimiter"},
    {TWE_STYLE_STRING, wxSTC_RB_HERE_Q, "Here-doc, single quoted <<'EOS'"},
    {TWE_STYLE_STRING, wxSTC_RB_HERE_QQ, "Here-doc, double quoted <<EOS"},
    {TWE_STYLE_COMMAND, wxSTC_RB_HERE_QX, "Here-doc, back ticks <<`EOS`"},
    {TWE_STYLE_CHARACTER, wxSTC_RB_STRING_Q, "Single quoted string %q"},
    {TWE_STYLE_STRING, wxSTC_RB_STRING_QQ, "Double quoted string %Q"},
    {TWE_STYLE_COMMAND, wxSTC_RB_STRING_QX, "Command %x"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_RB_STRING_QR, "Regular expression %r"},
    {TWE_STYLE_STRING, wxSTC_RB_STRING_QW, "Word list %w"},
    {TWE_STYLE_IDENTIFIER, wxSTC_RB_WORD_DEMOTED, "Keyword used as a method name"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_RB_STDIN, "Standard input"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_RB_STDOUT, "Standard output"},
    {TWE_STYLE_ERROR, wxSTC_RB_STDERR, "Standard error"},
};

// Also EiffelKW.
TwEditorLangStyleMap s_eiffel[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_EIFFEL_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_EIFFEL_COMMENTLINE, "Line comment"},
    {TWE_STYLE_NUMBER, wxSTC_EIFFEL_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_EIFFEL_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_EIFFEL_STRING, "String"},
    {TWE_STYLE_CHARACTER, wxSTC_EIFFEL_CHARACTER, "Character"},
    {TWE_STYLE_OPERATOR, wxSTC_EIFFEL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_EIFFEL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_EIFFEL_STRINGEOL, "End of line where string is not closed"},
};

// Entries 0 to 21 sit at their lexer numbers. The operator is style 6, which is why b_tcl can't
// share b_braces with its style 10. Keyword sets 6, 7 and 8 fall together on keyword style 6. Both
// substitution forms, $var and ${var}, look the same because each maps to the parameter style.
TwEditorLangStyleMap s_tcl[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_TCL_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_TCL_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_TCL_COMMENTLINE, "Line comment"},
    {TWE_STYLE_NUMBER, wxSTC_TCL_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_TCL_WORD_IN_QUOTE, "Word in quotes"},
    {TWE_STYLE_STRING, wxSTC_TCL_IN_QUOTE, "Quoted text"},
    {TWE_STYLE_OPERATOR, wxSTC_TCL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_TCL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_PARAMETER, wxSTC_TCL_SUBSTITUTION, "Substitution $var"},
    {TWE_STYLE_PARAMETER, wxSTC_TCL_SUB_BRACE, "Substitution ${var}"},
    {TWE_STYLE_KEYWORD_2, wxSTC_TCL_MODIFIER, "Modifier -option"},
    {TWE_STYLE_KEYWORD_3, wxSTC_TCL_EXPAND, "Expand {*}"},
    {TWE_STYLE_KEYWORD_1, wxSTC_TCL_WORD, "Keyword"},
    {TWE_STYLE_KEYWORD_2, wxSTC_TCL_WORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_TCL_WORD3, "Keywords 3"},
    {TWE_STYLE_KEYWORD_4, wxSTC_TCL_WORD4, "Keywords 4"},
    {TWE_STYLE_KEYWORD_5, wxSTC_TCL_WORD5, "Keywords 5"},
    {TWE_STYLE_KEYWORD_6, wxSTC_TCL_WORD6, "Keywords 6"},
    {TWE_STYLE_KEYWORD_6, wxSTC_TCL_WORD7, "Keywords 7"},
    {TWE_STYLE_KEYWORD_6, wxSTC_TCL_WORD8, "Keywords 8"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_TCL_COMMENT_BOX, "Comment box"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_TCL_BLOCK_COMMENT, "Block comment"},
};

// Lexer numbers 0 to 10 in order. The section, keyword and modifier entries are fed by the three
// lists of w_nncrontab in that order, so a word is recoloured by moving it to another list and not
// by changing this map.
TwEditorLangStyleMap s_nncrontab[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_NNCRONTAB_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_NNCRONTAB_COMMENT, "Comment"},
    {TWE_STYLE_KEYWORD_1, wxSTC_NNCRONTAB_TASK, "Task start/end"},
    {TWE_STYLE_LABEL, wxSTC_NNCRONTAB_SECTION, "Section keywords"},
    {TWE_STYLE_KEYWORD_2, wxSTC_NNCRONTAB_KEYWORD, "Keywords"},
    {TWE_STYLE_KEYWORD_3, wxSTC_NNCRONTAB_MODIFIER, "Modifiers"},
    {TWE_STYLE_OPERATOR, wxSTC_NNCRONTAB_ASTERISK, "Asterisk"},
    {TWE_STYLE_NUMBER, wxSTC_NNCRONTAB_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_NNCRONTAB_STRING, "String"},
    {TWE_STYLE_PARAMETER, wxSTC_NNCRONTAB_ENVIRONMENT, "Environment variable"},
    {TWE_STYLE_IDENTIFIER, wxSTC_NNCRONTAB_IDENTIFIER, "Identifier"},
};

// The Bullant lexer colours with the C++ lexer's style numbers.
TwEditorLangStyleMap s_bullant[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_C_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_C_COMMENT, "Comment block @off ... @on"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_C_COMMENTLINE, "Line comment #"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_C_COMMENTDOC, "Doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_C_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_C_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_C_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_C_CHARACTER, "Single quoted string"},
    {TWE_STYLE_UUID, wxSTC_C_UUID, "UUID"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_C_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_C_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_C_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_C_STRINGEOL, "End of line where string is not closed"},
};

// Entries 0 to 24 sit at their lexer numbers. The nine keyword styles, wxSTC_BAAN_WORD to
// wxSTC_BAAN_WORD9, need word lists, and Baan's record supplies none. Sets 6 to 9 share keyword
// style 6. Names being defined (tables, domains, functions and objects) use the label style, while
// a name introduced by a define uses the preprocessor style.
TwEditorLangStyleMap s_baan[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_BAAN_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_BAAN_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_BAAN_COMMENTDOC, "Doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_BAAN_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_BAAN_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_BAAN_STRING, "String"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_BAAN_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_BAAN_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_BAAN_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_BAAN_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_2, wxSTC_BAAN_WORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_BAAN_WORD3, "Keywords 3"},
    {TWE_STYLE_KEYWORD_4, wxSTC_BAAN_WORD4, "Keywords 4"},
    {TWE_STYLE_KEYWORD_5, wxSTC_BAAN_WORD5, "Keywords 5"},
    {TWE_STYLE_KEYWORD_6, wxSTC_BAAN_WORD6, "Keywords 6"},
    {TWE_STYLE_KEYWORD_6, wxSTC_BAAN_WORD7, "Keywords 7"},
    {TWE_STYLE_KEYWORD_6, wxSTC_BAAN_WORD8, "Keywords 8"},
    {TWE_STYLE_KEYWORD_6, wxSTC_BAAN_WORD9, "Keywords 9"},
    {TWE_STYLE_LABEL, wxSTC_BAAN_TABLEDEF, "Table definition"},
    {TWE_STYLE_KEYWORD_3, wxSTC_BAAN_TABLESQL, "Table in SQL"},
    {TWE_STYLE_KEYWORD_4, wxSTC_BAAN_FUNCTION, "Function"},
    {TWE_STYLE_LABEL, wxSTC_BAAN_DOMDEF, "Domain definition"},
    {TWE_STYLE_LABEL, wxSTC_BAAN_FUNCDEF, "Function definition"},
    {TWE_STYLE_LABEL, wxSTC_BAAN_OBJECTDEF, "Object definition"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_BAAN_DEFINEDEF, "Define definition"},
};

// Also Octave.
TwEditorLangStyleMap s_matlab[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_MATLAB_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_MATLAB_COMMENT, "Comment"},
    {TWE_STYLE_COMMAND, wxSTC_MATLAB_COMMAND, "Command"},
    {TWE_STYLE_NUMBER, wxSTC_MATLAB_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_MATLAB_KEYWORD, "Keyword"},
    {TWE_STYLE_CHARACTER, wxSTC_MATLAB_STRING, "Single quoted string"},
    {TWE_STYLE_OPERATOR, wxSTC_MATLAB_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_MATLAB_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING, wxSTC_MATLAB_DOUBLEQUOTESTRING, "Double quoted string"},
};

// Lexer numbers 0 to 15 in order. White space has a style of its own beside the default one, and
// both map to default text so that gaps between words don't stand out. The lexer also tells four
// kinds of comment apart, and each kind has a different editor style here.
TwEditorLangStyleMap s_scriptol[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_SCRIPTOL_DEFAULT, "Default"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_SCRIPTOL_WHITE, "White space"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_SCRIPTOL_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_SCRIPTOL_PERSISTENT, "Persistent comment"},
    {TWE_STYLE_COMMENT, wxSTC_SCRIPTOL_CSTYLE, "C-style comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_SCRIPTOL_COMMENTBLOCK, "Comment block"},
    {TWE_STYLE_NUMBER, wxSTC_SCRIPTOL_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_SCRIPTOL_STRING, "String"},
    {TWE_STYLE_CHARACTER, wxSTC_SCRIPTOL_CHARACTER, "Character"},
    {TWE_STYLE_STRING_EOL, wxSTC_SCRIPTOL_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_1, wxSTC_SCRIPTOL_KEYWORD, "Keyword"},
    {TWE_STYLE_OPERATOR, wxSTC_SCRIPTOL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_SCRIPTOL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING, wxSTC_SCRIPTOL_TRIPLE, "Triple quotes"},
    {TWE_STYLE_LABEL, wxSTC_SCRIPTOL_CLASSNAME, "Class name"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_SCRIPTOL_PREPROCESSOR, "Preprocessor"},
};

// Lexer numbers 0 to 15 in order. The five lists of w_asm feed styles 6 to 10, so list k, counted
// from 1, shows up as style 5 + k: registers are list 3 and style 8. Extended instructions come
// from the lexer's sixth set and have their own entry, style 14.
TwEditorLangStyleMap s_asm[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ASM_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_ASM_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_ASM_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_ASM_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_ASM_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_ASM_IDENTIFIER, "Identifier"},
    {TWE_STYLE_KEYWORD_1, wxSTC_ASM_CPUINSTRUCTION, "CPU instruction"},
    {TWE_STYLE_KEYWORD_2, wxSTC_ASM_MATHINSTRUCTION, "FPU instruction"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ASM_REGISTER, "Register"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_ASM_DIRECTIVE, "Directive"},
    {TWE_STYLE_KEYWORD_4, wxSTC_ASM_DIRECTIVEOPERAND, "Directive operand"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_ASM_COMMENTBLOCK, "Comment block"},
    {TWE_STYLE_CHARACTER, wxSTC_ASM_CHARACTER, "Character"},
    {TWE_STYLE_STRING_EOL, wxSTC_ASM_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_5, wxSTC_ASM_EXTINSTRUCTION, "Extended instruction"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_ASM_COMMENTDIRECTIVE, "Comment directive"},
};

// Also Fortran 77.
TwEditorLangStyleMap s_fortran[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_F_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_F_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_F_NUMBER, "Number"},
    {TWE_STYLE_CHARACTER, wxSTC_F_STRING1, "Single quoted string"},
    {TWE_STYLE_STRING, wxSTC_F_STRING2, "Double quoted string"},
    {TWE_STYLE_STRING_EOL, wxSTC_F_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_OPERATOR, wxSTC_F_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_F_IDENTIFIER, "Identifier"},
    {TWE_STYLE_KEYWORD_1, wxSTC_F_WORD, "Keyword"},
    {TWE_STYLE_KEYWORD_2, wxSTC_F_WORD2, "Intrinsic functions"},
    {TWE_STYLE_KEYWORD_3, wxSTC_F_WORD3, "Extended functions"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_F_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_F_OPERATOR2, "Operators in .NAME. format"},
    {TWE_STYLE_LABEL, wxSTC_F_LABEL, "Label"},
    {TWE_STYLE_OPERATOR, wxSTC_F_CONTINUATION, "Continuation"},
};

// Lexer numbers 0 to 23 in order. The lexer checks properties and pseudo classes against its word
// lists and gives names it can't find there an "unknown" style, which is shown as an error here.
// Properties from the first list look like identifiers, while those of the later property sets
// take keyword styles 3, 5 and 6.
TwEditorLangStyleMap s_css[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_CSS_DEFAULT, "Default"},
    {TWE_STYLE_KEYWORD_1, wxSTC_CSS_TAG, "Tag selector"},
    {TWE_STYLE_LABEL, wxSTC_CSS_CLASS, "Class selector"},
    {TWE_STYLE_KEYWORD_2, wxSTC_CSS_PSEUDOCLASS, "Pseudo class"},
    {TWE_STYLE_ERROR, wxSTC_CSS_UNKNOWN_PSEUDOCLASS, "Unknown pseudo class"},
    {TWE_STYLE_OPERATOR, wxSTC_CSS_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_CSS_IDENTIFIER, "CSS1 property"},
    {TWE_STYLE_ERROR, wxSTC_CSS_UNKNOWN_IDENTIFIER, "Unknown property"},
    {TWE_STYLE_VALUE, wxSTC_CSS_VALUE, "Value"},
    {TWE_STYLE_COMMENT, wxSTC_CSS_COMMENT, "Comment"},
    {TWE_STYLE_LABEL, wxSTC_CSS_ID, "ID selector"},
    {TWE_STYLE_KEYWORD_4, wxSTC_CSS_IMPORTANT, "!important"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_CSS_DIRECTIVE, "@ rule"},
    {TWE_STYLE_STRING, wxSTC_CSS_DOUBLESTRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_CSS_SINGLESTRING, "Single quoted string"},
    {TWE_STYLE_KEYWORD_3, wxSTC_CSS_IDENTIFIER2, "CSS2 property"},
    {TWE_STYLE_PARAMETER, wxSTC_CSS_ATTRIBUTE, "Attribute selector"},
    {TWE_STYLE_KEYWORD_5, wxSTC_CSS_IDENTIFIER3, "CSS3 property"},
    {TWE_STYLE_KEYWORD_2, wxSTC_CSS_PSEUDOELEMENT, "Pseudo element"},
    {TWE_STYLE_KEYWORD_6, wxSTC_CSS_EXTENDED_IDENTIFIER, "Extended property"},
    {TWE_STYLE_KEYWORD_6, wxSTC_CSS_EXTENDED_PSEUDOCLASS, "Extended pseudo class"},
    {TWE_STYLE_KEYWORD_6, wxSTC_CSS_EXTENDED_PSEUDOELEMENT, "Extended pseudo element"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_CSS_MEDIA, "Media rule"},
    {TWE_STYLE_PARAMETER, wxSTC_CSS_VARIABLE, "Variable"},
};

// Lexer numbers 0 to 16 in order. The first keyword set holds directives and has no word style: a
// match becomes wxSTC_POV_DIRECTIVE, and a # word that isn't in the set becomes
// wxSTC_POV_BADDIRECTIVE, shown as an error. The word styles thus start at 2, for the second list
// of w_povray. The operator is style 4, the number in the record.
TwEditorLangStyleMap s_povray[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_POV_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_POV_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_POV_COMMENTLINE, "Line comment"},
    {TWE_STYLE_NUMBER, wxSTC_POV_NUMBER, "Number"},
    {TWE_STYLE_OPERATOR, wxSTC_POV_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_POV_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING, wxSTC_POV_STRING, "String"},
    {TWE_STYLE_STRING_EOL, wxSTC_POV_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_POV_DIRECTIVE, "Directive #"},
    {TWE_STYLE_ERROR, wxSTC_POV_BADDIRECTIVE, "Bad directive"},
    {TWE_STYLE_KEYWORD_2, wxSTC_POV_WORD2, "Objects and CSG"},
    {TWE_STYLE_KEYWORD_3, wxSTC_POV_WORD3, "Types, modifiers and items"},
    {TWE_STYLE_KEYWORD_4, wxSTC_POV_WORD4, "Predefined identifiers"},
    {TWE_STYLE_KEYWORD_5, wxSTC_POV_WORD5, "Predefined functions"},
    {TWE_STYLE_KEYWORD_6, wxSTC_POV_WORD6, "Keywords 6"},
    {TWE_STYLE_KEYWORD_6, wxSTC_POV_WORD7, "Keywords 7"},
    {TWE_STYLE_KEYWORD_6, wxSTC_POV_WORD8, "Keywords 8"},
};

// Lexer numbers 0 to 10 in order. The operator is entry 8, and Lout's record names the same 8.
TwEditorLangStyleMap s_lout[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_LOUT_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_LOUT_COMMENT, "Comment"},
    {TWE_STYLE_NUMBER, wxSTC_LOUT_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_LOUT_WORD, "Symbol @name"},
    {TWE_STYLE_KEYWORD_2, wxSTC_LOUT_WORD2, "Braces and special symbols"},
    {TWE_STYLE_KEYWORD_3, wxSTC_LOUT_WORD3, "Keywords 3"},
    {TWE_STYLE_KEYWORD_4, wxSTC_LOUT_WORD4, "Keywords 4"},
    {TWE_STYLE_STRING, wxSTC_LOUT_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_LOUT_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_LOUT_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_LOUT_STRINGEOL, "End of line where string is not closed"},
};

// Lexer numbers 0 to 11 in order. Braces have their own style, 9, apart from the other operators,
// which are style 7; code that looks for a brace by its style must use 9 for this language.
TwEditorLangStyleMap s_escript[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ESCRIPT_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_ESCRIPT_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_ESCRIPT_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_ESCRIPT_COMMENTDOC, "Doc comment"},
    {TWE_STYLE_NUMBER, wxSTC_ESCRIPT_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_ESCRIPT_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_ESCRIPT_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_ESCRIPT_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_ESCRIPT_IDENTIFIER, "Identifier"},
    {TWE_STYLE_BRACE, wxSTC_ESCRIPT_BRACE, "Braces"},
    {TWE_STYLE_KEYWORD_2, wxSTC_ESCRIPT_WORD2, "Intrinsics"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ESCRIPT_WORD3, "Extended keywords"},
};

// Lexer numbers 0 to 15 in order. Brackets are split by purpose into styles 9, 10 and 11, for
// arrays, dictionaries and procedures, and all three share the brace style. PostScript's record
// carries the 11, the number of the { } pair. The lists of w_postscript all lead to the single
// keyword entry, style 6.
TwEditorLangStyleMap s_postscript[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_PS_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_PS_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_PS_DSC_COMMENT, "DSC comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_PS_DSC_VALUE, "DSC comment value"},
    {TWE_STYLE_NUMBER, wxSTC_PS_NUMBER, "Number"},
    {TWE_STYLE_IDENTIFIER, wxSTC_PS_NAME, "Name"},
    {TWE_STYLE_KEYWORD_1, wxSTC_PS_KEYWORD, "Keyword"},
    {TWE_STYLE_VALUE, wxSTC_PS_LITERAL, "Literal /name"},
    {TWE_STYLE_KEYWORD_2, wxSTC_PS_IMMEVAL, "Immediately evaluated //name"},
    {TWE_STYLE_BRACE, wxSTC_PS_PAREN_ARRAY, "Array parenthesis [ ]"},
    {TWE_STYLE_BRACE, wxSTC_PS_PAREN_DICT, "Dictionary parenthesis << >>"},
    {TWE_STYLE_BRACE, wxSTC_PS_PAREN_PROC, "Procedure parenthesis { }"},
    {TWE_STYLE_STRING, wxSTC_PS_TEXT, "Text string ( )"},
    {TWE_STYLE_STRING, wxSTC_PS_HEXSTRING, "Hex string < >"},
    {TWE_STYLE_STRING, wxSTC_PS_BASE85STRING, "Base85 string <~ ~>"},
    {TWE_STYLE_ERROR, wxSTC_PS_BADSTRINGCHAR, "Bad string character"},
};

// Lexer numbers 0 to 18 in order. Functions, variables, labels and user-defined words are styles 5
// to 8 and come from keyword sets 1 to 4, in the order of w_nsis. Sections, subsections, macros
// and conditionals have styles of their own, independent of the function style. A variable keeps
// the same look inside and outside a string.
TwEditorLangStyleMap s_nsis[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_NSIS_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_NSIS_COMMENT, "Comment"},
    {TWE_STYLE_STRING, wxSTC_NSIS_STRINGDQ, "Double quoted string"},
    {TWE_STYLE_STRING, wxSTC_NSIS_STRINGLQ, "Left quoted string `"},
    {TWE_STYLE_CHARACTER, wxSTC_NSIS_STRINGRQ, "Single quoted string"},
    {TWE_STYLE_KEYWORD_1, wxSTC_NSIS_FUNCTION, "Function"},
    {TWE_STYLE_PARAMETER, wxSTC_NSIS_VARIABLE, "Variable"},
    {TWE_STYLE_LABEL, wxSTC_NSIS_LABEL, "Label"},
    {TWE_STYLE_KEYWORD_4, wxSTC_NSIS_USERDEFINED, "User defined"},
    {TWE_STYLE_KEYWORD_2, wxSTC_NSIS_SECTIONDEF, "Section"},
    {TWE_STYLE_KEYWORD_2, wxSTC_NSIS_SUBSECTIONDEF, "Sub section"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_NSIS_IFDEFINEDEF, "If def"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_NSIS_MACRODEF, "Macro def"},
    {TWE_STYLE_PARAMETER, wxSTC_NSIS_STRINGVAR, "Variable within string"},
    {TWE_STYLE_NUMBER, wxSTC_NSIS_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_2, wxSTC_NSIS_SECTIONGROUP, "Section group"},
    {TWE_STYLE_KEYWORD_3, wxSTC_NSIS_PAGEEX, "Page ex"},
    {TWE_STYLE_LABEL, wxSTC_NSIS_FUNCTIONDEF, "Function definition"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_NSIS_COMMENTBOX, "Comment box"},
};

// Lexer numbers 0 to 17 in order. An MMIXAL line is read in columns, so the blanks before, between
// and after label and opcode are separate styles; the three of them map to default text. An opcode
// starts as style 3 and ends as valid (5) or unknown (6) once it has been looked up in
// kw_mmixalOpcodes, so an opcode missing there is shown as an error.
TwEditorLangStyleMap s_mmixal[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_MMIXAL_LEADWS, "Divisions"},
    {TWE_STYLE_COMMENT, wxSTC_MMIXAL_COMMENT, "Comment"},
    {TWE_STYLE_LABEL, wxSTC_MMIXAL_LABEL, "Label"},
    {TWE_STYLE_KEYWORD_1, wxSTC_MMIXAL_OPCODE, "Opcode"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_MMIXAL_OPCODE_PRE, "Division between label and opcode"},
    {TWE_STYLE_KEYWORD_1, wxSTC_MMIXAL_OPCODE_VALID, "Valid opcode"},
    {TWE_STYLE_ERROR, wxSTC_MMIXAL_OPCODE_UNKNOWN, "Unknown opcode"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_MMIXAL_OPCODE_POST, "Division between opcode and operands"},
    {TWE_STYLE_PARAMETER, wxSTC_MMIXAL_OPERANDS, "Operands"},
    {TWE_STYLE_NUMBER, wxSTC_MMIXAL_NUMBER, "Number"},
    {TWE_STYLE_IDENTIFIER, wxSTC_MMIXAL_REF, "Reference"},
    {TWE_STYLE_CHARACTER, wxSTC_MMIXAL_CHAR, "Character"},
    {TWE_STYLE_STRING, wxSTC_MMIXAL_STRING, "String"},
    {TWE_STYLE_KEYWORD_2, wxSTC_MMIXAL_REGISTER, "Register"},
    {TWE_STYLE_NUMBER, wxSTC_MMIXAL_HEX, "Hexadecimal number"},
    {TWE_STYLE_OPERATOR, wxSTC_MMIXAL_OPERATOR, "Operator"},
    {TWE_STYLE_KEYWORD_3, wxSTC_MMIXAL_SYMBOL, "Symbol"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_MMIXAL_INCLUDE, "Preprocessor"},
};

// Also CLW nocase.
TwEditorLangStyleMap s_clw[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_CLW_DEFAULT, "Default"},
    {TWE_STYLE_LABEL, wxSTC_CLW_LABEL, "Label"},
    {TWE_STYLE_COMMENT, wxSTC_CLW_COMMENT, "Comment"},
    {TWE_STYLE_STRING, wxSTC_CLW_STRING, "String"},
    {TWE_STYLE_IDENTIFIER, wxSTC_CLW_USER_IDENTIFIER, "User identifier"},
    {TWE_STYLE_NUMBER, wxSTC_CLW_INTEGER_CONSTANT, "Integer constant"},
    {TWE_STYLE_NUMBER, wxSTC_CLW_REAL_CONSTANT, "Real constant"},
    {TWE_STYLE_STRING, wxSTC_CLW_PICTURE_STRING, "Picture string"},
    {TWE_STYLE_KEYWORD_1, wxSTC_CLW_KEYWORD, "Keyword"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_CLW_COMPILER_DIRECTIVE, "Compiler directive"},
    {TWE_STYLE_KEYWORD_3, wxSTC_CLW_BUILTIN_PROCEDURES_FUNCTION,
     "Built-in procedures and functions"},
    {TWE_STYLE_KEYWORD_4, wxSTC_CLW_STRUCTURE_DATA_TYPE, "Structure and data types"},
    {TWE_STYLE_KEYWORD_5, wxSTC_CLW_ATTRIBUTE, "Attribute"},
    {TWE_STYLE_VALUE, wxSTC_CLW_STANDARD_EQUATE, "Standard equate"},
    {TWE_STYLE_ERROR, wxSTC_CLW_ERROR, "Error"},
    {TWE_STYLE_KEYWORD_2, wxSTC_CLW_RUNTIME_EXPRESSIONS, "Runtime expressions"},
    {TWE_STYLE_KEYWORD_6, wxSTC_CLW_DEPRECATED, "Deprecated"},
};

// Lexer numbers 0 to 6 in order. The lexer classifies whole lines of a test log by their text, so
// there are no words to configure and the record has no lists.
TwEditorLangStyleMap s_lot[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_LOT_DEFAULT, "Default"},
    {TWE_STYLE_KEYWORD_1, wxSTC_LOT_HEADER, "Header"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_LOT_BREAK, "Break"},
    {TWE_STYLE_KEYWORD_2, wxSTC_LOT_SET, "Set"},
    {TWE_STYLE_KEYWORD_3, wxSTC_LOT_PASS, "Pass"},
    {TWE_STYLE_ERROR, wxSTC_LOT_FAIL, "Fail"},
    {TWE_STYLE_KEYWORD_4, wxSTC_LOT_ABORT, "Abort"},
};

// Lexer numbers 0 to 9 in order. Keys of a mapping come out as identifiers, and the keyword entry
// applies to the values listed in kw_yaml. Anchors and aliases share the reference style, which is
// shown like a label.
TwEditorLangStyleMap s_yaml[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_YAML_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_YAML_COMMENT, "Comment"},
    {TWE_STYLE_IDENTIFIER, wxSTC_YAML_IDENTIFIER, "Identifier"},
    {TWE_STYLE_KEYWORD_1, wxSTC_YAML_KEYWORD, "Keyword"},
    {TWE_STYLE_NUMBER, wxSTC_YAML_NUMBER, "Number"},
    {TWE_STYLE_LABEL, wxSTC_YAML_REFERENCE, "Reference"},
    {TWE_STYLE_DELIMITER, wxSTC_YAML_DOCUMENT, "Document delimiter ---"},
    {TWE_STYLE_STRING, wxSTC_YAML_TEXT, "Text block"},
    {TWE_STYLE_ERROR, wxSTC_YAML_ERROR, "Error"},
    {TWE_STYLE_OPERATOR, wxSTC_YAML_OPERATOR, "Operator"},
};

// Lexer numbers 0 to 5 in order. This lexer serves a different record from s_latex although both
// records list *.tex and *.sty. Its first number stands for the default style and 5 for running
// text, and both map to default text.
TwEditorLangStyleMap s_tex[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_TEX_DEFAULT, "Default"},
    {TWE_STYLE_OPERATOR, wxSTC_TEX_SPECIAL, "Special"},
    {TWE_STYLE_BRACE, wxSTC_TEX_GROUP, "Group"},
    {TWE_STYLE_KEYWORD_2, wxSTC_TEX_SYMBOL, "Symbol"},
    {TWE_STYLE_COMMAND, wxSTC_TEX_COMMAND, "Command"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_TEX_TEXT, "Text"},
};

// The first six entries agree with s_tex in number, editor style and text, because the lexer grew
// from the same scheme. Style 6, wxSTC_METAPOST_EXTRA, is added at the end for words of a second
// keyword set.
TwEditorLangStyleMap s_metapost[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_METAPOST_DEFAULT, "Default"},
    {TWE_STYLE_OPERATOR, wxSTC_METAPOST_SPECIAL, "Special"},
    {TWE_STYLE_BRACE, wxSTC_METAPOST_GROUP, "Group"},
    {TWE_STYLE_KEYWORD_2, wxSTC_METAPOST_SYMBOL, "Symbol"},
    {TWE_STYLE_COMMAND, wxSTC_METAPOST_COMMAND, "Command"},
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_METAPOST_TEXT, "Text"},
    {TWE_STYLE_KEYWORD_3, wxSTC_METAPOST_EXTRA, "Extra"},
};

// Lexer numbers 0 to 11 in order. Control words, keywords and defining words are styles 4, 5 and 6
// and correspond to the three lists of w_forth in that order. The two preword styles belong to
// words that take one or two arguments after them.
TwEditorLangStyleMap s_forth[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_FORTH_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_FORTH_COMMENT, "Comment \\"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_FORTH_COMMENT_ML, "Comment ( )"},
    {TWE_STYLE_IDENTIFIER, wxSTC_FORTH_IDENTIFIER, "Identifier"},
    {TWE_STYLE_KEYWORD_1, wxSTC_FORTH_CONTROL, "Control words"},
    {TWE_STYLE_KEYWORD_2, wxSTC_FORTH_KEYWORD, "Keywords"},
    {TWE_STYLE_LABEL, wxSTC_FORTH_DEFWORD, "Defining words"},
    {TWE_STYLE_KEYWORD_3, wxSTC_FORTH_PREWORD1, "Prewords 1"},
    {TWE_STYLE_KEYWORD_4, wxSTC_FORTH_PREWORD2, "Prewords 2"},
    {TWE_STYLE_NUMBER, wxSTC_FORTH_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_FORTH_STRING, "String"},
    {TWE_STYLE_VALUE, wxSTC_FORTH_LOCALE, "Locale string"},
};

// Entries 0 to 13 sit at their lexer numbers. Entry 14 is wxSTC_ERLANG_UNKNOWN, which is style 31,
// so from entry 15 on the lexer number is one less than the position: function comments are entry
// 15 and style 14. Quoted atoms, macros, records and node names have styles of their own but take
// the same editor style as their unquoted forms.
TwEditorLangStyleMap s_erlang[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ERLANG_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_ERLANG_COMMENT, "Comment"},
    {TWE_STYLE_PARAMETER, wxSTC_ERLANG_VARIABLE, "Variable"},
    {TWE_STYLE_NUMBER, wxSTC_ERLANG_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_ERLANG_KEYWORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_ERLANG_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_ERLANG_OPERATOR, "Operator"},
    {TWE_STYLE_VALUE, wxSTC_ERLANG_ATOM, "Atom"},
    {TWE_STYLE_LABEL, wxSTC_ERLANG_FUNCTION_NAME, "Function name"},
    {TWE_STYLE_CHARACTER, wxSTC_ERLANG_CHARACTER, "Character"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_ERLANG_MACRO, "Macro"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ERLANG_RECORD, "Record"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_ERLANG_PREPROC, "Preprocessor"},
    {TWE_STYLE_KEYWORD_4, wxSTC_ERLANG_NODE_NAME, "Node name"},
    {TWE_STYLE_ERROR, wxSTC_ERLANG_UNKNOWN, "Unknown"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_ERLANG_COMMENT_FUNCTION, "Function comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_ERLANG_COMMENT_MODULE, "Module comment"},
    {TWE_STYLE_COMMENT_DOC, wxSTC_ERLANG_COMMENT_DOC, "Documentation helper in comment"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ERLANG_COMMENT_DOC_MACRO, "Documentation macro in comment"},
    {TWE_STYLE_VALUE, wxSTC_ERLANG_ATOM_QUOTED, "Quoted atom"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_ERLANG_MACRO_QUOTED, "Quoted macro"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ERLANG_RECORD_QUOTED, "Quoted record"},
    {TWE_STYLE_KEYWORD_4, wxSTC_ERLANG_NODE_NAME_QUOTED, "Quoted node name"},
    {TWE_STYLE_KEYWORD_2, wxSTC_ERLANG_BIFS, "Built-in functions"},
    {TWE_STYLE_LABEL, wxSTC_ERLANG_MODULES, "Module name"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_ERLANG_MODULES_ATT, "Module attributes"},
};

// Lexer numbers 0 to 16 in order. Statements, data types, system tables, global variables,
// functions and stored procedures each depend on a keyword list, and the MSSQL record supplies
// none. Comments, numbers, strings, operators and names starting with @ are found without one.
TwEditorLangStyleMap s_mssql[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_MSSQL_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_MSSQL_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_MSSQL_LINE_COMMENT, "Line comment"},
    {TWE_STYLE_NUMBER, wxSTC_MSSQL_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_MSSQL_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_MSSQL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_MSSQL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_PARAMETER, wxSTC_MSSQL_VARIABLE, "Variable"},
    {TWE_STYLE_IDENTIFIER, wxSTC_MSSQL_COLUMN_NAME, "Column name"},
    {TWE_STYLE_KEYWORD_1, wxSTC_MSSQL_STATEMENT, "Statement"},
    {TWE_STYLE_KEYWORD_2, wxSTC_MSSQL_DATATYPE, "Data type"},
    {TWE_STYLE_KEYWORD_3, wxSTC_MSSQL_SYSTABLE, "System table"},
    {TWE_STYLE_KEYWORD_4, wxSTC_MSSQL_GLOBAL_VARIABLE, "Global variable"},
    {TWE_STYLE_KEYWORD_5, wxSTC_MSSQL_FUNCTION, "Function"},
    {TWE_STYLE_KEYWORD_6, wxSTC_MSSQL_STORED_PROCEDURE, "Stored procedure"},
    {TWE_STYLE_KEYWORD_2, wxSTC_MSSQL_DEFAULT_PREF_DATATYPE, "Default preference data type"},
    {TWE_STYLE_IDENTIFIER, wxSTC_MSSQL_COLUMN_NAME_2, "Column name 2"},
};

// Entries 0 to 12 sit at their lexer numbers; then the lexer jumps to 19, so entry 13 is
// wxSTC_V_USER and each later number is the entry plus 6. System tasks are wxSTC_V_WORD3, fed by
// the third list of w_verilog. The three port directions share keyword style 5 and can't be told
// apart by colour. The operator is style 10, as in the record.
TwEditorLangStyleMap s_verilog[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_V_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_V_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_V_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_V_COMMENTLINEBANG, "Line comment //!"},
    {TWE_STYLE_NUMBER, wxSTC_V_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_V_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_V_STRING, "String"},
    {TWE_STYLE_KEYWORD_2, wxSTC_V_WORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_V_WORD3, "System tasks"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_V_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_V_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_V_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_V_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_4, wxSTC_V_USER, "User defined"},
    {TWE_STYLE_KEYWORD_3, wxSTC_V_COMMENT_WORD, "Comment keyword"},
    {TWE_STYLE_KEYWORD_5, wxSTC_V_INPUT, "Input port"},
    {TWE_STYLE_KEYWORD_5, wxSTC_V_OUTPUT, "Output port"},
    {TWE_STYLE_KEYWORD_5, wxSTC_V_INOUT, "In/out port"},
    {TWE_STYLE_OPERATOR, wxSTC_V_PORT_CONNECT, "Port connection"},
};

// Entries 0 to 9 sit at their lexer numbers. The last two are crossed: the identifier is entry 10
// but style 31, and the stream comment is entry 11 but style 10. Keywords, functions and macros
// are fed by the three lists of w_kix.
TwEditorLangStyleMap s_kix[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_KIX_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_KIX_COMMENT, "Comment"},
    {TWE_STYLE_CHARACTER, wxSTC_KIX_STRING1, "Single quoted string"},
    {TWE_STYLE_STRING, wxSTC_KIX_STRING2, "Double quoted string"},
    {TWE_STYLE_NUMBER, wxSTC_KIX_NUMBER, "Number"},
    {TWE_STYLE_PARAMETER, wxSTC_KIX_VAR, "Variable"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_KIX_MACRO, "Macro"},
    {TWE_STYLE_KEYWORD_1, wxSTC_KIX_KEYWORD, "Keyword"},
    {TWE_STYLE_KEYWORD_2, wxSTC_KIX_FUNCTIONS, "Functions"},
    {TWE_STYLE_OPERATOR, wxSTC_KIX_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_KIX_IDENTIFIER, "Identifier"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_KIX_COMMENTSTREAM, "Stream comment"},
};

// Lexer numbers 0 to 9 in order. The map is used by the record named Gui3Cli, whose lexer is
// wxSTC_LEX_GUI4CLI. That record supplies no word lists, which the global, event, attribute,
// control and command styles would need.
TwEditorLangStyleMap s_gui4cli[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_GC_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_GC_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_GC_COMMENTBLOCK, "Comment block"},
    {TWE_STYLE_KEYWORD_1, wxSTC_GC_GLOBAL, "Global"},
    {TWE_STYLE_KEYWORD_2, wxSTC_GC_EVENT, "Event"},
    {TWE_STYLE_KEYWORD_3, wxSTC_GC_ATTRIBUTE, "Attribute"},
    {TWE_STYLE_KEYWORD_4, wxSTC_GC_CONTROL, "Control"},
    {TWE_STYLE_COMMAND, wxSTC_GC_COMMAND, "Command"},
    {TWE_STYLE_STRING, wxSTC_GC_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_GC_OPERATOR, "Operator"},
};

// Entries 0 to 14 sit at their lexer numbers, and the last, entry 15, is wxSTC_SN_USER, style 19.
// A Specman source holds free text around its code sections, so the lexer has a default style for
// the text and a separate code style, shown here like an embedded script. The operator is style
// 10, as in the record.
TwEditorLangStyleMap s_specman[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_SN_DEFAULT, "Default"},
    {TWE_STYLE_SCRIPT, wxSTC_SN_CODE, "Code"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_SN_COMMENTLINE, "Line comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_SN_COMMENTLINEBANG, "Line comment --"},
    {TWE_STYLE_NUMBER, wxSTC_SN_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_SN_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_SN_STRING, "String"},
    {TWE_STYLE_KEYWORD_2, wxSTC_SN_WORD2, "Keywords 2"},
    {TWE_STYLE_KEYWORD_3, wxSTC_SN_WORD3, "Sequence keywords"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_SN_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_OPERATOR, wxSTC_SN_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_SN_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_SN_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_REGULAR_EXPRESSION, wxSTC_SN_REGEXTAG, "Regular expression tag"},
    {TWE_STYLE_KEYWORD_4, wxSTC_SN_SIGNAL, "HDL signal"},
    {TWE_STYLE_KEYWORD_5, wxSTC_SN_USER, "User defined"},
};

// Lexer numbers 0 to 15 in order. The function style comes before the keyword style, 4 and 5,
// while w_au3 lists keywords first and functions second; map order and list order are independent.
// The 5 in b_au3 is the keyword style from here.
TwEditorLangStyleMap s_au3[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_AU3_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_AU3_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_AU3_COMMENTBLOCK, "Comment block"},
    {TWE_STYLE_NUMBER, wxSTC_AU3_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_2, wxSTC_AU3_FUNCTION, "Function"},
    {TWE_STYLE_KEYWORD_1, wxSTC_AU3_KEYWORD, "Keyword"},
    {TWE_STYLE_KEYWORD_3, wxSTC_AU3_MACRO, "Macro"},
    {TWE_STYLE_STRING, wxSTC_AU3_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_AU3_OPERATOR, "Operator"},
    {TWE_STYLE_PARAMETER, wxSTC_AU3_VARIABLE, "Variable"},
    {TWE_STYLE_KEYWORD_4, wxSTC_AU3_SENT, "Send keys"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_AU3_PREPROCESSOR, "Preprocessor"},
    {TWE_STYLE_KEYWORD_5, wxSTC_AU3_SPECIAL, "Special"},
    {TWE_STYLE_KEYWORD_6, wxSTC_AU3_EXPAND, "Expand"},
    {TWE_STYLE_IDENTIFIER, wxSTC_AU3_COMOBJ, "COM object"},
    {TWE_STYLE_LABEL, wxSTC_AU3_UDF, "User defined function"},
};

// Lexer numbers 0 to 12 in order. Plain, slash and star commands have separate styles in the lexer
// but share the command style here. The word-based entries need keyword lists, which the APDL
// record doesn't supply.
TwEditorLangStyleMap s_apdl[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_APDL_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_APDL_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_APDL_COMMENTBLOCK, "Comment block"},
    {TWE_STYLE_NUMBER, wxSTC_APDL_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_APDL_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_APDL_OPERATOR, "Operator"},
    {TWE_STYLE_KEYWORD_1, wxSTC_APDL_WORD, "Keyword"},
    {TWE_STYLE_PREPROCESSOR, wxSTC_APDL_PROCESSOR, "Processor"},
    {TWE_STYLE_COMMAND, wxSTC_APDL_COMMAND, "Command"},
    {TWE_STYLE_COMMAND, wxSTC_APDL_SLASHCOMMAND, "Slash command"},
    {TWE_STYLE_COMMAND, wxSTC_APDL_STARCOMMAND, "Star command"},
    {TWE_STYLE_PARAMETER, wxSTC_APDL_ARGUMENT, "Argument"},
    {TWE_STYLE_KEYWORD_2, wxSTC_APDL_FUNCTION, "Function"},
};

// Lexer numbers 0 to 13 in order. The operator is style 7, which the BASH record repeats; it
// differs from the 10 of the C and Python lexers, so the number can't be copied between records.
// $var and ${var} share the parameter style.
TwEditorLangStyleMap s_bash[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_SH_DEFAULT, "Default"},
    {TWE_STYLE_ERROR, wxSTC_SH_ERROR, "Error"},
    {TWE_STYLE_COMMENT_LINE, wxSTC_SH_COMMENTLINE, "Line comment"},
    {TWE_STYLE_NUMBER, wxSTC_SH_NUMBER, "Number"},
    {TWE_STYLE_KEYWORD_1, wxSTC_SH_WORD, "Keyword"},
    {TWE_STYLE_STRING, wxSTC_SH_STRING, "Double quoted string"},
    {TWE_STYLE_CHARACTER, wxSTC_SH_CHARACTER, "Single quoted string"},
    {TWE_STYLE_OPERATOR, wxSTC_SH_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_SH_IDENTIFIER, "Identifier"},
    {TWE_STYLE_PARAMETER, wxSTC_SH_SCALAR, "Scalar $var"},
    {TWE_STYLE_PARAMETER, wxSTC_SH_PARAM, "Parameter expansion ${var}"},
    {TWE_STYLE_COMMAND, wxSTC_SH_BACKTICKS, "Back ticks"},
    {TWE_STYLE_DELIMITER, wxSTC_SH_HERE_DELIM, "Here-doc delimiter"},
    {TWE_STYLE_STRING, wxSTC_SH_HERE_Q, "Here-doc text"},
};

// Lexer numbers 0 to 10 in order. Styles 6 to 9 (keyword, attribute, descriptor and type) take
// keyword styles 1 to 4 and are fed by the four lists of w_asn1 in the same order.
TwEditorLangStyleMap s_asn1[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_ASN1_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_ASN1_COMMENT, "Comment"},
    {TWE_STYLE_IDENTIFIER, wxSTC_ASN1_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING, wxSTC_ASN1_STRING, "String"},
    {TWE_STYLE_VALUE, wxSTC_ASN1_OID, "OID definition"},
    {TWE_STYLE_NUMBER, wxSTC_ASN1_SCALAR, "Scalar (number)"},
    {TWE_STYLE_KEYWORD_1, wxSTC_ASN1_KEYWORD, "Keyword"},
    {TWE_STYLE_KEYWORD_2, wxSTC_ASN1_ATTRIBUTE, "Attribute"},
    {TWE_STYLE_KEYWORD_3, wxSTC_ASN1_DESCRIPTOR, "Descriptor"},
    {TWE_STYLE_KEYWORD_4, wxSTC_ASN1_TYPE, "Type"},
    {TWE_STYLE_OPERATOR, wxSTC_ASN1_OPERATOR, "Operator"},
};

// Lexer numbers 0 to 15 in order. The six lists of w_vhdl feed styles 8 to 13, so list k, counted
// from 1, shows up as style 7 + k: types are list 6 and style 13. User-defined words come from a
// seventh set and share keyword style 6 with the types.
TwEditorLangStyleMap s_vhdl[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxSTC_VHDL_DEFAULT, "Default"},
    {TWE_STYLE_COMMENT, wxSTC_VHDL_COMMENT, "Comment"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_VHDL_COMMENTLINEBANG, "Line comment --!"},
    {TWE_STYLE_NUMBER, wxSTC_VHDL_NUMBER, "Number"},
    {TWE_STYLE_STRING, wxSTC_VHDL_STRING, "String"},
    {TWE_STYLE_OPERATOR, wxSTC_VHDL_OPERATOR, "Operator"},
    {TWE_STYLE_IDENTIFIER, wxSTC_VHDL_IDENTIFIER, "Identifier"},
    {TWE_STYLE_STRING_EOL, wxSTC_VHDL_STRINGEOL, "End of line where string is not closed"},
    {TWE_STYLE_KEYWORD_1, wxSTC_VHDL_KEYWORD, "Keyword"},
    {TWE_STYLE_KEYWORD_2, wxSTC_VHDL_STDOPERATOR, "Standard operator"},
    {TWE_STYLE_KEYWORD_3, wxSTC_VHDL_ATTRIBUTE, "Attribute"},
    {TWE_STYLE_KEYWORD_4, wxSTC_VHDL_STDFUNCTION, "Standard function"},
    {TWE_STYLE_KEYWORD_5, wxSTC_VHDL_STDPACKAGE, "Standard package"},
    {TWE_STYLE_KEYWORD_6, wxSTC_VHDL_STDTYPE, "Standard type"},
    {TWE_STYLE_KEYWORD_6, wxSTC_VHDL_USERWORD, "User defined"},
    {TWE_STYLE_COMMENT_OTHER, wxSTC_VHDL_BLOCK_COMMENT, "Block comment"},
};
// ---------------------------------------------------------------- keywords
// One string per list, in the order the lexer numbers its keyword sets.

const char* const kw_python =
    "and assert break class continue def del elif else except exec finally for from global if "
    "import in is lambda None not or pass print raise return try while yield";

// The lexer splits a list at white space, and the compiler joins the string pieces without adding
// any, so each piece but the last must end in a space: without the one after "union" the list
// would hold "unionunsigned" and neither word would match. The list also serves the "C/C++ nocase"
// record, whose lexer lowers a word before looking it up; keep the words in lower case so that
// both records find them.
const char* const kw_cpp =
    "and and_eq asm auto bitand bitor bool break case catch char class compl const const_cast "
    "continue default delete do double dynamic_cast else enum explicit export extern false float "
    "for friend goto if inline int long mutable namespace new not not_eq operator or or_eq "
    "private protected public register reinterpret_cast return short signed sizeof static "
    "static_cast struct switch template this throw true try typedef typeid typename union "
    "unsigned using virtual void volatile wchar_t while xor xor_eq";

// Command names for doc comments, written without the leading @ or backslash. A command in a doc
// comment that isn't listed gets the "comment keyword error" style of s_cpp. The signs at the end
// are one-character commands such as \$ and \&; the doubled backslash among them is a single one
// once the compiler has read the string.
const char* const kw_cppDoc =
    "a addindex addtogroup anchor arg attention author b brief bug c class code date def "
    "defgroup deprecated dontinclude e em endcode endhtmlonly endif endlatexonly endlink "
    "endverbatim enum example exception f$ f[ f] file fn hideinitializer htmlinclude "
    "htmlonly if image include ingroup internal invariant interface latexonly li line link "
    "mainpage name namespace nosubgrouping note overload p page par param post pre ref "
    "relates remarks return retval sa section see showinitializer since skip skipline struct "
    "subsection test throw todo typedef union until var verbatim verbinclude version warning "
    "weakgroup $ @ \\ & ~ < > # { }";

// One list for tags and attributes together, because the HTML lexer has a single set for both; a
// name missing from it is coloured as an unknown tag or unknown attribute. Some names, such as
// "abbr" and "cite", stand in the tag part and again in the attribute part, which does no harm to
// the lookup. The last line adds values of the type attribute, such as "checkbox". The lexer
// lowers a name before the lookup, so entries must be in lower case.
const char* const kw_htmlTags =
    "a abbr acronym address applet area b base basefont bdo big blockquote body br button "
    "caption center cite code col colgroup dd del dfn dir div dl dt em fieldset font form "
    "frame frameset h1 h2 h3 h4 h5 h6 head hr html i iframe img input ins isindex kbd label "
    "legend li link map menu meta noframes noscript object ol optgroup option p param pre q s "
    "samp script select small span strike strong style sub sup table tbody td textarea tfoot "
    "th thead title tr tt u ul var xml xmlns "
    "abbr accept-charset accept accesskey action align alink alt archive axis background "
    "bgcolor border cellpadding cellspacing char charoff charset checked cite class classid "
    "clear codebase codetype color cols colspan compact content coords data datafld "
    "dataformatas datapagesize datasrc datetime declare defer dir disabled enctype event face "
    "for frame frameborder headers height href hreflang hspace http-equiv id ismap label lang "
    "language leftmargin link longdesc marginwidth marginheight maxlength media method "
    "multiple name nohref noresize noshade nowrap object onblur onchange onclick ondblclick "
    "onfocus onkeydown onkeypress onkeyup onload onmousedown onmousemove onmouseover "
    "onmouseout onmouseup onreset onselect onsubmit onunload profile prompt readonly rel rev "
    "rows rowspan rules scheme scope selected shape size span src standby start style summary "
    "tabindex target text title topmargin type usemap valign value valuetype version vlink "
    "vspace width text password checkbox radio submit reset file hidden image public !doctype";

// Used twice: by the JavaScript record, and as the second list of w_html for scripts inside a
// page. A change here affects both. The lookup respects case in both lexers, so each word has to
// be spelled as it is in a script.
const char* const kw_javascript =
    "abstract boolean break byte case catch char class const continue debugger default delete "
    "do double else enum export extends false final finally float for function goto if "
    "implements import in instanceof int interface long native new null package private "
    "protected public return short static super switch synchronized this throw throws "
    "transient true try typeof var void volatile while with";

// Serves the Visual Basic record and, as the third list of w_html, the VBScript inside web pages;
// the VB Script record has its own shorter kw_vbscript. The lexers lower a word before comparing,
// so an entry with a capital letter would never match. "rem" is recognized by the lexer as the
// start of a comment.
const char* const kw_vb =
    "addressof alias and as attribute base begin binary boolean byref byte byval call case "
    "cdbl cint clng compare const csng cstr currency date decimal declare defbool defbyte "
    "defcur defdate defdbl defdec defint deflng defobj defsng defstr defvar dim do double "
    "each else elseif empty end enum eqv erase error event exit explicit false for friend "
    "function get global gosub goto if imp implements in input integer is len let lib like "
    "load lock long loop lset me mid midb mod new next not nothing null object on option "
    "optional or paramarray preserve print private property public raiseevent randomize redim "
    "rem resume return rset seek select set single static step stop string sub then time to "
    "true type typeof unload until variant wend while with withevents xor";

// The PHP part of the HTML lexer lowers a word before it looks it up. That is why names usually
// written in capitals are listed in lower case, such as "__file__" for __FILE__ and "e_all" for
// E_ALL.
const char* const kw_php =
    "and argv as argc break case cfunction class continue declare default do die echo else "
    "elseif empty enddeclare endfor endforeach endif endswitch endwhile e_all e_parse e_error "
    "e_warning eval exit extends false for foreach function global http_cookie_vars "
    "http_get_vars http_post_vars http_post_files http_env_vars http_server_vars if include "
    "include_once list new not null old_function or parent php_os php_self php_version print "
    "require require_once return static switch stdclass this true var xor virtual while "
    "__file__ __line__ __sleep __wakeup";

// Perl is case-sensitive and so is this lookup, so special names such as BEGIN and __DATA__ are
// listed in capitals beside the lower-case words. Single letters like "m", "q", "s" and "y" are in
// the list because they are quote and match operators.
const char* const kw_perl =
    "NULL __FILE__ __LINE__ __PACKAGE__ __DATA__ __END__ AUTOLOAD BEGIN CORE DESTROY END EQ GE "
    "GT INIT LE LT NE CHECK abs accept alarm and atan2 bind binmode bless caller chdir chmod "
    "chomp chop chown chr chroot close closedir cmp connect continue cos crypt dbmclose "
    "dbmopen defined delete die do dump each else elsif endgrent endhostent endnetent "
    "endprotoent endpwent endservent eof eq eval exec exists exit exp fcntl fileno flock for "
    "foreach fork format formline ge getc getgrent getgrgid getgrnam gethostbyaddr "
    "gethostbyname gethostent getlogin getnetbyaddr getnetbyname getnetent getpeername "
    "getpgrp getppid getpriority getprotobyname getprotobynumber getprotoent getpwent "
    "getpwnam getpwuid getservbyname getservbyport getservent getsockname getsockopt glob "
    "gmtime goto grep gt hex if index int ioctl join keys kill last lc lcfirst le length link "
    "listen local localtime lock log lstat lt m map mkdir msgctl msgget msgrcv msgsnd my ne "
    "next no not oct open opendir or ord our pack package pipe pop pos print printf "
    "prototype push q qq qr quotemeta qu qw qx rand read readdir readline readlink readpipe "
    "recv redo ref rename require reset return reverse rewinddir rindex rmdir s scalar seek "
    "seekdir select semctl semget semop send setgrent sethostent setnetent setpgrp "
    "setpriority setprotoent setpwent setservent setsockopt shift shmctl shmget shmread "
    "shmwrite shutdown sin sleep socket socketpair sort splice split sprintf sqrt srand stat "
    "study sub substr symlink syscall sysopen sysread sysseek system syswrite tell telldir tie "
    "tied time times tr truncate uc ucfirst umask undef unless unlink unpack unshift untie "
    "until use utime values vec wait waitpid wantarray warn while write x xor y";

// Lower case throughout, since the SQL lexer lowers each word before comparing it. The list serves
// the SQL record; PL-SQL uses the same lexer and the same style map but brings its own kw_plsql.
const char* const kw_sql =
    "absolute action add admin after aggregate alias all allocate alter and any are array as "
    "asc assertion at authorization before begin binary bit blob boolean both breadth by "
    "call cascade cascaded case cast catalog char character check class clob close collate "
    "collation column commit completion connect connection constraint constraints "
    "constructor continue corresponding create cross cube current current_date current_path "
    "current_role current_time current_timestamp current_user cursor cycle data date day "
    "deallocate dec decimal declare default deferrable deferred delete depth deref desc "
    "describe descriptor destroy destructor deterministic dictionary diagnostics disconnect "
    "distinct domain double drop dynamic each else end end-exec equals escape every except "
    "exception exec execute external false fetch first float for foreign found from free full "
    "function general get global go goto grant group grouping having host hour identity if "
    "ignore immediate in indicator initialize initially inner inout input insert int integer "
    "intersect interval into is isolation iterate join key language large last lateral "
    "leading left less level like limit local localtime localtimestamp locator map match "
    "minute modifies modify module month names national natural nchar nclob new next no none "
    "not null numeric object of off old on only open operation option or order ordinality out "
    "outer output pad parameter parameters partial path postfix precision prefix preorder "
    "prepare preserve primary prior privileges procedure public read reads real recursive "
    "ref references referencing relative restrict result return returns revoke right role "
    "rollback rollup routine row rows savepoint schema scroll scope search second section "
    "select sequence session session_user set sets size smallint some space specific "
    "specifictype sql sqlexception sqlstate sqlwarning start state statement static structure "
    "system_user table temporary terminate than then time timestamp timezone_hour "
    "timezone_minute to trailing transaction translation treat trigger true under union "
    "unique unknown unnest update usage user using value values varchar variable varying "
    "view when whenever where with without work write year zone";

// The lexer lowers a command before it looks here, so "ECHO" and "echo" both match the one entry.
// Besides commands the list has words that appear inside them, such as "exist", "errorlevel" and
// "not", and device names such as "nul" and "con".
const char* const kw_batch =
    "rem set if exist errorlevel for in do break call chcp cd chdir choice cls country ctty "
    "date del erase dir echo exit goto loadfix loadhigh mkdir md move path pause prompt rename "
    "ren rmdir rd shift time type ver verify vol com con lpt nul not defined else endlocal "
    "setlocal pushd popd start title color assoc ftype copy xcopy";

// Command and environment words without the backslash that introduces them in a LaTeX source.
// "begin" and "end" are listed as plain commands; the environment names that follow them in braces
// aren't.
const char* const kw_latex =
    "documentclass usepackage begin end section subsection subsubsection paragraph "
    "subparagraph chapter part title author date maketitle tableofcontents label ref pageref "
    "cite bibliography bibliographystyle include input newcommand renewcommand newenvironment "
    "item emph textbf textit texttt caption footnote hline";

// Reserved words of the language, the first of four lists in w_lua, shown in keyword style 1.
// "nil", "true" and "false" are reserved words in Lua, so they belong here and not among the basic
// functions.
const char* const kw_lua =
    "and break do else elseif end false for function goto if in local nil not or repeat "
    "return then true until while";
// Global functions that need no library prefix, plus the globals _G and _VERSION. They go to the
// lexer's second set and are shown as "Basic functions" of s_lua. The lookup respects case.
const char* const kw_luaBasic =
    "_G _VERSION assert collectgarbage dofile error getmetatable ipairs load loadfile next "
    "pairs pcall print rawequal rawget rawlen rawset require select setmetatable tonumber "
    "tostring type xpcall";
// Names are listed with their library prefix because "find" or "insert" alone may be any
// identifier: string.find is matched and a variable called find isn't. The list also has constants
// such as math.pi and math.huge.
const char* const kw_luaLibs =
    "string.byte string.char string.dump string.find string.format string.gmatch string.gsub "
    "string.len string.lower string.match string.rep string.reverse string.sub string.upper "
    "table.concat table.insert table.pack table.remove table.sort table.unpack math.abs "
    "math.ceil math.cos math.exp math.floor math.huge math.log math.max math.min math.pi "
    "math.random math.randomseed math.sin math.sqrt math.tan";
// Coroutine, input/output and operating system functions, again with their prefix. It is the
// fourth list of w_lua and so comes out as wxSTC_LUA_WORD4; moving a name between this list and
// kw_luaLibs changes just its colour.
const char* const kw_luaIo =
    "coroutine.create coroutine.resume coroutine.running coroutine.status coroutine.wrap "
    "coroutine.yield io.close io.flush io.input io.lines io.open io.output io.read io.write "
    "io.stderr io.stdin io.stdout os.clock os.date os.difftime os.execute os.exit os.getenv "
    "os.remove os.rename os.time os.tmpname";

// Apache directive names in lower case: the lexer lowers a word before the lookup, so
// "DocumentRoot" in a file matches "documentroot" here. Section names such as "directory" and
// "virtualhost" are in the same list.
const char* const kw_confDirectives =
    "accessfilename adddefaultcharset addhandler addlanguage addtype alias allowoverride "
    "authname authtype authuserfile browsermatch customlog defaulttype deny directory "
    "directoryindex documentroot errordocument errorlog group hostnamelookups include "
    "keepalive keepalivetimeout listen loadmodule location logformat loglevel maxclients "
    "namevirtualhost options order pidfile port redirect rewritecond rewriteengine "
    "rewriterule require satisfy scriptalias serveradmin servername serverroot "
    "setenvif timeout user virtualhost";
// Argument values for the directives above. They go to the second set of the lexer and get the
// parameter style; "deny" and "group"-like words can be directives as well as values, and the
// first set is tried first.
const char* const kw_confParams = "on off all none allow deny from any valid-user";

// Two alphabetic runs in one list: the reserved words from "and" to "xor", then from "absolute"
// the directives and visibility words. A new word goes into the run it belongs to. The lexer
// compares in lower case. "begin" and "end" are also the block words of b_pascal, whose style is
// the keyword style, so they have to stay listed for the two to agree.
const char* const kw_pascal =
    "and array as asm begin case class const constructor destructor dispinterface div do "
    "downto else end except exports file finalization finally for function goto if "
    "implementation in inherited initialization inline interface is label library mod nil "
    "not object of or out packed procedure program property raise record repeat "
    "resourcestring set shl shr string then threadvar to try type unit until uses var while "
    "with xor absolute abstract assembler automated cdecl default dynamic export external far "
    "forward index message name near nodefault override pascal private protected public "
    "published read register reintroduce resident safecall stdcall stored virtual write";

// Lower case is needed, as the lexer lowers each word before the lookup. "av" and "self" are names
// of predefined objects and not statements, but are coloured the same way.
const char* const kw_avenue = "nil true false else for if while then elseif end av self in exit";

// Reserved words, with the word operators such as "mod" and "xor" in a group at the end. The lexer
// compares in lower case. b_ada expects "then", "is" and "end" in the keyword style, so removing
// one of them here would leave its block entry without a matching style.
const char* const kw_ada =
    "abort abstract accept access aliased all array at begin body case constant declare delay "
    "delta digits do else elsif end entry exception exit for function generic goto if in "
    "interface is limited loop new null of others out overriding package pragma private "
    "procedure protected raise range record renames requeue return reverse select separate "
    "some subtype synchronized tagged task terminate then type until use when while with "
    "abs and mod not or rem xor";

// Operators written as signs are ordinary function names in Lisp, so "+" and "<=" are in the list
// next to "car" and "cdr". "list*" and "let*" are names of their own and not patterns; the star
// has no special meaning in a word list.
const char* const kw_lisp =
    "not defun + - * / = < > <= >= princ eval apply funcall quote identity function "
    "complement backquote lambda set setq setf defun defmacro gensym make symbol intern name "
    "value plist get getf putprop remprop hash array aref car cdr caar cadr cdar cddr first "
    "second third rest last append cons list list* nth nthcdr length reverse member assoc "
    "let let* progn prog1 prog2 if when unless cond case and or do dolist dotimes loop return "
    "catch throw block unwind-protect error";

// Ruby respects case, so BEGIN and END, which mark program start and exit blocks, are listed
// besides "begin" and "end". "defined?" includes its question mark, which is part of the
// operator's name.
const char* const kw_ruby =
    "__FILE__ and def end in or self unless __LINE__ begin defined? ensure module redo super "
    "until BEGIN break do false next rescue then when END case else for nil retry true while "
    "alias class elsif if not return undef yield";

// Shared by the Eiffel and EiffelKW records through w_eiffel. The lexer lowers a word before
// comparing, so the list stays in lower case. All the opening words of b_eiffel and its "end" have
// to be present here, because b_eiffel expects them in the keyword style: "inspect", for example,
// stands in both.
const char* const kw_eiffel =
    "alias all and any as bit boolean check class character clone create creation current "
    "debug deferred div do double else elseif end ensure equal expanded export external false "
    "feature forget from frozen general if implies indexing infix inherit inspect integer "
    "invariant is language like local loop mod name nochange none not obsolete old once or "
    "platform pointer prefix precursor real redefine rename require rescue result retry "
    "select separate string strip then true undefine unique until variant void when xor";

// Built-in commands of the language, in their exact spelling; "loadTk" keeps its capital because
// Tcl command names are case-sensitive. Words such as "else", "elseif" and "then"-like separators
// are arguments to "if" in Tcl, but those listed are coloured as keywords all the same.
const char* const kw_tcl =
    "after append array auto_execok auto_import auto_load auto_load_index auto_qualify "
    "beep binary break case catch cd clock close concat continue dde default echo else "
    "elseif encoding eof error eval exec exit expr fblocked fconfigure fcopy file fileevent "
    "flush for foreach format gets glob global history http if incr info interp join lappend "
    "lindex linsert list llength load loadTk lrange lreplace lsearch lset lsort namespace "
    "open package pid proc puts pwd read regexp regsub rename resource return scan seek set "
    "socket source split string subst switch tell time trace unknown unset update uplevel "
    "upvar variable vwait while";

// First list of w_nncrontab, shown in the section style. It mixes crontab section names in mixed
// case, such as "WeekDays" and "Rule", with upper-case words of the Forth language that the
// scheduler is built on, such as "ENDOF". Spelling and case must match the source.
const char* const kw_nncronSections = "AGAIN ALLOT AND Action BEGIN CASE COMPARE CONSTANT "
                                      "CREATE DO Days ELSE ENDCASE ENDOF EVAL-SUBST EXIT "
                                      "FALSE FILE FIND FOLDER FORGET Hours IF LEAVE LOOP Minutes "
                                      "Months OF OR REPEAT Rule SWAP Task THEN TRUE UNTIL "
                                      "VARIABLE WHILE WeekDays Years";
// Second list of w_nncrontab. Script tags are listed with their angle brackets and names such as
// "Min@" with their at sign, since those signs are part of the word that is looked up. "DATE-"
// ends in a hyphen for the same reason.
const char* const kw_nncronKeywords =
    "</JScript> </SCRIPT> </VBScript> <JScript> <VBScript> ACCESS-DATE BEEP CALL_DIAL "
    "CALL_HANGUP CHAR CLIPBOARD CONSOLE CREATION-DATE CUR-DATE DATE- DATE-INTERVAL DELAY "
    "DIAL DIR-CREATE DIR-DELETE DIR-EMPTY DIR-SIZE Day@ Domain ERR-MSG EXIST FILE-ACCESS-DATE "
    "FILE-APPEND FILE-COPY FILE-CREATE FILE-CROP FILE-DATE FILE-DELETE FILE-EMPTY FILE-EXIST "
    "FILE-MOVE FILE-RENAME FILE-SIZE FILE-WRITE HANGUP HOST-EXIST HWND-CUR Hour@ KILL "
    "LAUNCH-TIME LOGOFF MSG Min@ Mon@ MonitorResponseTime NOW PAUSE PC-NAME PING PLAY-SOUND "
    "POWEROFF PROC-EXIST PROC-TIME QUERY QUIT REBOOT RUN SHUTDOWN SLEEP START-APP START-TIME "
    "TASK-ACTIVE TIME-TO-STR TITLE-RUN User WAIT WDay@ WIN-ACTIVATE WIN-ACTIVE WIN-CLOSE "
    "WIN-EXIST WIN-HIDE WIN-KILL WIN-MAXIMIZE WIN-MINIMIZE WIN-MOVE WIN-RESTORE WIN-SHOW "
    "WIN-TOPMOST WIN-TOPMOST-OFF Year@";
// Third list of w_nncrontab: options that change how a task runs, such as its window state,
// priority or trigger. They get keyword style 3, apart from the actions of the second list.
const char* const kw_nncronModifiers =
    "ShowMaximized ShowMinimized ShowNoActivate ShowNormal StartIn StartPos StartSize "
    "SWHide NoDel NoLog SingleInstance Active Inactive AsLoggedUser AsUser LoadProfile "
    "NormalPriority HighPriority IdlePriority RealtimePriority RunOnce WatchDir "
    "WatchFile WatchLogon WatchProc WatchTime WatchWinCreate";

// Lower case throughout. The comment blocks between @off and @on and the # comments are found by
// the lexer itself and need no entry here.
const char* const kw_bullant =
    "abstract all ancestor and application assert attributes author begin callback class "
    "concrete config constants construct continue depends description downcast driver "
    "elif else ensures error exception exposure extension false fatal final function "
    "generics glyph help hidden host immutable in inherits is kernel label leave library "
    "locals mutable none not null obsolete ok old on or owner package pragma private "
    "protected public quit raise read_only register remote requires return returns sentinel "
    "static self signature task then true upcast variant when with";

// Used by the VB Script record alone; scripts inside a web page are coloured with kw_vb. The list
// is shorter than kw_vb, as VBScript has no typed declarations: "integer" and "string", for
// example, aren't in it. Words are compared in lower case.
const char* const kw_vbscript =
    "and as byref byval call case class const dim do each else elseif empty end eqv erase "
    "error exit explicit false for function get goto if imp in is let loop mod new next not "
    "nothing null on option or preserve private property public randomize redim rem resume "
    "select set step stop sub then to true until wend while with xor";

// Shared by Matlab and Octave through w_matlab, so a word added for one of them is also coloured
// in the other. Function names are left out and appear as identifiers.
const char* const kw_matlab =
    "break case catch classdef continue else elseif end for function global if otherwise "
    "parfor persistent return spmd switch try while";

// Holds statement words as well as type names such as "dyn", "dict" and "natural", all in one set
// and therefore in one colour. The words have to be spelled as in a Scriptol source.
const char* const kw_scriptol =
    "act action alias always and array as bool boolean break by byte class case catch const "
    "constant continue dyn def define dict do double echo else elsif end enum error false "
    "file for float forever function globonly if in import include int integer is let "
    "load long loop mod module nan natural nil not number null or private protected "
    "public real return scan script sol step super static text then this to true try until "
    "use var void while xor yes";

// First list of w_asm, shown as CPU instructions. Alternative spellings of one instruction are
// separate entries, for example "je" and "jz", since the lexer compares whole words. It lowers a
// word first, so "MOV" matches "mov".
const char* const kw_asmCpu =
    "aaa aad aam aas adc add and call cbw clc cld cli cmc cmp cmps cmpsb cmpsw cwd daa das dec "
    "div esc hlt idiv imul in inc int into iret ja jae jb jbe jc jcxz je jg jge jl jle jmp jna "
    "jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo js jz lahf lds lea "
    "les lods lodsb lodsw loop loope loopew loopne loopnew loopnz loopnzw loopw loopz loopzw "
    "mov movs movsb movsw mul neg nop not or out pop popf push pushf rcl rcr ret retf retn rol "
    "ror sahf sal sar sbb scas scasb scasw shl shr stc std sti stos stosb stosw sub test wait "
    "xchg xlat xlatb xor";
// Second list of w_asm, shown as FPU instructions. Forms with and without a wait, such as "finit"
// and "fninit", are separate names and each needs an entry.
const char* const kw_asmFpu =
    "f2xm1 fabs fadd faddp fbld fbstp fchs fclex fcom fcomp fcompp fdecstp fdisi fdiv fdivp "
    "fdivr fdivrp feni ffree fiadd ficom ficomp fidiv fidivr fild fimul fincstp finit fist "
    "fistp fisub fisubr fld fld1 fldcw fldenv fldl2e fldl2t fldlg2 fldln2 fldpi fldz fmul "
    "fmulp fnclex fndisi fneni fninit fnop fnsave fnstcw fnstenv fnstsw fpatan fprem fptan "
    "frndint frstor fsave fscale fsqrt fst fstcw fstenv fstp fstsw fsub fsubp fsubr fsubrp "
    "ftst fwait fxam fxch fxtract fyl2x fyl2xp1";
// Third list of w_asm: general, segment, control, debug and test registers by name. A register
// that is missing is coloured as a plain identifier.
const char* const kw_asmRegisters =
    "ah al ax bh bl bp bx ch cl cr0 cr2 cr3 cs cx dh di dl dr0 dr1 dr2 dr3 dr6 dr7 ds dx eax "
    "ebp ebx ecx edi edx es esi esp fs gs si sp ss st tr3 tr4 tr5 tr6 tr7";
// Fourth list of w_asm. The dot in ".code" and the question mark in ".data?" are part of the
// words, as the lexer counts both signs as word characters; "code" without its dot wouldn't match
// a line that says .code.
const char* const kw_asmDirectives =
    ".186 .286 .386 .486 .586 .8086 .code .const .data .data? .model .stack align assume db "
    "dd df dq dt dw else end endif endm endp ends equ even extern extrn if ifdef ifndef "
    "include includelib label local macro name offset org proc public record segment "
    "struc struct title typedef union";
// Size and distance words that follow a directive or operator, as in "byte ptr". They form the
// fifth list of w_asm and get keyword style 4, apart from the directives themselves.
const char* const kw_asmOperands = "byte dword far fword near ptr qword short tbyte word";

// Joined forms such as "endif" and "enddo" are listed besides "end", because the lexer compares
// whole words; "end if" is matched as two words. I/O specifiers such as "iostat" and "recl" are in
// the same list as the statements. The lexer lowers words first.
const char* const kw_fortran =
    "access action advance allocatable allocate apostrophe assign assignment associate "
    "asynchronous backspace bind blank blockdata call case character class close common "
    "complex contains continue cycle data deallocate decimal delim default dimension direct "
    "do dowhile double doubleprecision else elseif elsewhere encoding end endassociate "
    "endblockdata enddo endfile endforall endfunction endif endinterface endmodule "
    "endprogram endselect endsubroutine endtype endwhere entry eor equivalence err errmsg "
    "exist exit external file flush fmt forall form format formatted function go goto id "
    "if implicit in include inout integer inquire intent interface intrinsic iomsg iolength "
    "iostat kind len logical module named namelist nextrec nml none nullify number only open "
    "opened operator optional out pad parameter pass pause pending pointer pos position "
    "precision print private procedure program protected public quote read readwrite real "
    "rec recl recursive result return rewind save select selectcase sequence sequential "
    "sign size stat status stop stream subroutine target then to type unformatted unit use "
    "value volatile wait where while write";
// Intrinsic functions, the second set. "kind", "len", "logical", "real", "sign" and "size" stand
// in kw_fortran as well; the first set is tried first, so these six are shown as keywords and not
// as intrinsics. Names such as "dabs" and "iabs" are the typed variants of one function and need
// an entry each.
const char* const kw_fortranIntrinsics =
    "abs achar acos acosd adjustl adjustr aimag aimax0 aimin0 aint ajmax0 ajmin0 akmax0 "
    "akmin0 all allocated alog alog10 amax0 amax1 amin0 amin1 amod anint any asin asind "
    "associated atan atan2 atan2d atand bitest bitl bitlr bitrl bjtest bit_size bktest break "
    "btest cabs ccos cdabs cdcos cdexp cdlog cdsin cdsqrt ceiling cexp char clog cmplx "
    "conjg cos cosd cosh count cpu_time cshift csin csqrt dabs dacos dacosd dasin dasind "
    "datan datan2 datan2d datand date date_and_time dble dcmplx dconjg dcos dcosd dcosh "
    "dcotan ddim dexp dfloat dflotk dfloti dflotj digits dim dimag dint dlog dlog10 dmax1 "
    "dmin1 dmod dnint dot_product dprod dreal dsign dsin dsind dsinh dsqrt dtan dtand dtanh "
    "eoshift epsilon errsns exp exponent float floor fraction huge iabs iachar iand ibclr "
    "ibits ibset ichar idate idim idint idnint ieor ifix iiabs iiand iibclr iibits iibset "
    "iidim iidint iidnnt iieor iifix iint iior iiqint iiqnnt iishft iishftc iisign ilen imax0 "
    "imax1 imin0 imin1 imod index inint inot int int1 int2 int4 int8 ior ishft ishftc isign "
    "kind lbound len len_trim lge lgt lle llt log log10 logical matmul max max0 max1 "
    "maxexponent maxloc maxval merge min min0 min1 minexponent minloc minval mod modulo "
    "mvbits nearest nint not pack precision present product radix random_number "
    "random_seed range real repeat reshape rrspacing scale scan selected_int_kind "
    "selected_real_kind set_exponent shape sign sin sind sinh size sizeof sngl sngq spacing "
    "spread sqrt sum system_clock tan tand tanh tiny transfer transpose trim ubound unpack "
    "verify";

// The first property set of the CSS lexer, shown in the identifier style. The hyphen counts as
// part of a word, so "margin" and "margin-top" are separate entries. A property found in none of
// the lexer's lists is coloured as an unknown property, which s_css shows as an error.
const char* const kw_css1 =
    "color background-color background-image background-repeat background-attachment "
    "background-position background font-family font-style font-variant font-weight "
    "font-size font word-spacing letter-spacing text-decoration vertical-align "
    "text-transform text-align text-indent line-height margin-top margin-right margin-bottom "
    "margin-left margin padding-top padding-right padding-bottom padding-left padding "
    "border-top-width border-right-width border-bottom-width border-left-width border-width "
    "border-top border-right border-bottom border-left border border-color border-style "
    "width height float clear display white-space list-style-type list-style-image "
    "list-style-position list-style";
// Pseudo classes and pseudo elements, without the leading colon, which the lexer strips before the
// lookup. They make up the second set, so this list has to follow kw_css1 in w_css. A name not
// found there gets the unknown pseudo class style.
const char* const kw_cssPseudo =
    "first-letter first-line link active visited first-child focus hover lang before after "
    "left right first";

// Directive names without the #, which the lexer skips before comparing. A # word that isn't in
// this list gets the bad directive style. The openers, "else" and "end" of p_povray are in the
// list too, so a word added there for folding or indenting should be added here.
const char* const kw_povDirectives =
    "declare local include undef fopen fclose read write default version case range break "
    "debug error warning if ifdef ifndef switch while macro else end";
// Second list of w_povray, shown in keyword style 2. It covers shapes, the CSG operations that
// combine them, and the blocks for texture, light and atmosphere. Both spellings of a name are
// listed where POV-Ray takes both, such as "color_map" and "colour_map".
const char* const kw_povObjects =
    "camera light_source light_group object blob sphere cylinder box cone head tail "
    "tetrahedron cube octahedron dodecahedron icosahedron height_field julia_fractal lathe "
    "prism sphere_sweep superellipsoid sor text torus bicubic_patch disc mesh mesh2 "
    "polygon triangle smooth_triangle plane poly cubic quartic quadric isosurface "
    "parametric union intersection difference merge function array spline vertex_vectors "
    "normal_vectors uv_vectors face_indices normal_indices uv_indices texture texture_list "
    "interior_texture texture_map material_map image_map color_map colour_map pigment_map "
    "normal_map slope_map bump_map density_map pigment normal material interior finish "
    "reflection irid slope pigment_pattern image_pattern warp media scattering density "
    "background fog sky_sphere rainbow global_settings radiosity photons pattern transform "
    "looks_like projected_through contained_by clipped_by bounded_by";
// Third list of w_povray: words that qualify an object or block, such as camera types, spline
// types, image formats and pattern names. "read" and "write" occur in kw_povDirectives as well,
// where they follow a #; here they are the plain words of a file operation.
const char* const kw_povTypes =
    "linear_spline quadratic_spline cubic_spline natural_spline bezier_spline b_spline "
    "read write append inverse open perspective orthographic fisheye ultra_wide_angle "
    "omnimax panoramic spherical spotlight jitter circular orient media_attenuation "
    "media_interaction shadowless parallel refraction collect pass_through global_lights "
    "hierarchy sturm smooth gif tga iff pot png pgm ppm jpeg tiff sys ttf quaternion "
    "hypercomplex linear_sweep conic_sweep type all_intersections split_union cutaway_textures "
    "no_shadow no_image no_reflection double_illuminate hollow uv_mapping all use_index "
    "use_color use_colour no_bump_scale conserve_energy fresnel average agate boxed bozo "
    "bumps cells crackle cylindrical density_file dents facets granite leopard marble onion "
    "planar quilted radial ripples spotted waves wood wrinkles solid";
// Fourth list of w_povray: names with a value supplied by the program. The single letters are the
// coordinate names, so a variable called "x" is coloured like a predefined one. The lookup
// respects case, and an upper-case "X" stays an identifier.
const char* const kw_povIdentifiers =
    "clock clock_delta clock_on final_clock final_frame frame_number image_height "
    "image_width initial_clock initial_frame pi version t u v x y z";
// Fifth list of w_povray. Number functions come first, then those for strings and vectors, most of
// which begin with "str" or "v". All of them get keyword style 5.
const char* const kw_povFunctions =
    "abs acos acosh asc asin asinh atan atanh atan2 ceil cos cosh defined degrees dimensions "
    "dimension_size div exp file_exists floor int inside ln log max min mod pow radians rand "
    "seed select sin sinh sqrt strcmp strlen tan tanh val vdot vlength vstr vturbulence "
    "chr concat str strlwr strupr substr vcross vaxis_rotate vnormalize vrotate";

// Names of the symbols defined by Lout and its standard packages, with the @ that begins them as
// part of the word. Case matters: "@LI" and "@List" are two entries.
const char* const kw_loutIdentifiers =
    "@Begin @End @Include @SysInclude @Database @SysDatabase @Section @SubSection @Chapter "
    "@Title @Author @PP @LP @Display @Heading @I @B @BI @R @F @S @Font @Break @Space "
    "@Document @Text @Report @Book @List @LI @EndList @Table @Row @Cell @Figure @Caption";
// The delimiters &{ and &} as whole words; this second list of w_lout gets the style for braces
// and special symbols.
const char* const kw_loutDelimiters = "&{ &}";
// Words used when defining symbols, such as "def", "named" and "precedence". They have no @, which
// sets them apart from kw_loutIdentifiers, and go to the third set of the lexer.
const char* const kw_loutKeywords =
    "def macro named import export extend include sysinclude database sysdatabase above "
    "below left right body precedence associativity filter into";

// First list of w_escript: statements, the module names such as "uo" and "npc", and some module
// functions. The lexer lowers a word before looking it up. Each block has its own closing word, as
// in "endif" and "endwhile", and each is listed.
const char* const kw_escript =
    "basic basicio boats cfgfile file http npc os uo util accessible addmenuitem "
    "appendconfigfileelem applyconstraint applydamage applyrawdamage assignrecttoweatherregion "
    "append baseskilltorawskill boatfromitem break case const continue default do else elseif "
    "endif endfor endforeach endfunction endprogram endwhile endcase enum exported for foreach "
    "function global goto if include local program return set_critical start_script "
    "unload_scripts use var while";
// Conversion and string functions built into the language, the second list of w_escript. They
// appear in the "Intrinsics" style of s_escript.
const char* const kw_escriptIntrinsics =
    "abs cint cstr cdbl ctype len lower upper pack unpack typeof sizeof";
// Third list of w_escript: word operators and the names of the container types. The lexer puts
// them in its third set, shown in keyword style 3.
const char* const kw_escriptExtra = "and not or in array dictionary struct error";

// The first of the lexer's sets by language level: operators that are there from level 1. The
// signs = and == are operator names in PostScript and so are entries. Names are case-sensitive,
// which is why "FontDirectory" keeps its capitals.
const char* const kw_ps1 =
    "$error = == FontDirectory StandardEncoding UserObjects abs add aload anchorsearch and "
    "arc arcn arcto array ashow astore awidthshow begin bind bitshift bytesavailable cachestatus "
    "ceiling charpath clear cleardictstack cleartomark clip clippath closefile closepath concat "
    "concatmatrix copy copypage cos count countdictstack countexecstack counttomark "
    "currentdash currentdict currentfile currentflat currentfont currentgray currenthsbcolor "
    "currentlinecap currentlinejoin currentlinewidth currentmatrix currentmiterlimit "
    "currentpoint currentrgbcolor currentscreen currenttransfer curveto cvi cvlit cvn cvr "
    "cvrs cvs cvx def defaultmatrix definefont dict dictstack div dtransform dup echo end "
    "eoclip eofill eq erasepage errordict exch exec execstack executeonly exit exp false file "
    "fill findfont flattenpath floor flush flushfile for forall ge get getinterval grestore "
    "grestoreall gsave gt identmatrix idiv idtransform if ifelse image imagemask index "
    "initclip initgraphics initmatrix invertmatrix itransform known kshow le length lineto ln "
    "load log loop lt makefont mark matrix maxlength mod moveto mul ne neg newpath noaccess "
    "not null or pathbbox pathforall pop print prompt pstack put putinterval quit rand rcheck "
    "rcurveto read readhexstring readline readonly readstring repeat resetfile restore "
    "reversepath rlineto rmoveto roll rotate round rrand run save scale scalefont search "
    "setcachedevice setcachelimit setcharwidth setdash setflat setfont setgray sethsbcolor "
    "setlinecap setlinejoin setlinewidth setmatrix setmiterlimit setrgbcolor setscreen "
    "settransfer show showpage sin sqrt srand stack start status statusdict stop stopped store "
    "string stringwidth stroke strokepath sub systemdict token transform translate true "
    "truncate type userdict usertime version vmstatus wcheck where widthshow write "
    "writehexstring writestring xcheck xor";
// Operators added by level 2. The lexer's level property decides whether this set and kw_ps3 take
// part in the lookup, so a word placed in the wrong list would be coloured at the wrong level. A
// match looks the same as one from kw_ps1.
const char* const kw_ps2 =
    "GlobalFontDirectory ISOLatin1Encoding SharedFontDirectory UserObject arct colorimage "
    "cshow currentblackgeneration currentcacheparams currentcmykcolor currentcolor "
    "currentcolorrendering currentcolorscreen currentcolorspace currentcolortransfer "
    "currentdevparams currentglobal currentgstate currenthalftone currentobjectformat "
    "currentoverprint currentpacking currentpagedevice currentshared currentstrokeadjust "
    "currentsystemparams currentundercolorremoval currentuserparams defineresource "
    "defineuserobject deletefile execform execuserobject filenameforall fileposition filter "
    "findencoding findresource gcheck globaldict glyphshow gstate ineofill infill instroke "
    "inueofill inufill inustroke languagelevel makepattern packedarray printobject product "
    "realtime rectclip rectfill rectstroke renamefile resourceforall resourcestatus "
    "revision rootfont scheck selectfont serialnumber setbbox setblackgeneration "
    "setcacheparams setcmykcolor setcolor setcolorrendering setcolorscreen setcolorspace "
    "setcolortransfer setdevparams setfileposition setglobal setgstate sethalftone "
    "setobjectformat setoverprint setpacking setpagedevice setpattern setstrokeadjust "
    "setsystemparams setucacheparams setundercolorremoval setuserparams setvmthreshold "
    "shareddict startjob uappend ucache ucachestatus ueofill ufill undef undefineresource "
    "undefineuserobject upath ustroke ustrokepath vmreclaim writeobject xshow xyshow yshow";
// Operators added by level 3, the third set. The order of the three level lists in w_postscript
// must stay, because the lexer ties the level to the position of the set.
const char* const kw_ps3 =
    "cliprestore clipsave composefont currentsmoothness findcolorrendering setsmoothness "
    "shfill";
// Operators of a particular interpreter, whose names start with a dot; the dot is part of the
// name. They belong to the fourth set, which the lexer checks without regard to the language
// level.
const char* const kw_psRip =
    ".begintransparencygroup .begintransparencymask .bytestring .charboxpath "
    ".currentaccuratecurves "
    ".currentblendmode .currentcurvejoin .currentdashadapt .currentdotlength .currentfilladjust2 "
    ".currentlimitclamp .currentopacityalpha .currentoverprintmode .currentrasterop "
    ".currentshapealpha .currentsourcetransparent .currenttextknockout .currenttexturetransparent "
    ".endtransparencygroup .endtransparencymask .setblendmode .setopacityalpha .setshapealpha";

// Instructions and installer attributes in their usual mixed case. Closing words such as
// "SectionEnd" and "FunctionEnd" are entries of their own. The list is the first of w_nsis and
// gives the function style.
const char* const kw_nsisFunctions =
    "Abort AddBrandingImage AddSize AllowRootDirInstall AutoCloseWindow BGGradient "
    "BrandingText BringToFront Call CallInstDLL Caption ClearErrors CompletedText "
    "ComponentText CopyFiles CRCCheck CreateDirectory CreateFont CreateShortCut Delete "
    "DeleteINISec DeleteINIStr DeleteRegKey DeleteRegValue DetailPrint DetailsButtonText "
    "DirShow DirText DisabledBitmap EnabledBitmap EnableWindow EnumRegKey EnumRegValue Exch "
    "Exec ExecShell ExecWait ExpandEnvStrings File FileClose FileErrorText FileOpen FileRead "
    "FileReadByte FileSeek FileWrite FileWriteByte FindClose FindFirst FindNext FindWindow "
    "FlushINI Function FunctionEnd GetCurrentAddress GetDlgItem GetDLLVersion "
    "GetDLLVersionLocal GetFileTime GetFileTimeLocal GetFullPathName GetFunctionAddress "
    "GetLabelAddress GetTempFileName Goto HideWindow Icon IfErrors IfFileExists "
    "IfRebootFlag InstallButtonText InstallColors InstallDir InstallDirRegKey "
    "InstProgressFlags InstType IntCmp IntCmpU IntFmt IntOp IsWindow LangString LicenseData "
    "LicenseText LoadLanguageFile MessageBox MiscButtonText Name OutFile Page PageEx "
    "PageExEnd Pop Push Quit ReadEnvStr ReadINIStr ReadRegDWORD ReadRegStr Reboot RegDLL "
    "Rename ReserveFile Return RMDir SearchPath Section SectionEnd SectionGetFlags "
    "SectionGetText SectionIn SectionSetFlags SectionSetText SendMessage SetAutoClose "
    "SetBrandingImage SetCompress SetCompressor SetDatablockOptimize SetDateSave "
    "SetDetailsPrint SetDetailsView SetErrors SetFileAttributes SetOutPath SetOverwrite "
    "SetRebootFlag SetShellVarContext ShowInstDetails ShowUninstDetails SilentInstall "
    "SilentUnInstall Sleep SpaceTexts StrCmp StrCpy StrLen SubCaption SubSection "
    "SubSectionEnd UninstallButtonText UninstallCaption UninstallIcon UninstallSubCaption "
    "UninstallText UninstPage UnRegDLL Var WindowIcon WriteINIStr WriteRegBin WriteRegDWORD "
    "WriteRegExpandStr WriteRegStr WriteUninstaller XPStyle";
// Variables with their dollar sign, which is part of the word that the lexer compares. The doubled
// backslashes in the last line are C++ escapes: the lexer is given $\r, $\n and $\t, the NSIS
// escapes for control characters, and "$$" for a literal dollar sign.
const char* const kw_nsisVariables =
    "$0 $1 $2 $3 $4 $5 $6 $7 $8 $9 $R0 $R1 $R2 $R3 $R4 $R5 $R6 $R7 $R8 $R9 $INSTDIR $OUTDIR "
    "$CMDLINE $LANGUAGE $PROGRAMFILES $COMMONFILES $DESKTOP $EXEDIR $WINDIR $SYSDIR $TEMP "
    "$STARTMENU $SMPROGRAMS $SMSTARTUP $QUICKLAUNCH $DOCUMENTS $SENDTO $RECENT $FAVORITES "
    "$MUSIC $PICTURES $VIDEOS $NETHOOD $FONTS $TEMPLATES $APPDATA $PRINTHOOD $INTERNET_CACHE "
    "$COOKIES $HISTORY $PROFILE $ADMINTOOLS $RESOURCES $RESOURCES_LOCALIZED $CDBURN_AREA "
    "$HWNDPARENT $PLUGINSDIR ${NSISDIR} $\\r $\\n $\\t $$";
// Constants passed to instructions: file attributes, registry roots in long and short form,
// message box flags and results, and switches such as "on" and "silent". Both HKLM and
// HKEY_LOCAL_MACHINE are needed, as the lexer compares whole words. They get the label style.
const char* const kw_nsisLabels =
    "ARCHIVE FILE_ATTRIBUTE_ARCHIVE FILE_ATTRIBUTE_HIDDEN FILE_ATTRIBUTE_NORMAL "
    "FILE_ATTRIBUTE_OFFLINE FILE_ATTRIBUTE_READONLY FILE_ATTRIBUTE_SYSTEM "
    "FILE_ATTRIBUTE_TEMPORARY HIDDEN HKCC HKCR HKCU HKDD HKEY_CLASSES_ROOT "
    "HKEY_CURRENT_CONFIG HKEY_CURRENT_USER HKEY_DYN_DATA HKEY_LOCAL_MACHINE "
    "HKEY_PERFORMANCE_DATA HKEY_USERS HKLM HKPD HKU IDABORT IDCANCEL IDIGNORE IDNO IDOK "
    "IDRETRY IDYES MB_ABORTRETRYIGNORE MB_DEFBUTTON1 MB_DEFBUTTON2 MB_DEFBUTTON3 "
    "MB_DEFBUTTON4 MB_ICONEXCLAMATION MB_ICONINFORMATION MB_ICONQUESTION MB_ICONSTOP MB_OK "
    "MB_OKCANCEL MB_RETRYCANCEL MB_RIGHT MB_SETFOREGROUND MB_TOPMOST MB_YESNO MB_YESNOCANCEL "
    "NORMAL OFFLINE READONLY SW_SHOWMAXIMIZED SW_SHOWMINIMIZED SW_SHOWNORMAL SYSTEM "
    "TEMPORARY auto colored false force hide ifnewer nevershow normal off on show silent "
    "silentlog smooth true try";

// Machine instructions and assembler pseudo-operations such as "IS", "LOC" and "GREG", in
// capitals. An opcode found here gets the valid style and one that isn't gets the unknown style,
// shown as an error, so an omission is visible right away in the editor.
const char* const kw_mmixalOpcodes =
    "2ADDU 4ADDU 8ADDU 16ADDU ADD ADDU AND ANDNH ANDNL ANDNMH ANDNML BDIF BEV BN BNN BNP BNZ "
    "BOD BP BSPEC BYTE BZ CMP CMPU CSEV CSN CSNN CSNP CSNZ CSOD CSP CSWAP CSZ DIV DIVU ESPEC "
    "EXPR FADD FCMP FCMPE FDIV FEQL FEQLE FIX FIXU FLOT FLOTU FMUL FREM FSQRT FSUB FUN FUNE "
    "GET GETA GO GREG I_BIT INCH INCL INCMH INCML IS JMP LDA LDB LDBU LDHT LDO LDOU LDSF "
    "LDT LDTU LDUNC LDVTS LDW LDWU LOC LOCAL MOR MUL MULU MUX MXOR NAND NEG NEGU NOR NXOR ODIF "
    "OCTA OR ORH ORL ORMH ORML ORN PBEV PBN PBNN PBNP PBNZ PBOD PBP PBZ POP PREFIX PREGO "
    "PRELD PREST PUSHGO PUSHJ PUT RESUME SAVE SET SETH SETL SETMH SETML SFLOT SFLOTU SL SLU "
    "SR SRU STB STBU STCO STHT STO STOU STSF STT STTU STUNC STW STWU SUB SUBU SWYM SYNC SYNCD "
    "TDIF TETRA TRAP TRIP UNSAVE WDIF WYDE XOR ZSEV ZSN ZSNN ZSNP ZSNZ ZSOD ZSP ZSZ";
// The 32 special registers: rA to rZ and the six with doubled letters, rBB, rTT, rWW, rXX, rYY and
// rZZ. Case matters, since MMIX names them with a small r. General registers such as $1 need no
// entry.
const char* const kw_mmixalRegisters =
    "rA rB rC rD rE rF rG rH rI rJ rK rL rM rN rO rP rQ rR rS rT rU rV rW rX rY rZ rBB rTT "
    "rWW rXX rYY rZZ";
// Symbols that the assembler defines beforehand: segment addresses, standard file handles, and
// names of system calls and file modes. "@" stands for the current location and is a symbol by
// itself.
const char* const kw_mmixalSymbols =
    "@ Text_Segment Data_Segment Pool_Segment Stack_Segment StdErr StdIn StdOut Fopen "
    "Fclose Fread Fwrite Fgets Fputs Fgetws Fputws Ftell Fseek TextRead TextWrite BinaryRead "
    "BinaryWrite BinaryReadWrite Halt";

// Words that YAML readers take for a boolean or null value. They are given in lower case only, and
// apply where such a word is the value; a key keeps the identifier style.
const char* const kw_yaml = "true false yes no null on off";

// Commands and macro names of MetaPost in one set. "btex", "etex" and "verbatimtex" mark text that
// is handed to TeX, and "fi" closes an "if". Macros such as "drawarrow" come from the standard
// macro files and aren't told apart from primitives.
const char* const kw_metapost =
    "beginfig endfig draw fill filldraw unfill undraw drawarrow drawdblarrow pickup penup "
    "withcolor withpen dashed shifted scaled rotated slanted xscaled yscaled zscaled "
    "transformed reflectedabout rotatedaround for endfor forever step until upto downto if "
    "elseif else fi def vardef enddef primarydef secondarydef tertiarydef begingroup "
    "endgroup save interim let numeric pair path pen picture string transform color boolean "
    "true false and or not input end label dotlabel btex etex verbatimtex";

// Words that steer the flow of a definition, first list of w_forth. Square brackets and the
// question mark belong to the names: "[IF]" is the conditional that acts while text is being
// interpreted and is a different word from "IF".
const char* const kw_forthControl =
    "AGAIN BEGIN CASE DO ELSE ENDCASE ENDOF IF LOOP OF REPEAT THEN UNTIL WHILE [IF] [ELSE] "
    "[THEN] ?DO";
// Forth words are separated by white space alone, so signs such as "@", "!" and "," are complete
// words and are listed like any other. The backslashes before the quotation marks are C++ escapes:
// the lexer is given (.") and ". Repeats in the list, such as "IMMEDIATE", don't change the
// lookup.
const char* const kw_forthKeywords =
    "DUP DROP ROT SWAP OVER @ ! 2@ 2! 2DUP 2DROP 2SWAP 2OVER NIP R@ >R R> 2R@ 2>R 2R> 0= 0< "
    "SP@ SP! W@ W! C@ C! < > = <> 0<> SPACE SPACES KEY? KEY THROW CATCH ABORT */ 2* /MOD "
    "CELL+ CELLS CHAR+ CHARS MOVE ERASE DABS TITLE HEX DECIMAL HOLD <# # #S #> SIGN D. . U. "
    "DUMP (.\") >NUMBER ' IMMEDIATE EXIT RECURSE UNLOOP LEAVE HERE ALLOT , C, W, COMPILE, "
    "BRANCH, RET, LIT, DLIT, ?BRANCH, \", >MARK >RESOLVE1 <MARK >RESOLVE ALIGN ALIGNED "
    "USER-ALLOT USER-HERE HEADER DOES> SMUDGE HIDE :NONAME LAST-WORD ?ERROR ERROR2 FIND1 "
    "SFIND SET-CURRENT GET-CURRENT DEFINITIONS GET-ORDER FORTH ONLY SET-ORDER ALSO PREVIOUS "
    "VOC-NAME. ORDER LATEST LITERAL 2LITERAL SLITERAL CLITERAL ?LITERAL1 ?SLITERAL1 "
    "HEX-LITERAL HEX-SLITERAL ?LITERAL2 ?SLITERAL2 SOURCE EndOfChunk CharAddr PeekChar "
    "IsDelimiter GetChar OnDelimiter SkipDelimiters OnNotDelimiter SkipWord SkipUpTo "
    "ParseWord NextWord PARSE SKIP CONSOLE-HANDLES REFILL DEPTH ?STACK ?COMP WORD INTERPRET "
    "BYE QUIT MAIN1 EVALUATE INCLUDED >BODY +WORD WORDLIST CLASS! CLASS@ PAR! PAR@ ID. "
    "?IMMEDIATE ?VOC IMMEDIATE VOC WordByAddrWl WordByAddr NLIST WORDS SAVE OPTIONS /notransl "
    "ANSI>OEM ACCEPT EMIT CR TYPE EKEY? EKEY EKEY>CHAR EXTERNTASK ERASE-IMPORTS ModuleName "
    "ModuleDirName ENVIRONMENT? DROP-EXC-HANDLER SET-EXC-HANDLER HALT ERR CLOSE-FILE "
    "CREATE-FILE CREATE-FILE-SHARED OPEN-FILE-SHARED DELETE-FILE FILE-POSITION FILE-SIZE "
    "OPEN-FILE READ-FILE REPOSITION-FILE DOS-LINES UNIX-LINES READ-LINE WRITE-FILE "
    "RESIZE-FILE WRITE-LINE ALLOCATE FREE RESIZE START SUSPEND RESUME STOP PAUSE MIN MAX "
    "TRUE FALSE ASCIIZ> R/O W/O ;CLASS ENDWITH OR AND /STRING SEARCH COMPARE EXPORT ;MODULE "
    "SPACE";
// Words that create a new word from the name after them, third list of w_forth, shown in the label
// style. The colon at the end of "CLASS:" and the like is part of the name, and ":" by itself
// starts an ordinary definition.
const char* const kw_forthDefWords =
    "VARIABLE CREATE : VALUE CONSTANT VM: M: var dvar chars OBJ CONSTR: DESTR: CLASS: "
    "OBJECT: POINTER USER USER-CREATE USER-VALUE VECT WNDPROC: VOCABULARY -- TASK: CEZ: "
    "MODULE:";

// Reserved words and the operators that are written as words, such as "andalso" and "bsl". Atoms
// and function names begin with a small letter too, so a word that is missing here is coloured as
// one of those and not as an error.
const char* const kw_erlang =
    "after and andalso band begin bnot bor bsl bsr bxor case catch cond div end fun if let "
    "not of or orelse query receive rem try when xor";

// First list of w_verilog, case-sensitive like the language. Gate and strength names such as
// "nand" and "pull0" are reserved words and therefore in the same set. The conditionals of
// p_verilog aren't taken from here: they follow a back tick and get the preprocessor style.
const char* const kw_verilog =
    "always and assign automatic begin buf bufif0 bufif1 case casex casez cell cmos config "
    "deassign default defparam design disable edge else end endcase endconfig endfunction "
    "endgenerate endmodule endprimitive endspecify endtable endtask event for force forever "
    "fork function generate genvar highz0 highz1 if ifnone incdir include initial inout input "
    "instance integer join large liblist library localparam macromodule medium module nand "
    "negedge nmos nor noshowcancelled not notif0 notif1 or output parameter pmos posedge "
    "primitive pull0 pull1 pulldown pullup pulsestyle_onevent pulsestyle_ondetect rcmos real "
    "realtime reg release repeat rnmos rpmos rtran rtranif0 rtranif1 scalared "
    "showcancelled signed small specify specparam strong0 strong1 supply0 supply1 table task "
    "time tran tranif0 tranif1 tri tri0 tri1 triand trior trireg unsigned use vectored wait "
    "wand weak0 weak1 while wire wor xnor xor";
// System tasks and functions, each with its dollar sign. The sign counts as a word character
// inside a name as well, so "$async$and$array" is a single entry. The list has to be third in
// w_verilog to reach the style wxSTC_V_WORD3.
const char* const kw_verilogSystem =
    "$async$and$array $async$and$plane $async$nand$array $async$nand$plane $async$nor$array "
    "$async$nor$plane $async$or$array $async$or$plane $bitstoreal $countdrivers $display "
    "$displayb $displayh $displayo $dist_chi_square $dist_erlang $dist_exponential "
    "$dist_normal $dist_poisson $dist_t $dist_uniform $dumpall $dumpfile $dumpflush "
    "$dumplimit $dumpoff $dumpon $dumpvars $fclose $fdisplay $fdisplayb $fdisplayh $fdisplayo "
    "$finish $fmonitor $fmonitorb $fmonitorh $fmonitoro $fopen $fstrobe $fstrobeb $fstrobeh "
    "$fstrobeo $fwrite $fwriteb $fwriteh $fwriteo $getpattern $history $incsave $input "
    "$itor $key $list $log $monitor $monitorb $monitorh $monitoro $monitoroff $monitoron "
    "$nokey $nolog $printtimescale $q_add $q_exam $q_full $q_initialize $q_remove $random "
    "$readmemb $readmemh $realtime $realtobits $reset $reset_count $reset_value $restart "
    "$rtoi $save $scale $scope $showscopes $showvariables $showvars $sreadmemb $sreadmemh "
    "$stime $stop $strobe $strobeb $strobeh $strobeo $sync$and$array $sync$and$plane "
    "$sync$nand$array $sync$nand$plane $sync$nor$array $sync$nor$plane $sync$or$array "
    "$sync$or$plane $test$plusargs $time $timeformat $timeskew $width $write $writeb "
    "$writeh $writeo";

// Statements, in lower case because the lexer lowers words before the lookup. "?" is the short
// form of the print command and a word of its own. Each block has its closing word here, such as
// "endif", "next" and "loop".
const char* const kw_kix =
    "? and beep big break call cd cls color cookie1 copy debug del dim display do until exit "
    "flushkb for each next function endfunction get gets global go gosub goto if else endif "
    "md or password play quit rd redim return run select case endselect set setl setm settime "
    "shell sleep small use while loop";
// Built-in functions, listed without parentheses and in lower case. They go to the second set,
// shown in keyword style 2; a name not found in this list or in kw_kix becomes an identifier.
const char* const kw_kixFunctions =
    "abs addkey addprinterconnection addprogramgroup addprogramitem asc ascan at backupeventlog "
    "box cdbl chr cint cleareventlog close comparefiletimes createobject cstr dectohex "
    "delkey delprinterconnection delprogramgroup delprogramitem deltree delvalue dir "
    "enumgroup enumipinfo enumkey enumlocalgroup enumvalue execute exist existkey "
    "expandenvironmentvars "
    "fix formatnumber freefilehandle getdiskspace getfileattr getfilesize getfiletime "
    "getfileversion getobject iif ingroup instr instrrev int isdeclared join kbhit keyexist "
    "lcase left len loadhive loadkey logevent logoff ltrim memorysize messagebox open "
    "readline readprofilestring readtype readvalue redirectoutput right rnd round rtrim "
    "savekey sendkeys sendmessage setascii setconsole setdefaultprinter setfileattr "
    "setfocus setoption setsystemstate settitle setwallpaper showprogramgroup shutdown sidtoname "
    "split srnd substr trim ubound ucase unloadhive val vartype vartypename writeline "
    "writeprofilestring writevalue";
// Macro names without their @. The lexer drops the first character of a macro before the lookup,
// so an entry with the sign would never match: for @CRLF it looks for "crlf". kw_au3Macros follows
// the opposite rule and includes the sign.
const char* const kw_kixMacros =
    "address build color comment cpu crlf csd curdir date day domain dos error fullname "
    "homedir homedrive homeshr hostname inwin ipaddress0 ipaddress1 ipaddress2 ipaddress3 "
    "kix lanroot ldomain ldrive lm logonmode longhomedir lserver maxpwage mdayno mhz monthno "
    "month msecs pid primarygroup priv productsuite producttype pwage ras result rserver "
    "scriptdir scriptexe scriptname serror sid site startdir syslang ticks time userid "
    "userlang wdayno wksta wuserid ydayno year";

// First list of w_specman. Words of the e language stand beside a few from hardware description
// languages, such as "casex" and "negedge". "-kind" includes its hyphen. "verilog" and "vhdl"
// occur twice, which doesn't matter for the lookup.
const char* const kw_specman =
    "struct unit integer real bool int long uint nibble byte bits bytes bit time string "
    "var instance event verilog vhdl on compute start expect check that routine specman is "
    "also first only with like list of all radix hex dec bin ignore illegal traceable "
    "untraceable cover using count_only trace_only at_least transition item ranges "
    "cross text call task within packing low high locker address body code vec chars "
    "byte_array external_pointer choose matches if then else when try case casex casez "
    "default and or not xor until repeat while for from to step each do break continue "
    "before next always -kind network index it me in new return result select cycle sample "
    "events forever wait change negedge rise fall delay sync sim true detach eventually "
    "emit gen keep keeping soft before define as computed type extend verilog vhdl variable "
    "global sys import untyped symtab ECHO DOECHO initialize non_terminal testgroup "
    "delayed exit finish out append print outf read write days hours minutes seconds ms "
    "us ns ps fs";
// Second list of w_specman: members of the predefined sequence and driver types, such as
// "pre_body" and "get_next_item". They are ordinary names to the language, and the separate set is
// what gives them a colour of their own.
const char* const kw_specman2 =
    "any_sequence_item sequence any_sequence_driver driver created_driver parent_sequence "
    "bfm_interaction_mode PARENT_SEQUENCE DRIVER get_next_item send_to_bfm "
    "get_depth get_driver nice_string get_index grab is_blocked is_relevant ungrab "
    "mid_do post_body post_do post_trace pre_body pre_do pre_generate";
// Third list of w_specman, for words used in sequence declarations and calls. It leads to the
// "Sequence keywords" entry of s_specman, keyword style 3.
const char* const kw_specmanSequence = "sequence_items sequence_kind body do_sequence do_item";

// Statement words in lower case, as the lexer lowers a word before comparing it. b_au3 names its
// block words in the keyword style, so a word such as "func" or "wend" has to be in this list to
// get that style.
const char* const kw_au3Keywords =
    "and byref case const continuecase continueloop default dim do else elseif endfunc "
    "endif endselect endswitch endwith enum exit exitloop false for func global if in local "
    "next not or redim return select static step switch then to true until wend while with";
// Built-in functions in lower case: MsgBox in a script is looked up as "msgbox". They go to the
// second set and get the function style; a call to a name that isn't listed is coloured as an
// ordinary word.
const char* const kw_au3Functions =
    "abs acos adlibdisable adlibenable asc asin assign atan autoitsetoption autoitwingettitle "
    "autoitwinsettitle beep binarystring bitand bitnot bitor bitshift bitxor blockinput break "
    "call cdtray chr clipget clipput consolewrite controlclick controlcommand controldisable "
    "controlenable controlfocus controlgetfocus controlgethandle controlgetpos "
    "controlgettext controlhide controllistview controlmove controlsend controlsettext "
    "controlshow cos dec dircopy dircreate dirgetsize dirmove dirremove dllcall dllclose "
    "dllopen drivegetdrive drivegetfilesystem drivegetlabel drivegetserial drivegettype "
    "drivemapadd drivemapdel drivemapget drivesetlabel drivespacefree drivespacetotal "
    "drivestatus envget envset envupdate eval exp filechangedir fileclose filecopy "
    "filecreateshortcut filedelete fileexists filefindfirstfile filefindnextfile "
    "filegetattrib filegetlongname filegetshortcut filegetshortname filegetsize filegettime "
    "filegetversion fileinstall filemove fileopen fileopendialog fileread filereadline "
    "filerecycle filerecycleempty filesavedialog fileselectfolder filesetattrib filesettime "
    "filewrite filewriteline guicreate guictrlcreatebutton guictrlcreatelabel guictrlread "
    "guictrlsetdata guidelete guigetmsg guisetstate hex hotkeyset inetget inidelete iniread "
    "inireadsection iniwrite inputbox int isadmin isarray isdeclared isfloat isint isnumber "
    "isstring log memgetstats mod mouseclick mousegetpos mousemove msgbox number ping "
    "pixelgetcolor pixelsearch processclose processexists processwait processwaitclose "
    "progressoff progresson progressset random regdelete regread regwrite round run runwait "
    "send shutdown sin sleep soundplay splashoff splashtexton sqrt statusbargettext "
    "string stringformat stringinstr stringlen stringleft stringlower stringmid stringreplace "
    "stringright stringsplit stringstripws stringtrimleft stringtrimright stringupper tan "
    "timerdiff timerinit tooltip traytip ubound winactivate winactive winclose winexists "
    "wingetclasslist wingethandle wingetpos wingetstate wingettext wingettitle winkill "
    "winmove winsetstate winsettitle winwait winwaitactive winwaitclose winwaitnotactive";
// Macros with their @, unlike kw_kixMacros: this lexer compares the whole word including the sign.
// Lower case is needed here too, so @ScriptDir is found as "@scriptdir".
const char* const kw_au3Macros =
    "@appdatacommondir @appdatadir @autoitexe @autoitversion @commonfilesdir @compiled "
    "@computername @comspec @cr @crlf @desktopcommondir @desktopdir @desktopheight "
    "@desktopwidth @documentscommondir @error @extended @favoritescommondir @favoritesdir "
    "@homedrive @homepath @homeshare @hour @ipaddress1 @lf @logondomain @logonserver "
    "@mday @min @mon @mydocumentsdir @osbuild @oslang @osservicepack @ostype @osversion "
    "@programfilesdir @programscommondir @programsdir @scriptdir @scriptfullpath "
    "@scriptname @sec @startmenucommondir @startmenudir @startupcommondir @startupdir "
    "@sw_hide @sw_maximize @sw_minimize @sw_restore @sw_show @systemdir @tab @tempdir "
    "@username @wday @windowsdir @workingdir @yday @year";
// Key names for sending keystrokes, with the braces that enclose them, since the lexer compares
// the braced form. It looks for them inside strings. "{{}" and "{}}" are the two braces
// themselves, escaped the way AutoIt writes them. Digits and letters need no braces and aren't
// listed.
const char* const kw_au3SentKeys =
    "{!} {#} {^} {{} {}} {+} {alt} {altdown} {altup} {appskey} {asc} {backspace} {browser_back} "
    "{browser_favorites} {browser_forward} {browser_home} {browser_refresh} {browser_search} "
    "{browser_stop} {bs} {capslock} {ctrlbreak} {ctrldown} {ctrlup} {del} {delete} {down} "
    "{end} {enter} {esc} {escape} {f1} {f2} {f3} {f4} {f5} {f6} {f7} {f8} {f9} {f10} {f11} "
    "{f12} {home} {ins} {insert} {lalt} {launch_app1} {launch_app2} {launch_mail} "
    "{launch_media} {lctrl} {left} {lshift} {lwin} {lwindown} {media_next} {media_play_pause} "
    "{media_prev} {media_stop} {numlock} {numpad0} {numpad1} {numpad2} {numpad3} {numpad4} "
    "{numpad5} {numpad6} {numpad7} {numpad8} {numpad9} {numpadadd} {numpaddiv} {numpaddot} "
    "{numpadenter} {numpadmult} {numpadsub} {pause} {pgdn} {pgup} {printscreen} {ralt} "
    "{rctrl} {right} {rshift} {rwin} {rwindown} {scrolllock} {shiftdown} {shiftup} {sleep} "
    "{space} {tab} {up} {volume_down} {volume_mute} {volume_up}";

// Shell reserved words, built-in commands and common programs in one set, all in the same colour.
// Reserved words such as "esac", "fi" and "done" have to stay, as the closing partner of an opener
// would otherwise look like an identifier. The lookup respects case.
const char* const kw_bash =
    "alias ar asa awk banner basename bash bc bdiff break bunzip2 bzip2 cal calendar case cat "
    "cc cd chmod cksum clear cmp col comm compress continue cp cpio crypt csplit ctags cut "
    "date dc dd declare deroff dev df diff diff3 dircmp dirname do done du echo ed egrep elif "
    "else env esac eval ex exec exit expand export expr false fc fgrep fi file find fmt fold "
    "for function functions getconf getopt getopts grep gres hash head help history iconv "
    "id if in integer jobs join kill local lc let line ln logname look ls m4 mail mailx "
    "make man mkdir more mt mv newgrp nl nm nohup ntps od pack paste patch pathchk pax pcat "
    "perl pg pr print printf ps pwd read readonly red return rev rm rmdir sed select set "
    "sh shift size sleep sort spell split start stop strings strip stty sum suspend sync "
    "tail tar tee test then time times touch tr trap true tsort tty type typeset ulimit "
    "umask unalias uname uncompress unexpand uniq unpack unset until uudecode uuencode vi "
    "vim vpax wait wc whence which while who wpaste wstart xargs zcat";

// First list of w_asn1: structure words of ASN.1 modules and the clause names used in MIB files.
// The lookup respects case and these words are written in capitals. "OBJECT-TYPE" and "TRAP-TYPE"
// contain their hyphen as part of the word.
const char* const kw_asn1Keywords =
    "ACCESS AGENT AUGMENTS BEGIN BITS CAPABILITIES CHOICE COMPLIANCE CONTACT CONVENTION "
    "DEFINITIONS DEFVAL DESCRIPTION DISPLAY END ENTERPRISE EXPORTS FALSE FROM GROUP "
    "GROUPS HINT IDENTITY IMPLIED IMPORTS INCLUDES INDEX INFO LAST MANDATORY MAX MIN MODULE "
    "NOTATION NOTIFICATION NULL OBJECTS OBJECT-TYPE OF ORGANIZATION PRODUCT RELEASE "
    "REFERENCE REQUIRES REVISION SEQUENCE SIZE STATUS SUPPORTS SYNTAX TEXTUAL TRAP TYPE "
    "TRAP-TYPE UPDATED VALUE VARIABLES VARIATION WRITE";
// Access and status values in small letters, second list of w_asn1. "read-only" and
// "not-accessible" are single entries, because the lexer takes a hyphenated name as one word.
const char* const kw_asn1Attributes =
    "accessible create current deprecated for mandatory not notify not-accessible "
    "obsolete only optional read read-only read-write write";
// Third list of w_asn1: tagging, default and constraint words. "MAX" and "MIN" occur in
// kw_asn1Keywords too, and the first list that contains a word decides its style.
const char* const kw_asn1Descriptors =
    "ABSENT ANY APPLICATION BIT BOOLEAN BY COMPONENT COMPONENTS DEFAULT DEFINED ENUMERATED "
    "EXPLICIT EXTERNAL IMPLICIT INIFINITY MAX MIN MINUS OPTIONAL PRESENT PRIVATE REAL SET "
    "TAGS TRUE";
// Fourth list of w_asn1: basic types and the types that SNMP modules define, in their exact mixed
// case. "OBJECT", "OCTET" and "STRING" are single entries, so OCTET STRING is coloured as two
// words.
const char* const kw_asn1Types =
    "Counter Counter32 Counter64 DisplayString Gauge Gauge32 IDENTIFIER INTEGER Integer32 "
    "IpAddress NetworkAddress NsapAddress OBJECT OCTET Opaque PhysAddress STRING TimeTicks "
    "UInteger32 UNITS Unsigned32";

// Reserved words except the operators, which have a list of their own. The lexer lowers a word and
// takes the first list that holds it, in the order of w_vhdl. "range" is both here and in
// kw_vhdlAttributes and is therefore shown as a keyword.
const char* const kw_vhdlKeywords =
    "access after alias all architecture array assert attribute begin block body buffer bus "
    "case component configuration constant disconnect downto else elsif end entity exit file "
    "for function generate generic group guarded if impure in inertial inout is label "
    "library linkage literal loop map new next null of on open others out package port "
    "postponed procedure process pure range record register reject report return select "
    "severity shared signal subtype then to transport type unaffected units until use "
    "variable wait when while with";
// Operators written as words. They get the "Standard operator" style, number 9, apart from signs
// such as <=, which are style 5.
const char* const kw_vhdlOperators =
    "abs and mod nand nor not or rem rol ror sla sll sra srl xnor xor";
// Attribute names without the tick that comes before them in a source, as in clk'event. The list
// is third in w_vhdl. Plain words such as "left", "high" and "active" are included, so a signal
// with such a name takes the attribute colour too.
const char* const kw_vhdlAttributes =
    "left right low high ascending image value pos val succ pred leftof rightof base range "
    "reverse_range length delayed stable quiet transaction event active last_event "
    "last_active last_value driving driving_value simple_name path_name instance_name";
// Fourth list of w_vhdl: file operations from the text package, and conversion, edge and shift
// functions from the IEEE packages. They are library functions and not reserved words, which is
// why they have a set apart from kw_vhdlKeywords.
const char* const kw_vhdlFunctions =
    "now readline read writeline write endfile resolved to_bit to_bitvector to_stdulogic "
    "to_stdlogicvector to_stdulogicvector to_x01 to_x01z to_UX01 rising_edge falling_edge "
    "is_x shift_left shift_right rotate_left rotate_right resize to_integer to_unsigned "
    "to_signed std_match to_01";
// Fifth list of w_vhdl: library names such as "ieee" and "work", then package names. Both parts of
// a clause like ieee.numeric_std are listed, so either part is coloured on its own.
const char* const kw_vhdlPackages =
    "std ieee work standard textio std_logic_1164 std_logic_arith std_logic_misc "
    "std_logic_signed std_logic_textio std_logic_unsigned numeric_bit numeric_std "
    "math_complex math_real vital_primitives vital_timing";
// Sixth list of w_vhdl: the types of the standard, text and logic packages. It shares keyword
// style 6 with the user-defined words.
const char* const kw_vhdlTypes =
    "boolean bit character severity_level integer real time delay_length natural positive "
    "string bit_vector file_open_kind file_open_status line text side width std_ulogic "
    "std_ulogic_vector std_logic std_logic_vector X01 X01Z UX01 UX01Z unsigned signed";

// Looked up by the C++ lexer, which the Java record uses, with case respected. "true", "false" and
// "null" are literals in Java but are coloured as keywords by being in the list.
const char* const kw_java =
    "abstract assert boolean break byte case catch char class const continue default do "
    "double else enum extends final finally float for goto if implements import instanceof "
    "int interface long native new package private protected public return short static "
    "strictfp super switch synchronized this throw throws transient try void volatile while "
    "true false null";

// Resource statements in capitals. The RC record uses the C++ lexer, which respects case, so an
// entry matches just the spelling given here. The conditionals at the start of a resource script
// need no entry, as the lexer gives lines that begin with # the preprocessor style.
const char* const kw_rc =
    "ACCELERATORS ALT AUTO3STATE AUTOCHECKBOX AUTORADIOBUTTON BEGIN BITMAP BLOCK BUTTON "
    "CAPTION CHARACTERISTICS CHECKBOX CLASS COMBOBOX CONTROL CTEXT CURSOR DEFPUSHBUTTON "
    "DIALOG DIALOGEX DISCARDABLE EDITTEXT END EXSTYLE FONT GROUPBOX ICON LANGUAGE LISTBOX "
    "LTEXT MENU MENUEX MENUITEM MESSAGETABLE POPUP PUSHBUTTON RADIOBUTTON RCDATA RTEXT "
    "SCROLLBAR SEPARATOR SHIFT STATE3 STRINGTABLE STYLE TEXTINCLUDE VALUE VERSION "
    "VERSIONINFO VIRTKEY";

// Handled by the C++ lexer. Context words such as "get", "set" and "value" are coloured wherever
// they occur, since the lexer compares words without looking at where they stand.
const char* const kw_cs =
    "abstract as base bool break byte case catch char checked class const continue decimal "
    "default delegate do double else enum event explicit extern false finally fixed float "
    "for foreach get goto if implicit in int interface internal is lock long namespace new "
    "null object operator out override params private protected public readonly ref return "
    "sbyte sealed set short sizeof stackalloc static string struct switch this throw true try "
    "typeof uint ulong unchecked unsafe ushort using value virtual void volatile while";

// Handled by the C++ lexer with case respected. Type names such as "ubyte" and "creal" are in the
// same list as the statements and share their colour.
const char* const kw_d =
    "abstract alias align asm assert auto body bool break byte case cast catch cdouble cent "
    "cfloat char class const continue creal dchar debug default delegate delete deprecated "
    "do double else enum export extern false final finally float for foreach foreach_reverse "
    "function goto idouble if ifloat import in inout int interface invariant ireal is lazy "
    "long mixin module new null out override package pragma private protected public real "
    "ref return scope short static struct super switch synchronized template this throw "
    "true try typedef typeid typeof ubyte ucent uint ulong union unittest ushort version void "
    "volatile wchar while with";

// Attributes, types and statements of interface definitions, together with protocol names such as
// "ncacn_ip_tcp". The UUIDs in the attribute brackets have a style of their own in s_cpp and
// aren't words. Names with leading underscores, such as "__int64", are matched whole.
const char* const kw_idl =
    "aggregatable allocate appobject arrays async async_uuid auto_handle bindable boolean "
    "broadcast byte byte_count call_as callback char coclass code comm_status const "
    "context_handle context_handle_noserialize context_handle_serialize control cpp_quote "
    "custom decode default defaultbind defaultcollelem defaultvalue defaultvtable dispinterface "
    "displaybind dllname double dual enable_allocate encode endpoint entry enum error_status_t "
    "explicit_handle fault_status first_is float handle_t heap helpcontext helpfile "
    "helpstring helpstringcontext helpstringdll hidden hyper id idempotent ignore iid_as "
    "iid_is immediatebind implicit_handle import importlib in include in_line int __int64 "
    "__int3264 interface last_is lcid length_is library licensed local long max_is maybe "
    "message methods midl_pragma midl_user_allocate midl_user_free min_is module "
    "ms_union ncacn_at_dsp ncacn_dnet_nsp ncacn_http ncacn_ip_tcp ncacn_nb_ipx ncacn_nb_nb "
    "ncacn_nb_tcp ncacn_np ncacn_spx ncacn_vns_spp ncadg_ip_udp ncadg_ipx ncadg_mq ncalrpc "
    "nocode nonbrowsable noncreatable nonextensible notify object odl oleautomation "
    "optimize optional out out_of_line pipe pointer_default pragma properties propget "
    "propput propputref ptr public range readonly ref represent_as requestedit restricted "
    "retval shape short signed size_is small source strict_context_handle string struct "
    "switch switch_is switch_type transmit_as typedef uidefault union unique unsigned "
    "user_marshal usesgetlasterror uuid v1_enum vararg version void wchar_t wire_marshal";

// Words for the PL-SQL record, which uses the SQL lexer, so they are compared in lower case. Many
// are in kw_sql too, but the record uses this list in place of that one, so a word that both
// dialects need has to be in both lists.
const char* const kw_plsql =
    "all alter and any array as asc at authid avg begin between binary_integer body boolean "
    "bulk by char char_base check close cluster collect comment commit compress connect "
    "constant create current currval cursor date day declare decimal default delete desc "
    "distinct do drop else elsif end exception exclusive execute exists exit extends false "
    "fetch float for forall from function goto group having heap hour if immediate in index "
    "indicator insert integer interface intersect interval into is isolation java level "
    "like limited lock long loop max min minus minute mlslabel mod mode month natural "
    "naturaln new nextval nocopy not nowait null number number_base ocirowid of on opaque "
    "open operator option or order organization others out package partition pctfree "
    "pls_integer positive positiven pragma prior private procedure public raise range raw "
    "real record ref release return reverse rollback row rowid rownum rowtype savepoint "
    "second select separate set share smallint space sql sqlcode sqlerrm start stddev "
    "subtype successful sum synonym sysdate table then time timestamp to trigger true type "
    "uid union unique update use user validate values varchar varchar2 variance view when "
    "whenever where while with work write year zone";

// Lists per language, in the lexer's keyword-set order.
const TwEditorLangKeywords w_python[] = {{1, kw_python}};
// The position in the array picks the lexer's keyword set, so the doc comment words must be third.
// The second list holds the single word "file", which gets the "Keywords2" style of s_cpp. The
// C/C++ and "C/C++ nocase" records share the array.
const TwEditorLangKeywords w_cpp[] = {{1, kw_cpp}, {1, "file"}, {1, kw_cppDoc}};
// The HTML lexer expects tags, JavaScript, VBScript, Python and PHP in exactly this order. Three
// of the lists are borrowed from other languages: JavaScript and Python from their own records and
// the VBScript one from Visual Basic. Swapping two lists would colour one script language with the
// words of another.
const TwEditorLangKeywords w_html[] = {
    {1, kw_htmlTags}, {1, kw_javascript}, {1, kw_vb}, {1, kw_python}, {1, kw_php}};
// Perl has one set in the lexer, so each word gets the same keyword style, whether it is a
// statement, an operator or a function.
const TwEditorLangKeywords w_perl[] = {{1, kw_perl}};
// Fills the first of several sets that the SQL lexer offers. The entries of s_sql for further
// keywords, SQL*Plus and user words depend on the later sets.
const TwEditorLangKeywords w_sql[] = {{1, kw_sql}};
// For Visual Basic alone. VB Script has w_vbscript, and the PowerBasic record, which shares the
// style map, supplies no words.
const TwEditorLangKeywords w_vb[] = {{1, kw_vb}};
// Internal commands go in the lexer's first set. A second list placed after it would name external
// commands.
const TwEditorLangKeywords w_batch[] = {{1, kw_batch}};
const TwEditorLangKeywords w_latex[] = {{1, kw_latex}};
// Four lists for the first four of the lexer's eight sets. In s_lua they come out as keyword
// styles 1 to 4, so this order is what separates reserved words from library functions on screen.
const TwEditorLangKeywords w_lua[] = {
    {1, kw_lua}, {1, kw_luaBasic}, {1, kw_luaLibs}, {1, kw_luaIo}};
// Directives must come first and parameters second: the lexer gives the directive style to a match
// in set 1 and the parameter style to a match in set 2.
const TwEditorLangKeywords w_conf[] = {{1, kw_confDirectives}, {1, kw_confParams}};
const TwEditorLangKeywords w_pascal[] = {{1, kw_pascal}};
const TwEditorLangKeywords w_avenue[] = {{1, kw_avenue}};
// The Ada lexer knows this one set. Words outside it are identifiers, or illegal if they aren't
// well-formed names.
const TwEditorLangKeywords w_ada[] = {{1, kw_ada}};
const TwEditorLangKeywords w_lisp[] = {{1, kw_lisp}};
const TwEditorLangKeywords w_ruby[] = {{1, kw_ruby}};
// Shared by two records that differ in their lexer: wxSTC_LEX_EIFFEL folds by indentation and
// wxSTC_LEX_EIFFELKW by keywords. Colouring is the same for both, so one word list and one style
// map are enough.
const TwEditorLangKeywords w_eiffel[] = {{1, kw_eiffel}};
// Fills the first of the lexer's sets, for commands of the core language. The later ones, which
// s_tcl maps to keyword styles 2 to 6, are meant for words of toolkits and extensions.
const TwEditorLangKeywords w_tcl[] = {{1, kw_tcl}};
// The three lists go to the section, keyword and modifier styles, numbers 3, 4 and 5 of the lexer.
// The order is fixed by the lexer.
const TwEditorLangKeywords w_nncrontab[] = {
    {1, kw_nncronSections}, {1, kw_nncronKeywords}, {1, kw_nncronModifiers}};
const TwEditorLangKeywords w_bullant[] = {{1, kw_bullant}};
// VB Script has its own lexer number but the same style numbers as Visual Basic, so it shares s_vb
// and differs just in this list.
const TwEditorLangKeywords w_vbscript[] = {{1, kw_vbscript}};
// One array for the Matlab and Octave records. Their records differ in the line comment, % for
// Matlab and # for Octave, and in the file patterns.
const TwEditorLangKeywords w_matlab[] = {{1, kw_matlab}};
const TwEditorLangKeywords w_scriptol[] = {{1, kw_scriptol}};
// The order is fixed by the lexer: processor, coprocessor, registers, directives, operands. Styles
// 6 to 10 of s_asm follow it one by one.
const TwEditorLangKeywords w_asm[] = {{1, kw_asmCpu},
                                      {1, kw_asmFpu},
                                      {1, kw_asmRegisters},
                                      {1, kw_asmDirectives},
                                      {1, kw_asmOperands}};
// Keywords first, intrinsics second. Both the Fortran and the Fortran 77 record use the array; the
// lexers differ in how they read the source columns, not in the words.
const TwEditorLangKeywords w_fortran[] = {{1, kw_fortran}, {1, kw_fortranIntrinsics}};
// Properties are the lexer's first set and pseudo classes its second. The newer property sets come
// after these two, so a list for them would start at the third place.
const TwEditorLangKeywords w_css[] = {{1, kw_css1}, {1, kw_cssPseudo}};
// Directives have to be first, since the lexer checks # words against that set alone. The other
// four lead to keyword styles 2 to 5 in s_povray.
const TwEditorLangKeywords w_povray[] = {{1, kw_povDirectives},
                                         {1, kw_povObjects},
                                         {1, kw_povTypes},
                                         {1, kw_povIdentifiers},
                                         {1, kw_povFunctions}};
// Symbols, delimiters and definition words, in the order in which the lexer numbers its sets.
const TwEditorLangKeywords w_lout[] = {
    {1, kw_loutIdentifiers}, {1, kw_loutDelimiters}, {1, kw_loutKeywords}};
// Statements, intrinsics and operator or type words go to wxSTC_ESCRIPT_WORD, WORD2 and WORD3, in
// this order.
const TwEditorLangKeywords w_escript[] = {
    {1, kw_escript}, {1, kw_escriptIntrinsics}, {1, kw_escriptExtra}};
// Levels 1, 2 and 3, then the interpreter's own operators. Position matters for the level check
// although all matches end in the same style.
const TwEditorLangKeywords w_postscript[] = {{1, kw_ps1}, {1, kw_ps2}, {1, kw_ps3}, {1, kw_psRip}};
// Functions, variables, labels, then the place of the user-defined words. The lexer turns a match
// in them into styles 5, 6, 7 and 8, so the order here decides the colour.
const TwEditorLangKeywords w_nsis[] = {
    {1, kw_nsisFunctions}, {1, kw_nsisVariables}, {1, kw_nsisLabels}, {1, ""}};
// Opcodes, registers and symbols. The lexer checks the first list for the opcode column and the
// other two for names among the operands.
const TwEditorLangKeywords w_mmixal[] = {
    {1, kw_mmixalOpcodes}, {1, kw_mmixalRegisters}, {1, kw_mmixalSymbols}};
// The YAML lexer has this one set.
const TwEditorLangKeywords w_yaml[] = {{1, kw_yaml}};
const TwEditorLangKeywords w_metapost[] = {{1, kw_metapost}};
// The control words, keywords and defining words fill the first three sets of the lexer. The
// prewords, which s_forth maps too, would be the fourth and fifth.
const TwEditorLangKeywords w_forth[] = {
    {1, kw_forthControl}, {1, kw_forthKeywords}, {1, kw_forthDefWords}};
const TwEditorLangKeywords w_erlang[] = {{1, kw_erlang}};
// System tasks have to be the third entry, since that set leads to wxSTC_V_WORD3; in second place
// they would get the style of wxSTC_V_WORD2.
const TwEditorLangKeywords w_verilog[] = {{1, kw_verilog}, {1, ""}, {1, kw_verilogSystem}};
// Keywords, functions, macros. The macro list is compared without the @, so it can't trade places
// with another list.
const TwEditorLangKeywords w_kix[] = {{1, kw_kix}, {1, kw_kixFunctions}, {1, kw_kixMacros}};
// Statements, sequence members, sequence words: they lead to keyword styles 1, 2 and 3 of
// s_specman.
const TwEditorLangKeywords w_specman[] = {
    {1, kw_specman}, {1, kw_specman2}, {1, kw_specmanSequence}};
// The order is keywords, functions, macros, sent keys, as the lexer numbers its sets. Each list
// has its own form, plain words, names with @ or names in braces, and would match nothing in
// another list's place.
const TwEditorLangKeywords w_au3[] = {
    {1, kw_au3Keywords}, {1, kw_au3Functions}, {1, kw_au3Macros}, {1, kw_au3SentKeys}};
const TwEditorLangKeywords w_bash[] = {{1, kw_bash}};
// The four lists line up with styles 6 to 9 of s_asn1. "OBJECT" as a type and "OBJECTS" as a
// keyword show why whole words and their lists matter.
const TwEditorLangKeywords w_asn1[] = {
    {1, kw_asn1Keywords}, {1, kw_asn1Attributes}, {1, kw_asn1Descriptors}, {1, kw_asn1Types}};
// The lexer tries the lists in this order and stops at the first that holds the word, so the order
// decides the colour of a word that is in two of them, such as "range".
const TwEditorLangKeywords w_vhdl[] = {{1, kw_vhdlKeywords},   {1, kw_vhdlOperators},
                                       {1, kw_vhdlAttributes}, {1, kw_vhdlFunctions},
                                       {1, kw_vhdlPackages},   {1, kw_vhdlTypes}};
// For a record on the C++ lexer, whose sets are those described at w_cpp. Just the first is
// filled, so commands in doc comments have no list here.
const TwEditorLangKeywords w_java[] = {{1, kw_java}};
const TwEditorLangKeywords w_javascript[] = {{1, kw_javascript}};
const TwEditorLangKeywords w_rc[] = {{1, kw_rc}};
const TwEditorLangKeywords w_cs[] = {{1, kw_cs}};
const TwEditorLangKeywords w_d[] = {{1, kw_d}};
const TwEditorLangKeywords w_idl[] = {{1, kw_idl}};
// Takes the place of w_sql for the record that shares the SQL lexer and s_sql.
const TwEditorLangKeywords w_plsql[] = {{1, kw_plsql}};

// ---------------------------------------------------------------- comments
// Fields: at line start, line comment, box start/middle/end, stream start/end.

const TwEditorLangComments c_hash = {0, "#", "", "", "", "", ""};
const TwEditorLangComments c_cpp = {0, "//", "/*", "*", "*/", "/*", "*/"};
// Belongs to the Visual Basic record; VB Script and PowerBasic share its styles but have no
// comment entry.
const TwEditorLangComments c_vb = {0, "'", "", "", "", "", ""};
// The space after REM is part of the mark. REM is a command, and without the space a commented
// line "echo on" would become "REMecho on", which is no longer a comment.
const TwEditorLangComments c_batch = {0, "REM ", "", "", "", "", ""};
// The leading 1 asks for the mark at the start of the line and not at the indentation of its text.
// Compare c_ada, which has the same -- with a 0.
const TwEditorLangComments c_lua = {1, "--", "", "", "", "", ""};
// The three box marks repeat the line mark, so each row of a box is a complete line comment by
// itself and needs no closing mark. The mark starts with the apostrophe that opens an Avenue
// comment; the two hyphens are decoration.
const TwEditorLangComments c_avenue = {0, "'--", "'--", "'--", "'--", "", ""};
// Also used for VHDL, which has the same line comment.
const TwEditorLangComments c_ada = {0, "--", "", "", "", "", ""};
// A single semicolon marks a line, and two mark the rows of a box. Both are comments to Lisp,
// which ignores everything after the first semicolon.
const TwEditorLangComments c_lisp = {0, ";", ";;", ";;", ";;", "", ""};
// The box opens and closes with ## and has a single # in the inner rows. Each of these begins with
// #, so each row is a valid comment line by itself.
const TwEditorLangComments c_tcl = {0, "#", "##", "#", "##", "", ""};
// The mark is a single backslash, written twice for the C++ compiler.
const TwEditorLangComments c_nncrontab = {0, "\\", "", "", "", "", ""};
// The bar comments one line and is repeated for the rows of a box. The stream marks are words,
// DllUsage and EndDllUsage, which enclose a block of documentation.
const TwEditorLangComments c_baan = {0, "|", "|", "|", "|", "DllUsage", "EndDllUsage"};
// Shared by Matlab, PostScript and MMixal. c_percentAtStart differs from it just in the first
// field.
const TwEditorLangComments c_percent = {0, "%", "", "", "", "", ""};
// The mark is a back tick, which the Scriptol lexer reads as the start of a comment.
const TwEditorLangComments c_scriptol = {0, "`", "", "", "", "", ""};
// For the Asm record. c_kix has the same mark with the line-start flag set.
const TwEditorLangComments c_semicolon = {0, ";", "", "", "", "", ""};
// The exclamation mark of free-form Fortran. The Fortran 77 record has no comment entry, since
// fixed-form source marks comments by a sign in the first column.
const TwEditorLangComments c_fortran = {0, "!", "", "", "", "", ""};
// CSS has just the enclosing form of comment, so the stream pair is the one that carries marks.
const TwEditorLangComments c_css = {0, "", "", "", "", "/*", "*/"};
// The same marks as c_cpp, but with the 1 that puts the line mark at the start of the line.
const TwEditorLangComments c_povray = {1, "//", "/*", "*", "*/", "/*", "*/"};
const TwEditorLangComments c_nsis = {1, ";", "/*", ";", "*/", "/*", "*/"};
// For Tex and Metapost: the % goes to the start of the line, where c_percent would keep to the
// indentation.
const TwEditorLangComments c_percentAtStart = {1, "%", "", "", "", "", ""};
// Backslash comments run to the end of the line, so repeating the mark in each row of a box is
// enough. The stream pair is the parenthesis comment. Each doubled backslash is a single one in
// the mark.
const TwEditorLangComments c_forth = {0, "\\", "\\", "\\", "\\", "(", ")"};
// As c_semicolon, with the mark at the start of the line.
const TwEditorLangComments c_kix = {1, ";", "", "", "", "", ""};
// The // of the e language, at the start of the line.
const TwEditorLangComments c_specman = {1, "//", "", "", "", "", ""};
// Box and stream both use #CS and #CE, the directives that start and end a comment block in
// AutoIt. They are directives on lines of their own, unlike the semicolon, which ends with its
// line.
const TwEditorLangComments c_au3 = {1, ";", "#CS", "", "#CE", "#CS", "#CE"};

// ---------------------------------------------------------------- blocks

const TwEditorLangBlock b_braces = {10, "{", 10, "}"};
// Block words carry the style the lexer gives them (keywords, or operators for braces).
const TwEditorLangBlock b_pascal = {wxSTC_PAS_WORD, "begin", wxSTC_PAS_WORD, "end"};
// Either "then" or "is" opens a block: the words in one string are alternatives, separated by
// spaces. A single "end" closes all of them, as in "end if" and "end loop", where the word after
// it isn't part of the entry.
const TwEditorLangBlock b_ada = {wxSTC_ADA_WORD, "then is", wxSTC_ADA_WORD, "end"};
// Eight alternative openers share the one closing word. They must also be in kw_eiffel, since
// otherwise the lexer would give them the identifier style and not the keyword style named here.
// Both Eiffel records use the entry.
const TwEditorLangBlock b_eiffel = {
    wxSTC_EIFFEL_WORD, "check debug deferred do from if inspect once", wxSTC_EIFFEL_WORD, "end"};
// The same braces as b_braces with another style number: Tcl's operator style is 6, while the 10
// of b_braces is the modifier style in this lexer.
const TwEditorLangBlock b_tcl = {wxSTC_TCL_OPERATOR, "{", wxSTC_TCL_OPERATOR, "}"};
// The 5 is wxSTC_CSS_OPERATOR. b_braces can't be used here, because its 10 is the ID selector
// style in the CSS lexer.
const TwEditorLangBlock b_css = {5, "{", 5, "}"};
// The 5 is wxSTC_AU3_KEYWORD. Nine openers and nine closers are each given in three spellings,
// such as "elseif", "ElseIf" and "ELSEIF"; a new word needs all three. "case", "else" and "elseif"
// are in both strings because they end one branch and begin the next. Each piece of the joined
// string has to end in a space, or the last word of one line would merge with the first of the
// next.
const TwEditorLangBlock b_au3 = {
    5,
    "case if do for func else elseif while select Case If Do For Func Else ElseIf While Select "
    "CASE IF DO FOR FUNC ELSE ELSEIF WHILE SELECT",
    5,
    "case else endif elseif endfunc endselect next until wend Case Else EndIf ElseIf EndFunc "
    "EndSelect Next Until Wend CASE ELSE ENDIF ELSEIF ENDFUNC ENDSELECT NEXT UNTIL WEND"};

// ---------------------------------------------------------------- preprocessor

const TwEditorLangPreproc p_cpp = {"#", "if ifdef ifndef", "else elif", "endif"};
// The four fields are the sign that introduces a directive, the openers, the middle words and the
// closers. Makefile directives such as !IFDEF use an exclamation mark and capitals. The middle
// words include joined forms such as "ELSEIFNDEF", which are words of their own.
const TwEditorLangPreproc p_makefile = {"!", "IF IFDEF IFNDEF", "ELSE ELSEIF ELSEIFDEF ELSEIFNDEF",
                                        "ENDIF"};
// A single "end" closes each kind of opener, which covers loops and macros besides the
// conditionals. In an #if inside a #while, therefore, the first #end belongs to the #if and the
// second to the #while.
const TwEditorLangPreproc p_povray = {"#", "if ifdef ifndef switch while macro", "else", "end"};
// Directives start with a back tick, as in `ifdef. The words are the same as in C, with "ifdef" as
// the one opener.
const TwEditorLangPreproc p_verilog = {"`", "ifdef", "else", "endif"};
// The closer is a brace and not a word: in the e language the text governed by #ifdef is enclosed
// in braces, so the } ends it.
const TwEditorLangPreproc p_specman = {"#", "ifdef ifndef", "else", "}"};

// ---------------------------------------------------------------- records

#define TW_STYLES(map) map, static_cast<int>(std::size(map))
// Gives two fields at once, the array and its length, so that a word list can grow without a count
// to adjust. std::size accepts arrays and not pointers, so passing a kw_ string pointer in place
// of a w_ array fails to compile.
#define TW_WORDS(list) list, static_cast<int>(std::size(list))
// Fills the same two fields for a language without word lists. It has to stand where TW_WORDS
// would, or the fields after it would shift by two.
#define TW_NO_WORDS nullptr, 0

// Couples a language id with its record, so the table may list languages in any order. A record
// gives, in order: name, lexer, file patterns, style map and count, word lists and count, and
// pointers to comment, block and preprocessor words, null where the language has none. The number
// after the pointers is a lexer style, as the named constants for Pascal, Baan and VHDL show;
// Python's 10 is wxSTC_P_OPERATOR. Records may share maps and lists, so a change to s_cpp or
// c_hash reaches each language that points to it.
struct TableEntry
{
    // One of the TWE_LANG_* values, used as an index by TwGetBuiltinLanguage. It must lie from 0
    // to below TWE_LANG__MAX, as the filling loop doesn't check it. If two entries had the same
    // id, the later one would take the slot.
    int id;
    // Held by value, so the record lives as long as s_table, which is until the program ends. Its
    // address is what callers receive, and the pointers inside refer to other static data in the
    // same way.
    TwEditorLangRecord record;
};

// clang-format off
TableEntry s_table[] = {
    {TWE_LANG_TEXT, {"Text", wxSTC_LEX_NULL, "*.txt;*.log;*.lst;*.doc;*.diz;*.nfo",
        TW_STYLES(s_text), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_PYTHON, {"Python", wxSTC_LEX_PYTHON, "*.py;*.pyw",
        TW_STYLES(s_python), TW_WORDS(w_python), &c_hash, nullptr, nullptr, 10, 0, 0}},
    {TWE_LANG_CPP, {"C/C++", wxSTC_LEX_CPP, "*.c;*.cc;*.cpp;*.cxx;*.h;*.hh;*.hpp;*.hxx;*.sma",
        TW_STYLES(s_cpp), TW_WORDS(w_cpp), &c_cpp, &b_braces, &p_cpp, 10, 0, 0}},
    {TWE_LANG_HTML, {"HTML", wxSTC_LEX_HTML,
        "*.html;*.htm;*.asp;*.shtml;*.htd;*.jsp;*.php3;*.phtml;*.php;*.htt;*.cfm;*.tpl;*.dtd;*.hta",
        TW_STYLES(s_html), TW_WORDS(w_html), nullptr, nullptr, nullptr, 0, 0, 0}},
    // XML shows only the first 32 entries of HTML's map: the plain markup styles.
    {TWE_LANG_XML, {"XML", wxSTC_LEX_XML,
        "*.vxml;*.xml;*.xsl;*.svg;*.xul;*.xsd;*.dtd;*.xslt;*.axl;*.xrc;*.rdf",
        s_html, 32, TW_NO_WORDS, nullptr, nullptr, nullptr, 31, 0, 0}},
    {TWE_LANG_PERL, {"Perl", wxSTC_LEX_PERL, "*.pl;*.pm;*.cgi;*.pod",
        TW_STYLES(s_perl), TW_WORDS(w_perl), &c_hash, &b_braces, nullptr, 10, 0, 0}},
    {TWE_LANG_SQL, {"SQL", wxSTC_LEX_SQL, "*.sql",
        TW_STYLES(s_sql), TW_WORDS(w_sql), nullptr, nullptr, nullptr, 10, 0, 0}},
    {TWE_LANG_VB, {"Visual Basic", wxSTC_LEX_VB, "*.vb;*.bas;*.frm;*.cls;*.ctl;*.pag;*.dsr;*.dob",
        TW_STYLES(s_vb), TW_WORDS(w_vb), &c_vb, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_PROPERTIES, {"Properties", wxSTC_LEX_PROPERTIES,
        "*.properties;*.ini;*.inf;*.reg;*.url;*.cfg;*.cnf;*.aut",
        TW_STYLES(s_props), TW_NO_WORDS, &c_hash, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_ERRORLIST, {"ErrorList", wxSTC_LEX_ERRORLIST, "",
        TW_STYLES(s_errorlist), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_MAKEFILE, {"Makefile", wxSTC_LEX_MAKEFILE, "Makefile;makefile.*;configure.*;*.mak",
        TW_STYLES(s_makefile), TW_NO_WORDS, &c_hash, nullptr, &p_makefile, 0, 0, 0}},
    {TWE_LANG_BATCH, {"Batch", wxSTC_LEX_BATCH, "*.bat;*.cmd;*.nt",
        TW_STYLES(s_batch), TW_WORDS(w_batch), &c_batch, nullptr, nullptr, 0, 0, 0}},
    // The control has no XCode lexer; the null lexer shows it as plain text.
    {TWE_LANG_XCODE, {"XCode", wxSTC_LEX_NULL, "",
        TW_STYLES(s_text), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_LATEX, {"LaTex", wxSTC_LEX_LATEX, "*.tex;*.sty;*.aux;*.toc;*.idx;",
        TW_STYLES(s_latex), TW_WORDS(w_latex), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_LUA, {"Lua", wxSTC_LEX_LUA, "*.lua",
        TW_STYLES(s_lua), TW_WORDS(w_lua), &c_lua, nullptr, nullptr, 10, 0, 0}},
    {TWE_LANG_DIFF, {"Diff", wxSTC_LEX_DIFF, "*.diff;*.patch",
        TW_STYLES(s_diff), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_CONF, {"Conf", wxSTC_LEX_CONF, "*.conf;.htaccess",
        TW_STYLES(s_conf), TW_WORDS(w_conf), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_PASCAL, {"Pascal", wxSTC_LEX_PASCAL, "*.dpr;*.dpk;*.pas;*.dfm;*.inc;*.pp",
        TW_STYLES(s_pascal), TW_WORDS(w_pascal), nullptr, &b_pascal, nullptr, wxSTC_PAS_OPERATOR, 0, 0}},
    {TWE_LANG_AVENUE, {"Avenue", wxSTC_LEX_AVE, "*.ave",
        TW_STYLES(s_avenue), TW_WORDS(w_avenue), &c_avenue, nullptr, nullptr, 10, 0, 0}},
    {TWE_LANG_ADA, {"Ada", wxSTC_LEX_ADA, "*.ads;*.adb",
        TW_STYLES(s_ada), TW_WORDS(w_ada), &c_ada, &b_ada, nullptr, 4, 0, 0}},
    {TWE_LANG_LISP, {"Lisp", wxSTC_LEX_LISP, "*.lsp;*.lisp",
        TW_STYLES(s_lisp), TW_WORDS(w_lisp), &c_lisp, nullptr, nullptr, 10, 0, 0}},
    {TWE_LANG_RUBY, {"Ruby", wxSTC_LEX_RUBY, "*.rb;*.rbw",
        TW_STYLES(s_ruby), TW_WORDS(w_ruby), &c_hash, nullptr, nullptr, 10, 0, 0}},
    {TWE_LANG_EIFFEL, {"Eiffel", wxSTC_LEX_EIFFEL, "*.e",
        TW_STYLES(s_eiffel), TW_WORDS(w_eiffel), nullptr, &b_eiffel, nullptr, 6, 0, 0}},
    {TWE_LANG_EIFFELKW, {"EiffelKW", wxSTC_LEX_EIFFELKW, "*.e",
        TW_STYLES(s_eiffel), TW_WORDS(w_eiffel), nullptr, &b_eiffel, nullptr, 6, 0, 0}},
    {TWE_LANG_TCL, {"TCL", wxSTC_LEX_TCL, "*.tcl",
        TW_STYLES(s_tcl), TW_WORDS(w_tcl), &c_tcl, &b_tcl, nullptr, 6, 0, 0}},
    {TWE_LANG_NNCRONTAB, {"NNCronTab", wxSTC_LEX_NNCRONTAB, "*.tab;*.spf",
        TW_STYLES(s_nncrontab), TW_WORDS(w_nncrontab), &c_nncrontab, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_BULLANT, {"Bullant", wxSTC_LEX_BULLANT, "*.ant",
        TW_STYLES(s_bullant), TW_WORDS(w_bullant), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_VBSCRIPT, {"VB Script", wxSTC_LEX_VBSCRIPT, "*.vbs;*.dsm",
        TW_STYLES(s_vb), TW_WORDS(w_vbscript), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_BAAN, {"Baan", wxSTC_LEX_BAAN, "*.bc;*.cln",
        TW_STYLES(s_baan), TW_NO_WORDS, &c_baan, nullptr, &p_cpp, wxSTC_BAAN_OPERATOR, 0, 0}},
    {TWE_LANG_MATLAB, {"Matlab", wxSTC_LEX_MATLAB, "*.m;*.matlab",
        TW_STYLES(s_matlab), TW_WORDS(w_matlab), &c_percent, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_SCRIPTOL, {"Scriptol", wxSTC_LEX_SCRIPTOL, "*.sol",
        TW_STYLES(s_scriptol), TW_WORDS(w_scriptol), &c_scriptol, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_ASM, {"Asm", wxSTC_LEX_ASM, "*.asm",
        TW_STYLES(s_asm), TW_WORDS(w_asm), &c_semicolon, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_CPPNOCASE, {"C/C++ nocase", wxSTC_LEX_CPPNOCASE, "",
        TW_STYLES(s_cpp), TW_WORDS(w_cpp), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_FORTRAN, {"Fortran", wxSTC_LEX_FORTRAN, "*.f90;*.f95;*.f2k;*.f;*.for",
        TW_STYLES(s_fortran), TW_WORDS(w_fortran), &c_fortran, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_FORTRAN77, {"Fortran 77", wxSTC_LEX_F77, "*.f;*.for",
        TW_STYLES(s_fortran), TW_WORDS(w_fortran), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_CSS, {"Cascade Style Sheet (CSS)", wxSTC_LEX_CSS, "*.css",
        TW_STYLES(s_css), TW_WORDS(w_css), &c_css, &b_css, nullptr, 0, 0, 0}},
    {TWE_LANG_POVRAY, {"PovRay", wxSTC_LEX_POV, "*.pov;*.inc",
        TW_STYLES(s_povray), TW_WORDS(w_povray), &c_povray, nullptr, &p_povray, 4, 0, 0}},
    {TWE_LANG_LOUT, {"Lout", wxSTC_LEX_LOUT, "*.lt",
        TW_STYLES(s_lout), TW_WORDS(w_lout), &c_hash, nullptr, nullptr, 8, 0, 0}},
    {TWE_LANG_ESCRIPT, {"EScript", wxSTC_LEX_ESCRIPT, "*.src;*.em",
        TW_STYLES(s_escript), TW_WORDS(w_escript), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_POSTSCRIPT, {"PostScript", wxSTC_LEX_PS, "*.ps",
        TW_STYLES(s_postscript), TW_WORDS(w_postscript), &c_percent, nullptr, nullptr, 11, 0, 0}},
    {TWE_LANG_NSIS, {"NSIS", wxSTC_LEX_NSIS, "*.nsi;*.nsh",
        TW_STYLES(s_nsis), TW_WORDS(w_nsis), &c_nsis, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_MMIXAL, {"MMixal", wxSTC_LEX_MMIXAL, "*.mms",
        TW_STYLES(s_mmixal), TW_WORDS(w_mmixal), &c_percent, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_CLW, {"CLW", wxSTC_LEX_CLW, "",
        TW_STYLES(s_clw), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_CLWNOCASE, {"CLW nocase", wxSTC_LEX_CLWNOCASE, "",
        TW_STYLES(s_clw), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_LOT, {"Lot", wxSTC_LEX_LOT, "*.lot",
        TW_STYLES(s_lot), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_YAML, {"YAML", wxSTC_LEX_YAML, "*.yaml;*.yml",
        TW_STYLES(s_yaml), TW_WORDS(w_yaml), &c_hash, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_TEX, {"Tex", wxSTC_LEX_TEX, "*.tex;*.sty;",
        TW_STYLES(s_tex), TW_NO_WORDS, &c_percentAtStart, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_METAPOST, {"Metapost", wxSTC_LEX_METAPOST, "*.mp;*.mpx;",
        TW_STYLES(s_metapost), TW_WORDS(w_metapost), &c_percentAtStart, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_POWERBASIC, {"PowerBasic", wxSTC_LEX_POWERBASIC, "",
        TW_STYLES(s_vb), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_FORTH, {"Forth", wxSTC_LEX_FORTH, "*.forth",
        TW_STYLES(s_forth), TW_WORDS(w_forth), &c_forth, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_ERLANG, {"Erlang", wxSTC_LEX_ERLANG, "",
        TW_STYLES(s_erlang), TW_WORDS(w_erlang), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_OCTAVE, {"Octave", wxSTC_LEX_OCTAVE, "*.m;*.octave",
        TW_STYLES(s_matlab), TW_WORDS(w_matlab), &c_hash, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_MSSQL, {"MSSQL", wxSTC_LEX_MSSQL, "",
        TW_STYLES(s_mssql), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_VERILOG, {"Verilog", wxSTC_LEX_VERILOG, "",
        TW_STYLES(s_verilog), TW_WORDS(w_verilog), nullptr, nullptr, &p_verilog, 10, 0, 0}},
    {TWE_LANG_KIX, {"KIX", wxSTC_LEX_KIX, "*.kix",
        TW_STYLES(s_kix), TW_WORDS(w_kix), &c_kix, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_GUI3CLI, {"Gui3Cli", wxSTC_LEX_GUI4CLI, "",
        TW_STYLES(s_gui4cli), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_SPECMAN, {"Specman", wxSTC_LEX_SPECMAN, "*.e",
        TW_STYLES(s_specman), TW_WORDS(w_specman), &c_specman, nullptr, &p_specman, 10, 0, 0}},
    {TWE_LANG_AU3, {"AU3", wxSTC_LEX_AU3, "*.au3",
        TW_STYLES(s_au3), TW_WORDS(w_au3), &c_au3, &b_au3, nullptr, 0, 0, 0}},
    {TWE_LANG_APDL, {"APDL", wxSTC_LEX_APDL, "",
        TW_STYLES(s_apdl), TW_NO_WORDS, nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_BASH, {"BASH", wxSTC_LEX_BASH, "*.sh;*.bsh;configure",
        TW_STYLES(s_bash), TW_WORDS(w_bash), &c_hash, nullptr, nullptr, 7, 0, 0}},
    {TWE_LANG_ASN1, {"ASN1", wxSTC_LEX_ASN1, "*.mib",
        TW_STYLES(s_asn1), TW_WORDS(w_asn1), nullptr, nullptr, nullptr, 0, 0, 0}},
    {TWE_LANG_VHDL, {"VHDL", wxSTC_LEX_VHDL, "*.vhd;*.vhdl",
        TW_STYLES(s_vhdl), TW_WORDS(w_vhdl), &c_ada, nullptr, nullptr, wxSTC_VHDL_OPERATOR, 0, 0}},
    {TWE_LANG_JAVA, {"Java", wxSTC_LEX_CPP, "*.java;*.class",
        TW_STYLES(s_cpp), TW_WORDS(w_java), &c_cpp, &b_braces, nullptr, 0, 0, 0}},
    {TWE_LANG_JAVASCRIPT, {"JavaScript", wxSTC_LEX_CPP, "*.js",
        TW_STYLES(s_cpp), TW_WORDS(w_javascript), &c_cpp, &b_braces, nullptr, 0, 0, 0}},
    {TWE_LANG_RC, {"RC", wxSTC_LEX_CPP, "*.rc;*.rc2;*.dl",
        TW_STYLES(s_cpp), TW_WORDS(w_rc), &c_cpp, &b_braces, nullptr, 0, 0, 0}},
    {TWE_LANG_CS, {"CS", wxSTC_LEX_CPP, "*.cs",
        TW_STYLES(s_cpp), TW_WORDS(w_cs), &c_cpp, &b_braces, nullptr, 0, 0, 0}},
    {TWE_LANG_D, {"D", wxSTC_LEX_CPP, "*.d",
        TW_STYLES(s_cpp), TW_WORDS(w_d), &c_cpp, &b_braces, nullptr, 0, 0, 0}},
    {TWE_LANG_IDL, {"IDL", wxSTC_LEX_CPP, "*.idl;*.odl",
        TW_STYLES(s_cpp), TW_WORDS(w_idl), &c_cpp, &b_braces, nullptr, 0, 0, 0}},
    {TWE_LANG_PLSQL, {"PL-SQL", wxSTC_LEX_SQL, "*.spec;*.body;*.sps;*.spb;*.sf;*.sp",
        TW_STYLES(s_sql), TW_WORDS(w_plsql), nullptr, nullptr, nullptr, 0, 0, 0}},
};
// clang-format on

} // namespace

// Returns the built-in record for an id, or null if the id is out of range or has no entry. The
// first call builds an index from s_table; later calls just read one slot. The caller gets a
// pointer to the shared static record and not a copy: it must not delete it, and a change made
// through it is seen by everyone who asks for the same id afterwards.
TwEditorLangRecord* TwGetBuiltinLanguage(int id)
{
    // Slots filled once from the entries; ids without an entry stay null.
    static TwEditorLangRecord* const* const slots = [] {
        // Static, because the pointer returned by the lambda must stay valid after the lambda
        // ends. The empty braces set each slot to null, and the loop below overwrites just those
        // slots that have an entry.
        static TwEditorLangRecord* filled[TWE_LANG__MAX] = {};
        // The reference matters: a copy of the entry would be gone after each turn, and the stored
        // address would point to nothing. Because s_table isn't const, the address is that of a
        // record which can be changed.
        for (TableEntry& entry : s_table)
            filled[entry.id] = &entry.record;
        // The array turns into a pointer to its first slot here. The lambda runs once, as the
        // initializer of a local static, and C++ makes sure that two threads calling for the first
        // time don't both run it.
        return filled;
    }();
    // Checked before the slot is read, as the id may come from outside. TWE_LANG__MAX is the
    // number of slots and not a valid id, so both -1 and TWE_LANG__MAX give null.
    if (id < 0 || id >= TWE_LANG__MAX)
        return nullptr;
    // An id within the range may still give null if s_table has no entry for it, so a caller needs
    // the null check even for a valid id.
    return slots[id];
}
