// Editor windows as views of one document: shared text, undo history and
// document data, which outlive whichever view goes first; creation and the
// registries of the shared tables.
#include "editor/tw_editor.h"
#include "gui/user_input.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

// A subclass, to see that a clone is made of the editor's own class.
class SubclassedEditor : public TwEditor
{
public:
    // Dynamic creation needs a constructor without arguments; the window itself is made later by
    // Create.
    SubclassedEditor() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(SubclassedEditor);
};
// Registers the class with wx's run-time type information, which wxDynamicCast reads and through
// which an object can be created from its class alone. It must name the direct base for the casts
// to work.
wxIMPLEMENT_DYNAMIC_CLASS(SubclassedEditor, TwEditor);

// Fixture with an empty frame. The editors a test makes are its children, so those still alive at
// the end go with the frame.
class EditorViews : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), wxSize(500, 400));
        m_frame->Show();
        twtest::PumpEvents();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    TwEditor* NewEditor(const wxString& text)
    {
        auto* editor = new TwEditor(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 150));
        editor->SetText(text);
        // The loaded text becomes the start of the undo history and the unmodified state, so a
        // later Undo can take back a test's edits but not this text.
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        return editor;
    }

    // A second view of the document, made the way the split view makes one.
    TwEditor* SecondView(TwEditor* first)
    {
        // Clone alone gives an editor with a document of its own; RefEditor is what makes it drop
        // that one and join the first editor's.
        TwEditor* second = first->Clone(m_frame, wxID_ANY, wxPoint(0, 200), wxSize(400, 150));
        second->RefEditor(first);
        return second;
    }

    // Types the text into the editor through the keyboard; returns once the
    // editor has had every key.
    static void Type(TwEditor* editor, const wxString& text)
    {
        editor->SetFocus();
        EXPECT_TRUE(twtest::PumpUntil([editor] { return wxWindow::FindFocus() == editor; }));
        wxUIActionSimulator().Text(text.utf8_str());
        EXPECT_TRUE(twtest::SettleKeyboard());
    }

    // Copy of the list of editors on the same document, in the order they joined, which is what
    // the tests compare with.
    static std::vector<TwEditor*> Views(const TwEditor* editor) { return editor->GetEditors(); }

    wxFrame* m_frame = nullptr;
};

} // namespace

TEST_F(EditorViews, SecondViewSharesTextUndoHistoryAndDocumentData)
{
    TwEditor* first = NewEditor("puts 1\n");
    first->SetFileName("/tmp/script.rb", false);
    // Name and language are set before the second view exists, so finding them there shows that it
    // takes over data already stored.
    ASSERT_TRUE(first->SetLanguage(3));
    TwEditor* second = SecondView(first);

    EXPECT_EQ(second->GetRefData(), first->GetRefData());
    EXPECT_EQ(second->GetDocPointer(), first->GetDocPointer());
    EXPECT_EQ(Views(first), (std::vector<TwEditor*>{first, second}));
    EXPECT_EQ(second->GetText(), "puts 1\n");
    EXPECT_EQ(second->GetFileName(), "/tmp/script.rb");
    EXPECT_EQ(second->GetLanguageId(), 3);

    // What the user types in one view shows in the other, and one undo
    // history covers both.
    second->GotoPos(0);
    Type(second, "x");
    EXPECT_EQ(first->GetText(), "xputs 1\n");
    EXPECT_TRUE(first->GetModify());
    EXPECT_TRUE(first->CanUndo());
    // The undo is asked of the view that was not typed in. It leads back to the save point made in
    // NewEditor, so the document is unmodified again in both views.
    first->Undo();
    EXPECT_EQ(second->GetText(), "puts 1\n");
    EXPECT_FALSE(second->GetModify());

    // Document data set through either view is seen through the other.
    second->SetFileName("/tmp/renamed.rb", false);
    EXPECT_EQ(first->GetFileName(), "/tmp/renamed.rb");
    first->SetLanguage(5);
    EXPECT_EQ(second->GetLanguageId(), 5);
    const wxDateTime stamp(1, wxDateTime::Jan, 2009, 12, 0, 0);
    first->SetFileModificationTime(stamp);
    EXPECT_EQ(second->GetFileModificationTime(), stamp);
}

