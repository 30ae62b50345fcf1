// Writing and reading style strings.
#include "editor/tw_style_string.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <cstdint>
#include <limits>

namespace {

// The boolean attribute options in their written order; "hidden" is read but
// never written.
struct AttrOption
{
    // Matched exactly, including letter case, once the blanks around an option have been trimmed.
    const wxChar* name;
    int bit;
    // False for an option that ParseStyleString accepts but FormatStyleString leaves out.
    bool written;
};

const AttrOption ATTR_OPTIONS[] = {
    {wxT("bold"), TWE_STYLE_ATTR_BOLD, true},
    {wxT("italic"), TWE_STYLE_ATTR_ITALIC, true},
    {wxT("underline"), TWE_STYLE_ATTR_UNDERLINE, true},
    {wxT("hidden"), TWE_STYLE_ATTR_HIDDEN, false},
    {wxT("eol"), TWE_STYLE_ATTR_EOLFILLED, true},
    {wxT("hotspot"), TWE_STYLE_ATTR_HOTSPOT, true},
};

// The two bits are alternatives and are cleared together before a new case is set.
const int CASE_BITS = TWE_STYLE_ATTR_UPPERCASE | TWE_STYLE_ATTR_LOWERCASE;

// Colours are 32-bit words; a negative colour is written as its two's
// complement ("0xFFFFFFFF"), so that form has to read back to the same word.
bool ReadColour(const wxString& text, int* value)
{
    // 64 bits wide, because 0xFFFFFFFF would not fit a signed 32-bit number.
    wxLongLong_t number = 0;
    if (!text.ToLongLong(&number, 16))
        return false;
    // Accepts the signed and the unsigned 32-bit range together: both "-1" and "0xFFFFFFFF" end up
    // as -1. On failure the caller's value stays as it was.
    if (number < std::numeric_limits<int32_t>::min() ||
        number > static_cast<wxLongLong_t>(std::numeric_limits<uint32_t>::max()))
        return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(number));
    return true;
}

// Base 10 is fixed, so "010" is ten and "0x10" is refused. The output is written only on success.
bool ReadDecimal(const wxString& text, int* value)
{
    long number = 0;
    if (!text.ToLong(&number, 10))
        return false;
    // Matters where long is wider than int; the cast below would otherwise cut the number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    *value = static_cast<int>(number);
    return true;
}

void SetBits(int& word, int bits, bool set)
{
    if (set)
        word |= bits;
    else
        word &= ~bits;
}

// The record's attribute word as shown, read at the moment of the call.
int ShownAttr(const TwEditorStyleRecord& record, const TwEditorStyleRecord& style0)
{
    // Makes the same choice as ResolveStyle, but for the attribute word alone. ParseStyleString
    // asks again for each option, since an earlier option may have changed the record.
    return (record.m_useDefault & TWE_STYLE_DEF_ATTR) ? style0.m_fontAttr : record.m_fontAttr;
}

wxString Star(int useDefault, int bit)
{
    return (useDefault & bit) ? wxString(wxT("*")) : wxString();
}

} // namespace

// Returns a copy in which each part with its use-default bit set comes from style 0. The name, the
// uses bits and the use-default bits remain the style's own, so the result still tells which parts
// were borrowed. Neither input is changed.
TwEditorStyleRecord ResolveStyle(const TwEditorStyleRecord& own, const TwEditorStyleRecord& style0)
{
    TwEditorStyleRecord shown = own;
    const int def = own.m_useDefault;
    if (def & TWE_STYLE_DEF_FORE)
        shown.m_foreground = style0.m_foreground;
    if (def & TWE_STYLE_DEF_BACK)
        shown.m_background = style0.m_background;
    if (def & TWE_STYLE_DEF_FACE)
        shown.m_faceName = style0.m_faceName;
    if (def & TWE_STYLE_DEF_SIZE)
        shown.m_size = style0.m_size;
    if (def & TWE_STYLE_DEF_ATTR)
        shown.m_fontAttr = style0.m_fontAttr;
    return shown;
}

// Upper case is tested first, so a word with both bits set gives 1.
int StyleCaseForce(int fontAttr)
{
    if (fontAttr & TWE_STYLE_ATTR_UPPERCASE)
        return 1;
    if (fontAttr & TWE_STYLE_ATTR_LOWERCASE)
        return 2;
    return 0;
}

