// The accessible object of a window that draws its text itself: a kind of
// GTK's container accessible with the accessibility interface's text, made
// only when a reader asks for the window.
#include "platform/readers/text_for_readers.h"

#include "platform/toolkit/long_layout_ticks.h"
#include "platform/toolkit/toolkit_patches.h"

#include <wx/window.h>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace platform {

namespace {

const char kTextState[] = "tarnwick-reader-text";

struct TextState;
// Every window told of, while it lives.
std::set<TextState*>& TextStates()
{
    static std::set<TextState*> states;
    return states;
}

struct TextState
{
    wxWindow* window = nullptr;
    std::unique_ptr<ReaderTextSource> source;
    ReaderTextRole role = ReaderTextRole::Document;
    std::string name;
    std::string place; // see PlaceForReaders

    std::string FullName() const { return place.empty() ? name : name + " (" + place + ")"; }
    // Made when asked for (GTK asks for the window that takes the keyboard,
    // reader or none); held until the window's widget goes.
    AtkObject* accessible = nullptr;
    // Whether the changes are worked out and told: only while a reader
    // listens or has asked for the text.
    bool telling = false;
    int toldCaret = -1;
    // The window is going (see ReaderTextGoes).
    bool gone = false;
    // The window's parts as children, and the objects readers were given
    // for them, one for each place, named as last told.
    std::function<std::vector<ReaderItem>()> items;
    std::vector<AtkObject*> itemObjects;

    TextState() { TextStates().insert(this); }
    ~TextState()
    {
        TextStates().erase(this);
        for (AtkObject* item : itemObjects) {
            atk_object_set_parent(item, nullptr);
            g_object_unref(item);
        }
        if (accessible)
            g_object_unref(accessible);
    }
};

void StartTelling(TextState& state)
{
    if (state.telling || !state.accessible)
        return;
    state.telling = true;
    state.toldCaret = -1;
    state.source->StartTelling();
}

// ---- Whether a reader listens ----
// The accessibility bridge asks the toolkit for the text events (through
// ATK's global event listeners) only while a reader on the accessibility bus
// wants them, and lets them go when the last such reader goes. Counting those
// tells whether anybody listens, as the bridge itself sees it, without asking
// the bus.

using AddListener = guint (*)(GSignalEmissionHook, const gchar*);
using RemoveListener = void (*)(guint);
AddListener g_toolkitAdd = nullptr;
RemoveListener g_toolkitRemove = nullptr;

std::set<guint>& TextListeners()
{
    static std::set<guint> listeners;
    return listeners;
}

guint AddGlobalListener(GSignalEmissionHook listener, const gchar* kind)
{
    const guint id = g_toolkitAdd ? g_toolkitAdd(listener, kind) : 0;
    if (id && kind && std::strstr(kind, ":AtkText:")) {
        TextListeners().insert(id);
        for (TextState* state : TextStates())
            StartTelling(*state);
    }
    return id;
}

void RemoveGlobalListener(guint id)
{
    if (g_toolkitRemove)
        g_toolkitRemove(id);
    if (TextListeners().erase(id) && TextListeners().empty())
        for (TextState* state : TextStates())
            state->telling = false;
}

// The state of the widget's window while it is there to be asked.
TextState* StateOfWidget(GtkWidget* widget)
{
    auto* state =
        widget ? static_cast<TextState*>(g_object_get_data(G_OBJECT(widget), kTextState)) : nullptr;
    return state && !state->gone ? state : nullptr;
}

TextState* StateOfWindow(wxWindow* window)
{
    return window ? StateOfWidget(window->GetConnectWidget()) : nullptr;
}

// The state while the window's widget lives; null after (the accessible
// object is then defunct, and answers as an empty text).
TextState* StateOfAccessible(gpointer accessible)
{
    return StateOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)));
}

// A reader asking for the text listens: from now on the changes are told.
ReaderTextSource* SourceOf(AtkText* text)
{
    TextState* state = StateOfAccessible(text);
    if (!state)
        return nullptr;
    StartTelling(*state);
    return state->source.get();
}

// ---- Places on the screen ----