TEST_F(EditorViews, DocumentOutlivesWhicheverViewGoesFirst)
{
    // Both orders are run because the first view made the document and the second only joined it;
    // neither may be the one that keeps it alive.
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first view destroyed first" : "second view destroyed first");
        TwEditor* first = NewEditor("one\n");
        first->SetFileName("/tmp/kept.rb", false);
        TwEditor* second = SecondView(first);
        TwEditor* gone = firstGoesFirst ? first : second;
        TwEditor* kept = firstGoesFirst ? second : first;

        gone->Destroy();
        twtest::PumpEvents();

        EXPECT_EQ(Views(kept), std::vector<TwEditor*>{kept});
        // Each view holds one reference to the document data, so the count falls from 2 to 1 with
        // the view that went.
        EXPECT_EQ(kept->GetRefData()->GetRefCount(), 1);
        EXPECT_EQ(kept->GetFileName(), "/tmp/kept.rb");
        // Moves the caret to the end, because AddText inserts at the caret and "two" has to follow
        // "one".
        kept->DocumentEnd();
        kept->AddText("two\n");
        EXPECT_EQ(kept->GetText(), "one\ntwo\n");
        kept->Undo();
        EXPECT_EQ(kept->GetText(), "one\n");
        Type(kept, "z");
        // "one\n" has 4 characters and the key adds 1. Only the length is checked, so the place
        // where the key lands does not matter.
        EXPECT_EQ(kept->GetText().length(), 5u);

        kept->Destroy();
        twtest::PumpEvents();
    }
}

TEST_F(EditorViews, CloneIsOfTheEditorsOwnClassWithAFreshDocument)
{
    auto* original = new SubclassedEditor;
    original->Create(m_frame, wxID_ANY);
    original->SetText("text");
    // Called through the base class's interface on a subclass object. Id and name are passed on to
    // the new window, while the text stays behind: the clone starts empty with its own document
    // data.
    TwEditor* clone = original->Clone(m_frame, 42, wxDefaultPosition, wxDefaultSize, 0, "pane");
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(wxDynamicCast(clone, SubclassedEditor), nullptr);
    EXPECT_EQ(clone->GetId(), 42);
    EXPECT_EQ(clone->GetName(), "pane");
    EXPECT_TRUE(clone->GetSendTWEEvents());
    EXPECT_EQ(clone->GetText(), "");
    EXPECT_NE(clone->GetRefData(), original->GetRefData());
    EXPECT_EQ(Views(clone), std::vector<TwEditor*>{clone});
}

TEST_F(EditorViews, RefEditorWithItselfOrItsOwnDocumentChangesNothing)
{
    TwEditorOptions options;
    options.GetPrefs().Create();
    options.GetStyles().Create();
    options.GetLangs().Create();
    TwEditor* first = NewEditor("same\n");
    first->CreateOptions(options);
    TwEditor* second = NewEditor("");
    // Both editors register in the same three tables, so each table should list two editors, in
    // this order.
    second->CreateOptions(options);
    second->RefEditor(first);

    // Reads a table's editors through the common base class, so one helper serves preferences,
    // styles and languages.
    const auto registered = [&](const TwEditorPrefBase& table) {
        std::vector<TwEditor*> editors;
        for (int i = 0; i < table.GetEditorCount(); ++i)
            editors.push_back(table.GetEditor(i));
        return editors;
    };
    const std::vector<TwEditor*> both{first, second};
    const auto expectUnchanged = [&] {
        EXPECT_EQ(Views(first), both);
        EXPECT_EQ(first->GetRefData(), second->GetRefData());
        // A view counted twice would show here as 3, and one registered twice would appear again
        // in the tables' lists.
        EXPECT_EQ(first->GetRefData()->GetRefCount(), 2);
        EXPECT_EQ(first->GetDocPointer(), second->GetDocPointer());
        EXPECT_EQ(registered(options.GetPrefs()), both);
        EXPECT_EQ(registered(options.GetStyles()), both);
        EXPECT_EQ(registered(options.GetLangs()), both);
        EXPECT_EQ(second->GetText(), "same\n");
    };
    expectUnchanged();

    // Four calls that must do nothing: an editor joined to itself, to the other view of its
    // document from either side, and to null.
    first->RefEditor(first);
    first->RefEditor(second);
    second->RefEditor(first);
    second->RefEditor(nullptr);
    expectUnchanged();
}

TEST_F(EditorViews, ViewLeavingASharedDocumentForAnotherLeavesTheFirstIntact)
{
    TwEditor* first = NewEditor("first\n");
    TwEditor* second = SecondView(first);
    TwEditor* other = NewEditor("other\n");

    // The second view leaves a document that another view still uses. The first one's count drops
    // to 1, and the newcomer is listed after the other document's own editor.
    second->RefEditor(other);

    EXPECT_EQ(Views(first), std::vector<TwEditor*>{first});
    EXPECT_EQ(Views(other), (std::vector<TwEditor*>{other, second}));
    EXPECT_EQ(first->GetRefData()->GetRefCount(), 1);
    EXPECT_EQ(second->GetText(), "other\n");
    EXPECT_EQ(first->GetText(), "first\n");

    // Every document still works whatever goes first.
    first->Destroy();
    // Now the second view is the only holder of a document that it did not create. Its caret is at
    // the start, so the added text lands in front of "other".
    other->Destroy();
    second->AddText("more ");
    EXPECT_EQ(second->GetText(), "more other\n");
    second->Destroy();
    twtest::PumpEvents();
}