// Returns false, leaving the result alone, when the case is outside 0 to 2 or the wanted case bit
// is already shown. Case 0 always succeeds.
bool StyleAttrWithCase(int shownAttr, int letterCase, int* result)
{
    // Indexed by the number StyleCaseForce returns, so the two must keep the same order.
    static const int CASE_BIT[] = {0, TWE_STYLE_ATTR_UPPERCASE, TWE_STYLE_ATTR_LOWERCASE};
    if (letterCase < 0 || letterCase > 2)
        return false;
    const int bit = CASE_BIT[letterCase];
    // With 0x081 shown (bold and upper case), case 1 stops here, while case 2 goes on to give
    // 0x101: bold is kept and the case bit swapped.
    if (bit != 0 && (shownAttr & bit))
        return false;
    *result = bit | (shownAttr & ~CASE_BITS);
    return true;
}

wxString FormatStyleColour(int colour)
{
    // Six digits are a minimum: 255 gives 0x0000FF, while -1 becomes 0xFFFFFFFF through the cast,
    // a form ReadColour takes back.
    return wxString::Format(wxT("0x%06X"), static_cast<unsigned>(colour));
}

// StyleKeyToName turns every underscore into a space, so only names without underscores survive
// the trip both ways.
wxString StyleNameToKey(const wxString& name)
{
    wxString key = name;
    key.Replace(wxT(" "), wxT("_"));
    return key;
}

wxString StyleKeyToName(const wxString& key)
{
    wxString name = key;
    name.Replace(wxT("_"), wxT(" "));
    return name;
}

// Writes the parts named by the uses bits, with a '*' before each value taken from style 0. Uses
// 0x03 with use-default 0x02, a black style 0 foreground and an own white background give
// "fore:*0x000000,back:0xFFFFFF".
wxString FormatStyleString(const TwEditorStyleRecord& own, const TwEditorStyleRecord& style0)
{
    const int uses = own.m_uses;
    // The two words number their parts differently: foreground is 0x01 in uses but 0x02 here, so
    // the constants cannot be exchanged.
    const int def = own.m_useDefault;
    // Starred values are written as shown, not as stored in the record.
    const TwEditorStyleRecord shown = ResolveStyle(own, style0);

    wxString text;
    if (uses & TWE_STYLE_HAS_FORE)
        text << wxT("fore:") << Star(def, TWE_STYLE_DEF_FORE)
             << FormatStyleColour(shown.m_foreground) << wxT(",");
    if (uses & TWE_STYLE_HAS_BACK)
        text << wxT("back:") << Star(def, TWE_STYLE_DEF_BACK)
             << FormatStyleColour(shown.m_background) << wxT(",");
    if (uses & TWE_STYLE_HAS_FACE)
        text << wxT("face:") << Star(def, TWE_STYLE_DEF_FACE) << shown.m_faceName << wxT(",");
    if (uses & TWE_STYLE_HAS_SIZE)
        text << wxT("size:") << Star(def, TWE_STYLE_DEF_SIZE)
             << wxString::Format(wxT("%d,"), shown.m_size);
    if (uses & TWE_STYLE_HAS_ATTR) {
        for (const AttrOption& option : ATTR_OPTIONS) {
            if (!option.written)
                continue;
            // All options in the group share one use-default bit and so carry the same '*'.
            text << option.name << wxT(":") << Star(def, TWE_STYLE_DEF_ATTR)
                 << ((shown.m_fontAttr & option.bit) ? wxT("1") : wxT("0")) << wxT(",");
        }
        // Closes the attribute group without a star or a trailing comma.
        text << wxString::Format(wxT("case:%d"), StyleCaseForce(shown.m_fontAttr));
    } else if (uses & TWE_STYLE_HAS_SYMBOL) {
        // Reached only without the attribute bit, when the word holds a symbol number.
        text << wxString::Format(wxT("style:%d"), shown.m_fontAttr);
    }
    // Needed when neither an attribute nor a symbol part closed the text.
    if (text.EndsWith(wxT(",")))
        text.RemoveLast();
    return text;
}

