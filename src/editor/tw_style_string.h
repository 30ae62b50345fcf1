// The text form of one style ("fore:0x000000,back:*0xFFFFFF,...") as kept in
// the configuration: writing it, reading it back with readable messages, and
// the use-default rule both directions rely on. Pure functions on records.
#pragma once

#include "editor/tw_style_record.h"

// The style as it shows: each part whose use-default bit is set comes from
// style0 (one level deep; style0's own mask is not consulted). Name and masks
// stay the style's own.
TwEditorStyleRecord ResolveStyle(const TwEditorStyleRecord& own, const TwEditorStyleRecord& style0);

// The control's letter case for an attribute word: 1 upper, 2 lower, 0 mixed.
int StyleCaseForce(int fontAttr);

// The attribute word after choosing letter case 0, 1 or 2 on the word the style
// currently shows. False when nothing is to be stored: the case is out of
// range, or the word already has that case bit.
bool StyleAttrWithCase(int shownAttr, int letterCase, int* result);

// "0x%06X"; a negative value prints as its 32-bit two's complement.
wxString FormatStyleColour(int colour);

// Configuration key of a style name (blanks as '_') and back.
wxString StyleNameToKey(const wxString& name);
wxString StyleKeyToName(const wxString& key);

// The written form of a style. style0 is "Default text" of the same table, or
// the fallback record when the table lacks it.
wxString FormatStyleString(const TwEditorStyleRecord& own, const TwEditorStyleRecord& style0);

// Reads a style string into the record of style `id` and answers the messages
// for the options that could not be read (empty when all were read). A failing
// option changes nothing; the others take effect. `name` is the display name
// used in the messages. style0 may be the record itself (id 0).
wxString ParseStyleString(const wxString& text, int id, const wxString& name,
                          TwEditorStyleRecord& record, const TwEditorStyleRecord& style0);

// The message for a configuration entry that names no style.
wxString UnknownStyleNameMessage(const wxString& name);