// The box, in the window's client coordinates, in the coordinates asked for:
// the screen's, or the top-level window's.
wxRect InCoordinates(const TextState& state, wxRect box, AtkCoordType coords)
{
    const wxPoint screen = state.window->ClientToScreen(box.GetTopLeft());
    box.SetTopLeft(screen);
    if (coords == ATK_XY_SCREEN)
        return box;
    GtkWidget* top = gtk_widget_get_toplevel(state.window->GetConnectWidget());
    GdkWindow* drawn = top ? gtk_widget_get_window(top) : nullptr;
    gint x = 0, y = 0;
    if (drawn)
        gdk_window_get_origin(drawn, &x, &y);
    box.Offset(-x, -y);
    return box;
}

// The point in the coordinates given, in the window's client coordinates.
wxPoint FromCoordinates(const TextState& state, wxPoint point, AtkCoordType coords)
{
    const wxRect origin = InCoordinates(state, wxRect(0, 0, 1, 1), coords);
    return point - origin.GetTopLeft();
}

// ---- A part of a window, as its child ----

struct TwReaderItem
{
    AtkObject parent;
    gint x, y, width, height; // in the window's client coordinates, as last told
};

struct TwReaderItemClass
{
    AtkObjectClass parent_class;
};

void ItemComponentInit(AtkComponentIface* iface);

GType tw_reader_item_get_type();
G_DEFINE_TYPE_WITH_CODE(TwReaderItem, tw_reader_item, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ItemComponentInit))

TwReaderItem* AsItem(gpointer object)
{
    return G_TYPE_CHECK_INSTANCE_CAST(object, tw_reader_item_get_type(), TwReaderItem);
}

TextState* StateOfItem(AtkObject* item)
{
    AtkObject* window = atk_object_get_parent(item);
    return window && GTK_IS_ACCESSIBLE(window) ? StateOfAccessible(window) : nullptr;
}

gint ItemIndexInParent(AtkObject* item)
{
    TextState* state = StateOfItem(item);
    if (!state)
        return -1;
    const auto found = std::find(state->itemObjects.begin(), state->itemObjects.end(), item);
    return found == state->itemObjects.end() ? -1 : gint(found - state->itemObjects.begin());
}

AtkStateSet* ItemStates(AtkObject* item)
{
    AtkStateSet* states = atk_state_set_new();
    TextState* state = StateOfItem(item);
    if (!state) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    for (AtkStateType always : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE})
        atk_state_set_add_state(states, always);
    if (gtk_widget_get_mapped(state->window->GetConnectWidget()))
        for (AtkStateType shown : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
            atk_state_set_add_state(states, shown);
    return states;
}

void tw_reader_item_class_init(TwReaderItemClass* kind)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(kind);
    atk->get_index_in_parent = ItemIndexInParent;
    atk->ref_state_set = ItemStates;
}

void tw_reader_item_init(TwReaderItem*) {}

void ItemExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coords)
{
    TwReaderItem* item = AsItem(component);
    TextState* state = StateOfItem(ATK_OBJECT(component));
    wxRect box(item->x, item->y, item->width, item->height);
    if (!state) {
        box = wxRect(-1, -1, -1, -1);
    } else if (coords != ATK_XY_PARENT) {
        box = InCoordinates(*state, box, coords);
    }
    *x = box.x;
    *y = box.y;
    *width = box.width;
    *height = box.height;
}

void ItemComponentInit(AtkComponentIface* iface)
{
    iface->get_extents = ItemExtents;
}

// Names the item objects as the window's parts are now, making those
// missing; what readers know of them is told them as it changes.
void TellItems(TextState& state, bool tell)
{
    if (!state.items || !state.accessible)
        return;
    const std::vector<ReaderItem> items = state.items();
    const size_t before = state.itemObjects.size();
    while (state.itemObjects.size() < items.size()) {
        AtkObject* made = ATK_OBJECT(g_object_new(tw_reader_item_get_type(), nullptr));
        atk_object_set_role(made, ATK_ROLE_LABEL);
        atk_object_set_parent(made, state.accessible);
        state.itemObjects.push_back(made);
    }
    for (size_t index = 0; index < items.size(); ++index) {
        AtkObject* object = state.itemObjects[index];
        TwReaderItem* item = AsItem(object);
        const wxRect& place = items[index].place;
        item->x = place.x;
        item->y = place.y;
        item->width = place.width;
        item->height = place.height;
        const std::string name = items[index].name.utf8_string();
        const char* told = atk_object_get_name(object);
        if (!told || name != told)
            atk_object_set_name(object, name.c_str());
    }
    // Parts gone are dropped from the end.
    std::vector<AtkObject*> gone(state.itemObjects.begin() + std::ptrdiff_t(items.size()),
                                 state.itemObjects.end());
    state.itemObjects.resize(std::min(state.itemObjects.size(), items.size()));
    for (size_t index = gone.size(); index-- > 0;) {
        if (tell)
            g_signal_emit_by_name(state.accessible, "children-changed::remove",
                                  guint(items.size() + index), gone[index]);
        atk_object_set_parent(gone[index], nullptr);
        g_object_unref(gone[index]);
    }
    if (tell)
        for (size_t index = before; index < items.size(); ++index)
            g_signal_emit_by_name(state.accessible, "children-changed::add", guint(index),
                                  state.itemObjects[index]);
}