TEST_F(EditorViews, RegistrationJoinsLeavesAndKeepsTheSharedTables)
{
    TwEditorOptions options;
    options.GetPrefs().Create();
    options.GetStyles().Create();
    options.GetLangs().Create();
    TwEditor* editor = NewEditor("");

    // Without options an editor uses none of the tables.
    EXPECT_FALSE(editor->GetPrefs().IsOk());
    EXPECT_FALSE(editor->GetStyles().IsOk());
    EXPECT_FALSE(editor->GetLangs().IsOk());
    EXPECT_FALSE(editor->GetOptions().GetEditorPopupMenu());

    editor->CreateOptions(options);
    EXPECT_TRUE(editor->GetOptions().IsSameAs(options));

    // These point at the editor's own table handles, not at those in options. Registering replaces
    // what a handle refers to, so the same pointers show the outcome after each step below.
    TwEditorPrefBase* tables[] = {&editor->GetPrefs(), &editor->GetStyles(), &editor->GetLangs()};
    for (TwEditorPrefBase* table : tables) {
        ASSERT_TRUE(table->IsOk());
        EXPECT_EQ(table->FindEditor(editor), 0);
    }

    // Registering the table the editor already uses keeps it.
    editor->RegisterPrefs(editor->GetPrefs());
    editor->RegisterStyles(editor->GetStyles());
    editor->RegisterLangs(editor->GetLangs());
    for (TwEditorPrefBase* table : tables)
        EXPECT_TRUE(table->IsOk() && table->FindEditor(editor) == 0 &&
                    table->GetEditorCount() == 1);

    // A table without data detaches the editor.
    editor->RegisterPrefs(TwEditorPrefs());
    editor->RegisterStyles(TwEditorStyles());
    editor->RegisterLangs(TwEditorLangs());
    for (TwEditorPrefBase* table : tables)
        EXPECT_FALSE(table->IsOk());
    // The tables themselves live on in options and have only lost their one editor.
    EXPECT_EQ(options.GetPrefs().GetEditorCount(), 0);
    EXPECT_EQ(options.GetStyles().GetEditorCount(), 0);
    EXPECT_EQ(options.GetLangs().GetEditorCount(), 0);

    // A destroyed editor leaves the registries.
    editor->CreateOptions(options);
    EXPECT_EQ(options.GetPrefs().GetEditorCount(), 1);
    editor->Destroy();
    // Checked without a pump in between: a child window is deleted at once by Destroy, unlike a
    // top-level one.
    EXPECT_EQ(options.GetPrefs().GetEditorCount(), 0);
    EXPECT_EQ(options.GetStyles().GetEditorCount(), 0);
    EXPECT_EQ(options.GetLangs().GetEditorCount(), 0);
}

TEST_F(EditorViews, CreateOptionsTellsTheParentEvenWhenEventsAreOff)
{
    std::vector<std::pair<int, wxObject*>> atParent;
    int atEditor = 0;
    m_frame->Bind(wxEVT_TWE_EDITOR_CREATED, [&](wxCommandEvent& event) {
        atParent.emplace_back(event.GetId(), event.GetEventObject());
    });
    TwEditor* editor = NewEditor("");
    // An event sent through the editor would pass here first and go on to the frame by Skip. The
    // count must stay 0, which shows that the parent is told directly.
    editor->Bind(wxEVT_TWE_EDITOR_CREATED, [&](wxCommandEvent& event) {
        ++atEditor;
        event.Skip();
    });
    editor->SetSendTWEEvents(false);

    editor->CreateOptions(TwEditorOptions());

    ASSERT_EQ(atParent.size(), 1u);
    EXPECT_EQ(atParent[0].first, editor->GetId());
    EXPECT_EQ(atParent[0].second, editor);
    EXPECT_EQ(atEditor, 0);
}

TEST_F(EditorViews, CreateMakesAWorkingViewThatSendsEvents)
{
    auto* editor = new TwEditor(m_frame, wxID_ANY, wxDefaultPosition, wxSize(120, 80), 0, "pane");
    EXPECT_EQ(editor->GetMinSize(), wxSize(120, 80));
    EXPECT_EQ(editor->GetName(), "pane");
    EXPECT_TRUE(editor->GetSendTWEEvents());
    EXPECT_EQ(editor->GetMouseDwellTime(), 1000);
    EXPECT_EQ(editor->GetProperty("fold"), "1");
    // Pasting into an empty clipboard is impossible, so the state starts
    // with the control's own answer.
    EXPECT_EQ(editor->HasState(TWE_STATE_CAN_PASTE), editor->CanPaste());
    EXPECT_EQ(Views(editor), std::vector<TwEditor*>{editor});
    // An id that is not valid is refused, and the language the editor started with, 1, stays in
    // force.
    EXPECT_FALSE(editor->SetLanguage(-1));
    EXPECT_EQ(editor->GetLanguageId(), 1);
}
