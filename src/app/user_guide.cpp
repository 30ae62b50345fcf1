// The editor's user guide, kept in the program as one UTF-8 page. It
// describes the editor as it is; the debugger has its own page in the
// program's folder under SketchUp.
#include "app/user_guide.h"

namespace {

// clang-format off
const char USER_GUIDE[] = u8R"guide(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Tarnwick editor: user guide</title>
</head>
<body>
<h1>Tarnwick editor: user guide</h1>

<p><a href="#overview">Overview</a> |
<a href="#references">References</a> |
<a href="#features">Features</a> |
<a href="#running">Running the Editor</a> |
<a href="#editors">Editors</a> |
<a href="#keys">Key and Mouse Mapping</a> |
<a href="#splitting">Splitting Editors</a> |
<a href="#notebook">Notebook</a> |
<a href="#menus">Menu Items</a> |
<a href="#prefdialog">Preferences Dialog</a></p>

<h2><a name="overview">Overview</a></h2>
<p>Tarnwick is a programmer's editor for Ruby scripts and a front end for
debugging them inside SketchUp. This page describes the editor: its
windows, menus, keys and preferences. The debugger (the <b>Debug</b> menu,
breakpoints, the debugger console) is described in the page that
<b>Help &gt; Tarnwick...</b> opens.</p>
<p>The main window holds a notebook with one page per open document, a
sidebar with a file tree, a toolbar and a status line. Every page is an
editor that can be split in two views of the same document. Settings are kept
in a text configuration file and are read again at the next start.</p>

<h2><a name="references">References</a></h2>
<ul>
<li>The editing component is the styled-text control of the wxWidgets
toolkit, which carries the Scintilla editing component and its lexers.
Scintilla's own documentation explains the behaviour of folding, markers,
indicators and the lexers in depth.</li>
<li>The regular expressions of the find and replace window follow the
syntax of Scintilla's regular-expression search (or POSIX syntax when that
option is checked).</li>
<li>The Ruby language: its reference documentation describes the syntax
that the highlighter and the <b>Ruby Beautify</b> command follow.</li>
</ul>