// ---- The accessible object ----

struct TwReaderText
{
    GtkContainerAccessible parent;
};

struct TwReaderTextClass
{
    GtkContainerAccessibleClass parent_class;
};

void TextInterfaceInit(AtkTextIface* iface);

GType tw_reader_text_get_type();
G_DEFINE_TYPE_WITH_CODE(TwReaderText, tw_reader_text, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInterfaceInit))

AtkObjectClass* ToolkitContainer()
{
    return ATK_OBJECT_CLASS(tw_reader_text_parent_class);
}

AtkRole AtkRoleOf(ReaderTextRole role)
{
    switch (role) {
    case ReaderTextRole::StatusLine:
        return ATK_ROLE_STATUSBAR;
    case ReaderTextRole::Console:
        return ATK_ROLE_TERMINAL;
    case ReaderTextRole::Document:
        break;
    }
    return ATK_ROLE_TEXT;
}

void Initialize(AtkObject* object, gpointer widget)
{
    ToolkitContainer()->initialize(object, widget);
    if (TextState* state = StateOfWidget(GTK_WIDGET(widget))) {
        atk_object_set_role(object, AtkRoleOf(state->role));
        atk_object_set_name(object, state->FullName().c_str());
    }
}

AtkStateSet* States(AtkObject* object)
{
    AtkStateSet* states = ToolkitContainer()->ref_state_set(object);
    TextState* state = StateOfAccessible(object);
    if (!states || !state)
        return states;
    const bool ofLines = state->role != ReaderTextRole::StatusLine;
    atk_state_set_add_state(states, ofLines ? ATK_STATE_MULTI_LINE : ATK_STATE_SINGLE_LINE);
    atk_state_set_add_state(states, ATK_STATE_SELECTABLE_TEXT);
    atk_state_set_add_state(states,
                            state->source->Editable() ? ATK_STATE_EDITABLE : ATK_STATE_READ_ONLY);
    return states;
}

gint ChildCount(AtkObject* object)
{
    TextState* state = StateOfAccessible(object);
    if (!state || !state->items)
        return ToolkitContainer()->get_n_children(object);
    // Kept up while readers follow; asked afresh otherwise.
    if (state->itemObjects.empty() || !state->telling)
        TellItems(*state, false);
    return gint(state->itemObjects.size());
}

AtkObject* Child(AtkObject* object, gint index)
{
    TextState* state = StateOfAccessible(object);
    if (!state || !state->items)
        return ToolkitContainer()->ref_child(object, index);
    if (state->itemObjects.empty() || !state->telling)
        TellItems(*state, false);
    if (index < 0 || size_t(index) >= state->itemObjects.size())
        return nullptr;
    return ATK_OBJECT(g_object_ref(state->itemObjects[size_t(index)]));
}

void tw_reader_text_class_init(TwReaderTextClass* kind)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(kind);
    atk->initialize = Initialize;
    atk->ref_state_set = States;
    atk->get_n_children = ChildCount;
    atk->ref_child = Child;
}

void tw_reader_text_init(TwReaderText*) {}

// ---- The text interface ----

gchar* Copy(const std::string& text)
{
    return g_strndup(text.data(), text.size());
}

int Clamped(ReaderTextSource& source, gint offset)
{
    return std::clamp(int(offset), 0, source.CharacterCount());
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    ReaderTextSource* source = SourceOf(text);
    if (!source)
        return g_strdup("");
    const int count = source->CharacterCount();
    const int to = end < 0 ? count : std::clamp(int(end), 0, count);
    const int from = std::min(Clamped(*source, start), to);
    return source->TextForToolkit(from, to);
}