// Changes the record item by item and returns the messages collected on the way. A bad item is
// skipped with a message while the items around it still take effect, and a repeated option
// overrides the earlier one. The id decides how the attribute word is treated; the name serves
// only the messages.
wxString ParseStyleString(const wxString& text, int id, const wxString& name,
                          TwEditorStyleRecord& record, const TwEditorStyleRecord& style0)
{
    wxString messages;
    // An indicator's or marker's attribute word is its symbol: the attribute
    // options (letter case, bold with its '*') would turn it into another one.
    const bool isIndicator = id >= TWE_STYLE_INDICATOR_FIRST && id <= TWE_STYLE_INDICATOR_LAST;
    const bool isMarker = id >= TWE_STYLE_MARKER_FIRST && id <= TWE_STYLE_MARKER_LAST;
    const bool symbolStyle = isIndicator || isMarker;
    // The default mode keeps empty items between commas but drops the one
    // after a final comma.
    wxStringTokenizer items(text, wxT(","));
    while (items.HasMoreTokens()) {
        const wxString item = items.GetNextToken();
        // Split at the first colon only, so a value may contain further colons.
        wxString option = item.BeforeFirst(wxT(':'));
        wxString value =
            item.Find(wxT(':')) == wxNOT_FOUND ? wxString() : item.AfterFirst(wxT(':'));
        option.Trim(true).Trim(false);
        value.Trim(true).Trim(false);

        // Catches an item without a colon, and also the empty item between two commas in a row.
        if (value.empty()) {
            messages << _("Empty style option '") << option << _("' in style '") << name
                     << wxT("'\n");
            continue;
        }
        const bool star = value.StartsWith(wxT("*"));
        if (star) {
            value = value.Mid(1);
            value.Trim(false);
        }

        int number = 0;
        if (option == wxT("fore")) {
            // Read before the record is touched, so a bad colour leaves both the old colour and
            // its use-default bit.
            if (!ReadColour(value, &number)) {
                messages << _("Invalid foreground colour in style '") << name << wxT("'\n");
                continue;
            }
            // A missing star clears the bit. "fore:0x112233" makes the colour the style's own,
            // while "fore:*0x112233" stores it but keeps showing style 0's.
            SetBits(record.m_useDefault, TWE_STYLE_DEF_FORE, star);
            record.m_foreground = number;
        } else if (option == wxT("back")) {
            if (!ReadColour(value, &number)) {
                messages << _("Invalid background colour in style '") << name << wxT("'\n");
                continue;
            }
            SetBits(record.m_useDefault, TWE_STYLE_DEF_BACK, star);
            record.m_background = number;
        } else if (option == wxT("face")) {
            SetBits(record.m_useDefault, TWE_STYLE_DEF_FACE, star);
            record.m_faceName = value;
        } else if (option == wxT("size")) {
            if (!ReadDecimal(value, &number)) {
                messages << _("Invalid font size in style '") << name << wxT("'\n");
                continue;
            }
            SetBits(record.m_useDefault, TWE_STYLE_DEF_SIZE, star);
            record.m_size = number;
        } else if (option == wxT("case")) {
            if (!ReadDecimal(value, &number) || number < 0 || number > 2) {
                messages << _("Invalid letter case for style '") << name << wxT("'.\n");
                continue;
            }
            int attr = 0;
            // The number is checked for symbol styles too, but not stored. A false result here
            // means the case is already shown, so the record stays as it is.
            if (!symbolStyle && StyleAttrWithCase(ShownAttr(record, style0), number, &attr))
                record.m_fontAttr = attr;
        } else if (option == wxT("style")) {
            if (isIndicator) {
                if (!ReadDecimal(value, &number) || number < 0 || number > 6) {
                    messages << _("Invalid indicator style in '") << name << wxT("'\n");
                    continue;
                }
                record.m_fontAttr = number;
            } else if (isMarker) {
                if (!ReadDecimal(value, &number) || number < 0) {
                    messages << _("Invalid marker style in '") << name << wxT("'\n");
                    continue;
                }
                record.m_fontAttr = number;
            } else {
                // Only a message; a text style's attribute word is not changed.
                messages << _("Style set for non indicator or marker in '") << name << wxT("'\n");
            }
        } else if (!symbolStyle) {
            // An option name found nowhere in the list passes without a message.
            for (const AttrOption& attr : ATTR_OPTIONS) {
                if (option != attr.name)
                    continue;
                // Only bold carries the '*' of the attribute group.
                if (attr.bit == TWE_STYLE_ATTR_BOLD)
                    SetBits(record.m_useDefault, TWE_STYLE_DEF_ATTR, star);
                // Read after bold has updated the use-default bit, since that bit decides whether
                // style 0's word or the record's own is the starting point. An own word of 0x002
                // with "bold:1" becomes 0x003.
                int word = ShownAttr(record, style0);
                // Anything but exactly "0" switches the attribute on.
                SetBits(word, attr.bit, value != wxT("0"));
                record.m_fontAttr = word;
                break;
            }
        }
    }
    return messages;
}

// Ends with a line break like the messages of ParseStyleString, so the texts can be joined.
wxString UnknownStyleNameMessage(const wxString& name)
{
    return _("Unknown style name in '") + name + wxT("'\n");
}