<h2><a name="features">Features (at a glance)</a></h2>
<ul>
<li>Syntax highlighting for 69 languages, Ruby among them, chosen by the
file's extension or by hand.</li>
<li>Code folding, bookmarks, line numbers, indentation guides and a long-line
marker.</li>
<li>Many documents in a notebook, each page splittable horizontally or
vertically.</li>
<li>Find and replace in the current document or all open documents, with
regular expressions, "find all" result lists and bookmarking of every
match.</li>
<li>Export to HTML, XHTML with a style sheet, RTF, PDF, LaTeX and XML;
printing with preview.</li>
<li>Line editing commands: cut, copy, delete, transpose and duplicate the
current line.</li>
<li>Text tools: upper and lower case, indent and unindent, join and split
lines, tabs to spaces and back, end-of-line conversion, trailing white space
removal, inserting text at a column and arranging lines in columns.</li>
<li>Abbreviations that expand into code templates (<b>Abbrev-Complete</b>,
Ctrl-J), a key-binding editor with named profiles, scrolling by dragging
with the mouse, and middle-button select-and-paste.</li>
<li>A Ruby re-indenter (<b>Tools &gt; Ruby Beautify</b>).</li>
<li>Files in UTF-8, in Windows-1252 (Latin-1's letters among them) when
they are not UTF-8, each saved in the encoding it was read in, and in UTF-16
with a byte order mark; and the three end-of-line kinds.</li>
</ul>

<h2><a name="running">Running the Editor</a></h2>
<p>Start the program with the files to open on its command line:</p>
<pre>tarnwick [options] [file ...]</pre>
<table border="1" cellpadding="3">
<tr><th>Option</th><th>Meaning</th></tr>
<tr><td><tt>-h</tt>, <tt>--help</tt></td><td>shows the options and ends</td></tr>
<tr><td><tt>-1</tt>, <tt>--single</tt></td><td>one editor without the notebook</td></tr>
<tr><td><tt>-r</tt>, <tt>--recurse</tt></td><td>opens the files matching each name (wildcards allowed) in its folder and every folder below it</td></tr>
<tr><td><tt>-n</tt>, <tt>--noautosketchup</tt></td><td>does not start SketchUp at start-up</td></tr>
<tr><td><tt>-c</tt> <i>file</i>, <tt>--config</tt> <i>file</i></td><td>keeps the settings in that file</td></tr>
<tr><td><tt>-v</tt> <i>n</i>, <tt>--suver</tt> <i>n</i></td><td>the SketchUp version to look for (7 unless given)</td></tr>
</table>
<p>A file named on the command line that does not exist opens as a new,
empty document under that name; it is created when you save it. Names with
wildcards are only expanded with <tt>-r</tt>; otherwise the program tells you
which names it could not open.</p>
<p>The window's size and place, the sidebar, the recent files, the find
options and all preferences are saved when the program ends and restored at
the next start.</p>

<h2><a name="editors">Editors</a></h2>
<p>Each editor shows one document. The title bar names the current
document; a <b>*</b> before the name means it has unsaved changes. The status
line shows the caret's line and column, the number of lines, the document's
length in characters and the insert or overwrite mode.</p>
<p>The editor has up to three margins at its left side: line numbers, a
marker margin (bookmarks, breakpoints and the debugger's current line) and a
folding margin. Click the folding margin's boxes to fold and unfold blocks.
<b>View &gt; Margins</b> shows or hides each margin.</p>
<p>When a file is changed by another program while it is open, the editor
asks whether to load it again. Closing a document with unsaved changes asks
whether to save them first.</p>
<p>The right mouse button opens a pop-up menu with the most used editing
commands (unless drag-scrolling uses the right button, see below).</p>

<h2><a name="keys">Key and Mouse Mapping</a></h2>
<p>The menus show the shortcut of each command. The most used ones:</p>
<table border="1" cellpadding="3">
<tr><th>Keys</th><th>Command</th></tr>
<tr><td>Ctrl-Shift-N, Ctrl-O, Ctrl-S, Alt-S, Ctrl-Shift-S</td><td>new, open, save, save as, save all</td></tr>
<tr><td>Ctrl-Shift-Q</td><td>close the current page</td></tr>
<tr><td>Ctrl-P, Ctrl-Shift-P</td><td>print, print preview</td></tr>
<tr><td>Ctrl-X, Ctrl-C, Ctrl-V, Alt-Shift-V</td><td>cut, copy, paste, paste as a rectangle</td></tr>
<tr><td>Ctrl-Z, Ctrl-Y</td><td>undo, redo</td></tr>
<tr><td>Ctrl-A</td><td>select all</td></tr>
<tr><td>Ctrl-F, F3, Shift-F3, Ctrl-R</td><td>find, find next, find prior, replace</td></tr>
<tr><td>Ctrl-G</td><td>go to a line</td></tr>
<tr><td>Ctrl-L, Ctrl-Shift-T, Ctrl-Shift-L, Ctrl-T, Ctrl-D</td><td>line cut, copy, delete, transpose, duplicate</td></tr>
<tr><td>Ctrl-Shift-U, Ctrl-U</td><td>selection to upper case, to lower case</td></tr>
<tr><td>Ctrl-W</td><td>remove trailing white space</td></tr>
<tr><td>Ctrl-I</td><td>insert text</td></tr>
<tr><td>Ctrl-J</td><td>expand the abbreviation before the caret</td></tr>
<tr><td>F4, Shift-F4</td><td>toggle a bookmark, clear all bookmarks</td></tr>
<tr><td>F5, F6, Shift-F5, Shift-F6</td><td>previous, next, first, last bookmark</td></tr>
<tr><td>F8, Shift-F8</td><td>next page, previous page</td></tr>
<tr><td>F11</td><td>full screen</td></tr>
<tr><td>Ctrl-Q</td><td>exit</td></tr>
</table>
<p>Shift with the arrow keys extends the selection; Shift and Alt with the
arrow keys or the mouse select a rectangle. Every shortcut can be changed in
<b>Preferences &gt; KeyBinder...</b>, where shortcuts are kept in named
profiles.</p>
<p>The mouse:</p>
<ul>
<li><b>Dragging with the right button</b> (or the middle button, as set in
the drag-scroll settings) scrolls the editor, the console, dialogs and help
pages in the direction of the drag; the faster the drag, the further it
scrolls.</li>
<li><b>The middle button</b> pastes: with no selection it pastes the
clipboard at the pointer; with a selection it copies the selection to the
place under the pointer, or, inside the selection, puts it on the
clipboard.</li>
<li><b>The wheel</b> scrolls; with Ctrl held it makes the text larger or
smaller.</li>
<li>A double click in the marker margin toggles a bookmark.</li>
</ul>

<h2><a name="splitting">Splitting Editors</a></h2>
<p>Every page can show its document in two views, one above the other
(<b>Window &gt; Split editor horizontally</b>) or side by side
(<b>Split editor vertically</b>). The small buttons at the ends
of the scroll bars split the view too, and <b>Unsplit editor</b> goes back to
one view. Both views edit the same text: a change in one shows at once in
the other, while each keeps its own caret, selection and scroll position.
Drag the bar between the views to share the space differently.</p>

<h2><a name="notebook">Notebook</a></h2>
<p>The notebook holds one page per document, with the file's name on its
tab; the tabs are kept in name order. Click a tab to bring its document
forward, or use F8 and Shift-F8. The pop-up menu of the tabs opens an empty
page or files, saves all files, moves to another page and closes one page or
all of them. <b>Window &gt; Windows...</b> lists every open document, where
you can bring one forward, save or close several at once.</p>
<p>Files dropped on the window from a file manager open in new pages. A file
that is already open is not opened twice: its page is brought forward.</p>

<h2><a name="menus">Menu Items</a></h2>

<h3>File</h3>
<ul>
<li><b>New...</b> clears the current editor for a new document; in the
notebook it asks for a name and opens a new page.</li>
<li><b>Open...</b> opens one or more files.</li>
<li><b>Close current page</b>, <b>Close all pages...</b></li>
<li><b>Save</b>, <b>Save As...</b>, <b>Save All</b>.</li>
<li><b>Export...</b> writes the document, with its colours, as HTML, XHTML
with a style sheet, RTF, PDF, LaTeX or XML.</li>
<li><b>Document properties...</b> shows the file's name, size and times, the
document's language, and its counts of lines, characters, words, tabs and line
ends of each kind.</li>
<li><b>Print...</b>, <b>Print preview...</b>, <b>Printer setup...</b>,
<b>Printer page setup...</b> and <b>Printer options...</b> (magnification,
colour mode, wrapping and line numbers of the printout).</li>
<li>The recently opened files, then <b>Exit</b>.</li>
</ul>

<h3>Edit</h3>
<ul>
<li><b>Cut</b>, <b>Copy</b>, <b>Paste</b>, <b>Paste Rect</b> and
<b>Select All</b>.</li>
<li><b>Line Editing</b>: cut, copy, delete, transpose and duplicate the
current line.</li>
<li><b>Find...</b>, <b>Find Next</b>, <b>Find Prior</b>, <b>Replace...</b>:
the find and replace window searches down or up, for whole words, word
starts, with case, with regular expressions, in the selection, the document
or all open documents; it can list all matches or bookmark them.</li>
<li><b>Go To...</b> moves to a line number.</li>
<li><b>Undo</b>, <b>Redo</b>.</li>
<li><b>Readonly</b> protects the document from changes.</li>
</ul>

<h3>Tools</h3>
<ul>
<li><b>Selection uppercase</b>, <b>Selection lowercase</b>.</li>
<li><b>Increase indent</b>, <b>Decrease indent</b> of the selected lines or
the current line.</li>
<li><b>Join selected lines</b>, <b>Split selected lines</b> (at the long-line
column).</li>
<li><b>Convert tabs to spaces</b>, <b>Convert spaces to tabs</b>.</li>
<li><b>Convert EOL characters...</b> of the whole document.</li>
<li><b>Remove trailing whitespace</b>.</li>
<li><b>Insert text...</b> prepends, appends or inserts a text at a column of
every selected line.</li>
<li><b>Columnize...</b> arranges the selected lines in columns at the given
separators.</li>
<li><b>Abbrev-Complete</b> expands the abbreviation before the caret.</li>
<li><b>Ruby Beautify</b> re-indents the whole Ruby document in one undo step;
when its blocks do not balance it says so and changes nothing.</li>
</ul>

<h3>View</h3>
<ul>
<li><b>Wrap text to window</b>.</li>
<li><b>Show EOL</b>, <b>Show whitespace</b>.</li>
<li><b>Guides</b>: indentation guides, the long-line guide and its
column.</li>
<li><b>Margins</b>: line numbers, markers and folding.</li>
<li><b>Folding</b>: toggle the current fold, collapse or expand folds below
or above a level, collapse or expand all.</li>
<li><b>Syntax coloring</b> and the document's language.</li>
<li><b>Scale font size...</b>, <b>Show fullscreen</b>.</li>
</ul>

<h3>Bookmarks</h3>
<ul>
<li><b>Toggle bookmark</b> on the caret's line.</li>
<li><b>First</b>, <b>Previous</b>, <b>Next</b> and <b>Last bookmark</b>.</li>
<li><b>Clear all bookmarks</b>.</li>
</ul>

<h3>Preferences</h3>
<ul>
<li><b>Show preference dialog...</b> (below).</li>
<li><b>Use tabs</b>, <b>Tab indents</b>, <b>Backspace unindents</b>,
<b>Auto indent</b>, <b>Set tab width...</b>, <b>Set indent width...</b> and
<b>EOL Mode...</b> for the current document.</li>
<li><b>Save preferences</b> writes the preferences to the configuration
file now.</li>
<li><b>Abbreviations...</b> edits the abbreviations and their templates.</li>
<li><b>KeyBinder...</b> edits the shortcuts and their profiles.</li>
</ul>

<h3>Window</h3>
<ul>
<li><b>Unsplit editor</b>, <b>Split editor horizontally</b>, <b>Split editor
vertically</b>.</li>
<li><b>Show sidebar</b> with the file tree.</li>
<li><b>Previous page</b>, <b>Next page</b>.</li>
<li><b>Windows...</b> manages the open documents.</li>
</ul>

<h3>Help</h3>
<ul>
<li><b>About...</b> shows the program's version.</li>
<li><b>Editor...</b> shows this page.</li>
<li><b>Tarnwick...</b> shows the debugging help kept in Tarnwick's folder
under SketchUp's plug-in folder.</li>
</ul>

<h2><a name="prefdialog">Preferences Dialog</a></h2>
<p><b>Preferences &gt; Show preference dialog...</b> opens the dialog. It
works on copies of the settings: <b>Apply</b> or <b>OK</b> brings them to
every open editor, <b>Cancel</b> drops them, and <b>Default</b> puts back the
program's defaults on the page shown.</p>

<h3>View</h3>
<p>The font scale, the long-line guide (off, a line, or a coloured
background) and its column, the line-number and marker margins, the caret
line's highlight, and the caret's width and blink period.</p>

<h3>Tabs and EOL</h3>
<p>Whether the Tab key inserts tabs or spaces and whether it indents, the
tab and indent widths, Backspace unindenting, auto indent, indentation
guides, the end-of-line kind of new lines, and showing end-of-line
characters and white space.</p>

<h3>Folding and Wrapping</h3>
<p>The folding margin, which kinds of blocks fold, the look of the fold
markers, wrapping of long lines, the wrap flags and where they show, and the
indent of continued lines.</p>

<h3>Printing</h3>
<p>The magnification of the printout, its colour mode (as on screen, black
on white, inverted or without background), wrapping of long lines and line
numbers.</p>

<h3>Loading and Saving</h3>
<p>Whether a file's language is chosen from its name when it loads, how
Unicode files are recognised, and whether trailing white space is removed
and end-of-line characters converted when a file is saved.</p>

<h3>Highlighting</h3>
<p>Syntax colouring, colouring of preprocessor lines, and highlighting of
matching braces.</p>

<h3>Styles and Languages</h3>
<p>The <b>Styles</b> page sets the font, size, colours, bold, italic and
underline of every style (the default text, comments, strings, keywords,
numbers, operators and the editor's own colours), with a preview. The
<b>Languages</b> page chooses, for each language, the file extensions that
select it, its keyword lists, and which styles it uses.</p>

</body>
</html>
)guide";
// clang-format on

} // namespace

// Hands out the page without copying or building anything: the pointer leads to a constant array
// with static storage, so it stays valid for the whole run, each call gives the same address, and
// the caller must neither free it nor write through it. It is never null. The bytes are UTF-8
// whatever character set the compiler uses for plain literals, because the literal has the u8
// prefix, and the page's own meta line declares the same; a caller that makes a wxString of it has
// to convert from UTF-8, not from the locale's encoding.
const char* EditorUserGuideHtml()
{
    // The array decays to a pointer to its first character, the "<" of the html tag, since the
    // text begins right after the opening parenthesis with no line break before it. The size is
    // lost on the way, so a caller finds the end by the terminating zero that the literal adds. In
    // the raw literal, quotes, backslashes and line breaks stand for themselves; an edit to the
    // page may use them freely, but the sequence of a closing parenthesis, the word guide and a
    // double quote would end the text early.
    return USER_GUIDE;
}