ReaderUnit UnitOf(AtkTextBoundary boundary)
{
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
        return ReaderUnit::Character;
    case ATK_TEXT_BOUNDARY_WORD_START:
        return ReaderUnit::WordStart;
    case ATK_TEXT_BOUNDARY_WORD_END:
        return ReaderUnit::WordEnd;
    // A program's text has no sentences: its lines stand for them.
    case ATK_TEXT_BOUNDARY_SENTENCE_END:
    case ATK_TEXT_BOUNDARY_LINE_END:
        return ReaderUnit::LineEnd;
    default:
        return ReaderUnit::LineStart;
    }
}

gchar* Stretch(AtkText* text, ReaderUnit unit, ReaderSide side, gint offset, gint* start, gint* end)
{
    ReaderTextSource* source = SourceOf(text);
    CharacterSpan span;
    if (source)
        span = ReaderSpan(*source, unit, side, Clamped(*source, offset));
    if (start)
        *start = span.start;
    if (end)
        *end = span.end;
    return source ? Copy(source->Text(span.start, span.end)) : g_strdup("");
}

gchar* TextAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return Stretch(text, UnitOf(boundary), ReaderSide::At, offset, start, end);
}

gchar* TextBefore(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return Stretch(text, UnitOf(boundary), ReaderSide::Before, offset, start, end);
}

gchar* TextAfter(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return Stretch(text, UnitOf(boundary), ReaderSide::After, offset, start, end);
}

gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const ReaderUnit unit = granularity == ATK_TEXT_GRANULARITY_CHAR   ? ReaderUnit::Character
                            : granularity == ATK_TEXT_GRANULARITY_WORD ? ReaderUnit::WordStart
                                                                       : ReaderUnit::LineStart;
    return Stretch(text, unit, ReaderSide::At, offset, start, end);
}

gunichar CharacterAt(AtkText* text, gint offset)
{
    ReaderTextSource* source = SourceOf(text);
    if (!source || offset < 0 || offset >= source->CharacterCount())
        return 0;
    const std::u32string character = source->Characters(offset, offset + 1);
    return character.empty() ? 0 : gunichar(character[0]);
}

gint CharacterCount(AtkText* text)
{
    ReaderTextSource* source = SourceOf(text);
    return source ? source->CharacterCount() : 0;
}

gint CaretOffset(AtkText* text)
{
    ReaderTextSource* source = SourceOf(text);
    return source ? source->Caret() : 0;
}

// A reader's ask comes from GLib, not through the program's events, and so
// may come while the toolkit lays a long line out with the program held
// (see LongLayoutTicks): what changes the window (the caret, the selection)
// is done once the layout is over, as the window then is.
bool ChangeOutsideLayout(AtkText* text, std::function<void(ReaderTextSource&)> change)
{
    if (!SourceOf(text))
        return false;
    g_object_ref(text);
    RunOutsideTextLayout([text, change = std::move(change)] {
        if (TextState* state = StateOfAccessible(text))
            change(*state->source);
        g_object_unref(text);
    });
    return true;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    return ChangeOutsideLayout(
        text, [offset](ReaderTextSource& source) { source.MoveCaret(Clamped(source, offset)); });
}

gint SelectionCount(AtkText* text)
{
    ReaderTextSource* source = SourceOf(text);
    if (!source)
        return 0;
    const CharacterSpan selection = source->Selection();
    return selection.start != selection.end ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint number, gint* start, gint* end)
{
    ReaderTextSource* source = SourceOf(text);
    CharacterSpan selection;
    if (source && number == 0)
        selection = source->Selection();
    *start = selection.start;
    *end = selection.end;
    if (selection.start == selection.end)
        return nullptr;
    return Copy(source->Text(selection.start, selection.end));
}

gboolean SetSelection(AtkText* text, gint number, gint start, gint end)
{
    if (number != 0)
        return FALSE;
    return ChangeOutsideLayout(text, [start, end](ReaderTextSource& source) {
        const int from = Clamped(source, start);
        const int to = Clamped(source, end);
        source.Select({std::min(from, to), std::max(from, to)});
    });
}

