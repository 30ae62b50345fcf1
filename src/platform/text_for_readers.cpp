// The accessible object of a window that draws its text itself: a kind of
// GTK's container accessible with the accessibility interface's text, made
// only when a reader asks for the window.
#include "platform/text_for_readers.h"

#include "platform/toolkit_patches.h"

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
    std::unique_ptr<ReaderTextSource> source;
    ReaderTextRole role = ReaderTextRole::Document;
    std::string name;
    // Made when asked for (GTK asks for the window that takes the keyboard,
    // reader or none); held until the window's widget goes.
    AtkObject* accessible = nullptr;
    // Whether the changes are worked out and told: only while a reader
    // listens or has asked for the text.
    bool telling = false;
    int toldCaret = -1;

    TextState() { TextStates().insert(this); }
    ~TextState()
    {
        TextStates().erase(this);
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

bool ReadersListen()
{
    return !TextListeners().empty();
}

TextState* StateOfWidget(GtkWidget* widget)
{
    return widget ? static_cast<TextState*>(g_object_get_data(G_OBJECT(widget), kTextState))
                  : nullptr;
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

void Initialize(AtkObject* object, gpointer widget)
{
    ToolkitContainer()->initialize(object, widget);
    if (TextState* state = StateOfWidget(GTK_WIDGET(widget))) {
        atk_object_set_role(object, state->role == ReaderTextRole::StatusLine ? ATK_ROLE_STATUSBAR
                                                                              : ATK_ROLE_TEXT);
        atk_object_set_name(object, state->name.c_str());
    }
}

AtkStateSet* States(AtkObject* object)
{
    AtkStateSet* states = ToolkitContainer()->ref_state_set(object);
    TextState* state = StateOfAccessible(object);
    if (!states || !state)
        return states;
    const bool document = state->role == ReaderTextRole::Document;
    atk_state_set_add_state(states, document ? ATK_STATE_MULTI_LINE : ATK_STATE_SINGLE_LINE);
    atk_state_set_add_state(states, ATK_STATE_SELECTABLE_TEXT);
    atk_state_set_add_state(states,
                            state->source->Editable() ? ATK_STATE_EDITABLE : ATK_STATE_READ_ONLY);
    return states;
}

void tw_reader_text_class_init(TwReaderTextClass* kind)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(kind);
    atk->initialize = Initialize;
    atk->ref_state_set = States;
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
    return Copy(source->Text(from, to));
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

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    ReaderTextSource* source = SourceOf(text);
    if (!source)
        return FALSE;
    source->MoveCaret(Clamped(*source, offset));
    return TRUE;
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
    ReaderTextSource* source = SourceOf(text);
    if (!source || number != 0)
        return FALSE;
    const int from = Clamped(*source, start);
    const int to = Clamped(*source, end);
    source->Select({std::min(from, to), std::max(from, to)});
    return TRUE;
}

gboolean AddSelection(AtkText* text, gint start, gint end)
{
    // One selection: a second one takes the place of the first.
    return SetSelection(text, 0, start, end);
}

gboolean RemoveSelection(AtkText* text, gint number)
{
    ReaderTextSource* source = SourceOf(text);
    if (!source || number != 0)
        return FALSE;
    const int caret = source->Caret();
    source->Select({caret, caret});
    return TRUE;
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

void TextInterfaceInit(AtkTextIface* iface)
{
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
    TextState* state = StateOfWidget(widget);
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
    state->source = std::move(source);
    state->role = role;
    state->name = name.utf8_string();
    g_object_set_data_full(G_OBJECT(widget), kTextState, state,
                           [](gpointer data) { delete static_cast<TextState*>(data); });
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
    return true;
}

bool TellReadersOfShownText(wxWindow* window, std::function<wxString()> text, ReaderTextRole role,
                            const wxString& name)
{
    return TellReadersOfText(
        window, std::make_unique<ShownText>(std::move(text), role == ReaderTextRole::Document),
        role, name);
}

void TellReadersShownTextChanged(wxWindow* window)
{
    TextState* state = StateOfWindow(window);
    auto* shown = state && state->telling ? dynamic_cast<ShownText*>(state->source.get()) : nullptr;
    if (!shown)
        return;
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
        atk_object_set_name(state->accessible, state->name.c_str());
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