gboolean AddSelection(AtkText* text, gint start, gint end)
{
    // One selection: a second one takes the place of the first.
    return SetSelection(text, 0, start, end);
}

gboolean RemoveSelection(AtkText* text, gint number)
{
    if (number != 0)
        return FALSE;
    return ChangeOutsideLayout(text, [](ReaderTextSource& source) {
        const int caret = source.Caret();
        source.Select({caret, caret});
    });
}

AtkAttributeSet* RunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    ReaderTextSource* source = SourceOf(text);
    CharacterSpan run{int(offset), int(offset)};
    std::string style;
    if (source)
        style = source->StyleAt(Clamped(*source, offset), run);
    *start = run.start;
    *end = run.end;
    if (style.empty())
        return nullptr;
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup("style");
    attribute->value = Copy(style);
    return g_slist_append(nullptr, attribute);
}

void CharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coords)
{
    TextState* state = StateOfAccessible(text);
    ReaderTextSource* source = SourceOf(text);
    wxRect box(-1, -1, -1, -1);
    if (source && source->CharacterBox(Clamped(*source, offset), box))
        box = InCoordinates(*state, box, coords);
    else
        box = wxRect(-1, -1, -1, -1);
    *x = box.x;
    *y = box.y;
    *width = box.width;
    *height = box.height;
}

void RangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords,
                  AtkTextRectangle* rectangle)
{
    TextState* state = StateOfAccessible(text);
    ReaderTextSource* source = SourceOf(text);
    wxRect box(-1, -1, -1, -1);
    if (source && source->RangeBox(Clamped(*source, start),
                                   end < 0 ? source->CharacterCount() : Clamped(*source, end), box))
        box = InCoordinates(*state, box, coords);
    else
        box = wxRect(-1, -1, -1, -1);
    rectangle->x = box.x;
    rectangle->y = box.y;
    rectangle->width = box.width;
    rectangle->height = box.height;
}

gint OffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    TextState* state = StateOfAccessible(text);
    ReaderTextSource* source = SourceOf(text);
    return source ? source->OffsetAt(FromCoordinates(*state, wxPoint(x, y), coords)) : -1;
}

void TextInterfaceInit(AtkTextIface* iface)
{
    iface->get_character_extents = CharacterExtents;
    iface->get_range_extents = RangeExtents;
    iface->get_offset_at_point = OffsetAtPoint;
    iface->get_text = GetText;
    iface->get_text_at_offset = TextAt;
    iface->get_text_before_offset = TextBefore;
    iface->get_text_after_offset = TextAfter;
    iface->get_string_at_offset = StringAt;
    iface->get_character_at_offset = CharacterAt;
    iface->get_character_count = CharacterCount;
    iface->get_caret_offset = CaretOffset;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_n_selections = SelectionCount;
    iface->get_selection = GetSelection;
    iface->set_selection = SetSelection;
    iface->add_selection = AddSelection;
    iface->remove_selection = RemoveSelection;
    iface->get_run_attributes = RunAttributes;
}

// ---- Made when asked for ----

using GetAccessible = AtkObject* (*)(GtkWidget*);
// The toolkit's own way of each widget class whose way is ours.
std::map<GType, GetAccessible>& ToolkitWays()
{
    static std::map<GType, GetAccessible> ways;
    return ways;
}

// The widget class's way to its accessible object: ours for a window with
// text, the toolkit's for every other.
AtkObject* AccessibleOf(GtkWidget* widget)
{
    TextState* state = StateOfWidget(widget);
    if (!state) {
        for (GType kind = G_OBJECT_TYPE(widget); kind; kind = g_type_parent(kind))
            if (auto way = ToolkitWays().find(kind); way != ToolkitWays().end())
                return way->second(widget);
        return nullptr;
    }
    if (!state->accessible) {
        AtkObject* made =
            ATK_OBJECT(g_object_new(tw_reader_text_get_type(), "widget", widget, nullptr));
        state->accessible = made;
        atk_object_initialize(made, widget);
        if (ReadersListen())
            StartTelling(*state);
    }
    return state->accessible;
}

// GTK lets a program choose one kind of accessible object for a whole widget
// class, and every window wx draws itself is of one class: the class's way
// to its accessible object is ours, which makes ours for a window with text
// and leaves every other window to the toolkit.
void TakeOverAccessibles(GtkWidget* widget)
{
    const GType kind = G_OBJECT_TYPE(widget);
    if (ToolkitWays().count(kind))
        return;
    auto* widgetClass = GTK_WIDGET_CLASS(g_type_class_peek(kind));
    if (!widgetClass || widgetClass->get_accessible == AccessibleOf)
        return;
    ToolkitWays()[kind] = widgetClass->get_accessible;
    widgetClass->get_accessible = AccessibleOf;
}

// The window's widget goes: its accessible object, which readers may still
// hold, answers as a defunct one from then on.
void OnWidgetDestroyed(GtkWidget* widget, gpointer)
{
    // Gone or not, the state is there until the widget's data goes.
    auto* state = static_cast<TextState*>(g_object_get_data(G_OBJECT(widget), kTextState));
    if (state && state->accessible)
        gtk_accessible_set_widget(GTK_ACCESSIBLE(state->accessible), nullptr);
}

// The window's accessible object while its changes are told.
AtkObject* Told(wxWindow* window)
{
    TextState* state = StateOfWindow(window);
    return state && state->telling ? state->accessible : nullptr;
}

// A text shown and not edited, as readers were last told it (a reader's
// ask tells it afresh): the caret at its start; of one line (the status
// line) or of lines ending in line feeds (a page).
class ShownText : public ReaderTextSource
{
public:
    ShownText(std::function<wxString()> text, bool lines) : m_text(std::move(text)), m_lines(lines)
    {
    }

    std::u32string Now() const { return CharactersOf(m_text().utf8_string()); }
    // What readers were last told the text is.
    std::u32string told;

    int CharacterCount() override { return int(told.size()); }
    LineSpan LineAt(int offset) override
    {
        const int count = CharacterCount();
        if (!m_lines)
            return {0, count, count};
        offset = std::clamp(offset, 0, count);
        const size_t before = offset > 0 ? told.rfind(U'\n', size_t(offset - 1)) : told.npos;
        const int start = before == told.npos ? 0 : int(before) + 1;
        const size_t after = told.find(U'\n', size_t(start));
        const int end = after == told.npos ? count : int(after);
        return {start, end, end < count ? end + 1 : count};
    }
    std::u32string Characters(int start, int end) override
    {
        const size_t from = std::min(size_t(std::max(start, 0)), told.size());
        return told.substr(from, size_t(std::max(end - int(from), 0)));
    }
    std::string Text(int start, int end) override { return Utf8Of(Characters(start, end)); }
    int Caret() override { return 0; }
    void MoveCaret(int) override {}
    CharacterSpan Selection() override { return {}; }
    void Select(CharacterSpan) override {}
    std::string StyleAt(int offset, CharacterSpan& run) override
    {
        run = {offset, offset};
        return {};
    }
    bool Editable() override { return false; }
    void StartTelling() override { told = Now(); }

private:
    std::function<wxString()> m_text;
    bool m_lines;
};

} // namespace

bool ReadersListen()
{
    return !TextListeners().empty();
}

char* ReaderTextSource::TextForToolkit(int start, int end)
{
    return Copy(Text(start, end));
}

bool ReaderTextSource::RangeBox(int start, int end, wxRect& box)
{
    wxRect first, last;
    if (start >= end || !CharacterBox(start, first) || !CharacterBox(end - 1, last))
        return false;
    box = first.Union(last);
    return true;
}

void WatchForReaders()
{
    if (g_toolkitAdd || !ToolkitPatchOn(ToolkitPatch::TextForReaders))
        return;
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    // Without the toolkit's accessibility nobody can listen.
    if (!util->add_global_event_listener || !util->remove_global_event_listener)
        return;
    g_toolkitAdd = util->add_global_event_listener;
    g_toolkitRemove = util->remove_global_event_listener;
    util->add_global_event_listener = AddGlobalListener;
    util->remove_global_event_listener = RemoveGlobalListener;
}

bool TellReadersOfText(wxWindow* window, std::unique_ptr<ReaderTextSource> source,
                       ReaderTextRole role, const wxString& name)
{
    if (!ToolkitPatchOn(ToolkitPatch::TextForReaders))
        return false;
    GtkWidget* widget = window ? window->GetConnectWidget() : nullptr;
    if (!widget || StateOfWidget(widget))
        return false;
    TakeOverAccessibles(widget);
    WatchForReaders();
    auto* state = new TextState;
    state->window = window;
    state->source = std::move(source);
    state->role = role;
    state->name = name.utf8_string();
    g_object_set_data_full(G_OBJECT(widget), kTextState, state,
                           [](gpointer data) { delete static_cast<TextState*>(data); });
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == window)
            ReaderTextGoes(window);
    });
    return true;
}

void ReaderTextGoes(wxWindow* window)
{
    TextState* state = StateOfWindow(window);
    if (!state)
        return;
    state->source->Gone();
    state->telling = false;
    state->gone = true;
}

bool TellReadersOfShownText(wxWindow* window, std::function<wxString()> text, ReaderTextRole role,
                            const wxString& name, std::function<std::vector<ReaderItem>()> items)
{
    if (!TellReadersOfText(
            window, std::make_unique<ShownText>(std::move(text), role == ReaderTextRole::Document),
            role, name))
        return false;
    StateOfWindow(window)->items = std::move(items);
    return true;
}

void TellReadersShownTextChanged(wxWindow* window)
{
    TextState* state = StateOfWindow(window);
    auto* shown = state && state->telling ? dynamic_cast<ShownText*>(state->source.get()) : nullptr;
    if (!shown)
        return;
    TellItems(*state, true);
    std::u32string now = shown->Now();
    if (now == shown->told)
        return;
    const std::u32string old = std::move(shown->told);
    shown->told = now;
    if (!old.empty())
        TellReadersDeleted(window, 0, int(old.size()), Utf8Of(old));
    if (!now.empty())
        TellReadersInserted(window, 0, int(now.size()), Utf8Of(now));
}

void StopTellingText(wxWindow* window)
{
    TextState* state = StateOfWindow(window);
    if (state && !state->accessible)
        g_object_set_data(G_OBJECT(window->GetConnectWidget()), kTextState, nullptr);
}

ReaderTextSource* ReaderTextSourceOf(wxWindow* window)
{
    TextState* state = StateOfWindow(window);
    return state ? state->source.get() : nullptr;
}

bool ReadersFollow(wxWindow* window)
{
    return Told(window) != nullptr;
}

void RenameForReaders(wxWindow* window, const wxString& name)
{
    TextState* state = StateOfWindow(window);
    if (!state)
        return;
    state->name = name.utf8_string();
    if (state->accessible)
        atk_object_set_name(state->accessible, state->FullName().c_str());
}

void RoleForReaders(wxWindow* window, ReaderTextRole role)
{
    TextState* state = StateOfWindow(window);
    if (!state)
        return;
    state->role = role;
    if (state->accessible)
        atk_object_set_role(state->accessible, AtkRoleOf(role));
}

void PlaceForReaders(wxWindow* window, const wxString& place)
{
    TextState* state = StateOfWindow(window);
    if (!state || state->place == place.utf8_string())
        return;
    state->place = place.utf8_string();
    if (state->accessible)
        atk_object_set_name(state->accessible, state->FullName().c_str());
}

void TellReadersInserted(wxWindow* window, int offset, int length, const std::string& text)
{
    if (AtkObject* told = Told(window))
        g_signal_emit_by_name(told, "text-insert", offset, length, text.c_str());
}

void TellReadersDeleted(wxWindow* window, int offset, int length, const std::string& text)
{
    if (AtkObject* told = Told(window))
        g_signal_emit_by_name(told, "text-remove", offset, length, text.c_str());
}

void TellReadersCaretMoved(wxWindow* window, int offset)
{
    TextState* state = StateOfWindow(window);
    if (!state || !state->telling || state->toldCaret == offset)
        return;
    state->toldCaret = offset;
    g_signal_emit_by_name(state->accessible, "text-caret-moved", offset);
}

void TellReadersSelectionChanged(wxWindow* window)
{
    if (AtkObject* told = Told(window))
        g_signal_emit_by_name(told, "text-selection-changed");
}

void TellReadersEditableChanged(wxWindow* window, bool editable)
{
    if (AtkObject* told = Told(window)) {
        atk_object_notify_state_change(told, ATK_STATE_EDITABLE, editable);
        atk_object_notify_state_change(told, ATK_STATE_READ_ONLY, !editable);
    }
}

} // namespace platform
