// Abbreviations in the program's frame: expansion at the caret, the table in
// the configuration file, and the editor dialog.
#include "addon_frame_fixture.h"
#include "addons/abbreviations.h"
#include "addons/abbreviations_dialog.h"
#include "app/config_file.h"
#include "gui/modal_dialog_script.h"
#include "ui/command_ids.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/textdlg.h>

#include <memory>

namespace {

class AbbreviationsTest : public AddonFrameFixture
{
protected:
    void TearDown() override
    {
        m_module.reset();
        AddonFrameFixture::TearDown();
    }

    Abbreviations& Start()
    {
        m_module = std::make_unique<Abbreviations>(m_frame, m_frame->GetMenuBar());
        return *m_module;
    }

    // Puts the text in the current editor with the caret at its "^".
    void Type(const wxString& text)
    {
        TwEditor* editor = Editor();
        wxString plain = text;
        const int caret = plain.Find(wxT('^'));
        plain.Replace(wxT("^"), wxT(""));
        editor->SetText(plain);
        editor->EmptyUndoBuffer();
        editor->GotoPos(int(strlen(plain.Left(size_t(caret)).utf8_str())));
    }

    // The current editor's text with "^" at the caret.
    wxString Shown() const
    {
        TwEditor* editor = m_frame->GetEditor(-1);
        const wxString text = editor->GetText();
        const wxString before = editor->GetTextRange(0, editor->GetCurrentPos());
        return before + wxT("^") + text.Mid(before.length());
    }

    std::unique_ptr<Abbreviations> m_module;
};

} // namespace

TEST_F(AbbreviationsTest, ExpandsTheWordBeforeTheCaret)
{
    Abbreviations& module = Start();
    module.Keywords()[wxT("a-b")] = wxT("never");
    module.Keywords()[wxT("many")] = wxT("\u00e9\u20ac(|) | x");
    const struct
    {
        const char* behaviour;
        const wchar_t* typed;
        const wchar_t* expected;
    } cases[] = {
        {"ifei: caret in the parentheses, lines indented like the caret line", L"  ifei^",
         L"  if (^)\n  \t\n  elsif ()\n  \t\n  else\n  \t\n  end\n  "},
        {"class under four spaces", L"    class^",
         L"    class ^\n    \tdef initialize\n    \t\tsuper()\n    \tend\n    end #class"},
        {"capitals do not match", L"IF^", L"IF^"},
        {"a longer word does not match", L"iff^", L"iff^"},
        {"only the part before the caret counts", L"x if^xyz",
         L"x if (^)\n\t\nelse\n\t\nend;\nxyz"},
        {"a hyphen ends the word", L"a-b^", L"a-b^"},
        {"nothing before the caret", L"^if", L"^if"},
        {"first bar only, after characters outside ASCII", L"many^", L"\u00e9\u20ac(^) | x"},
        {"no bar: the caret stays at the start", L"say cmt^", L"say # ^"},
    };
    Editor()->SetEOLMode(wxSTC_EOL_LF);
    for (const auto& c : cases) {
        Type(c.typed);
        Command(ID_TWE_ABBREV_COMPLETE);
        EXPECT_EQ(Shown(), wxString(c.expected)) << c.behaviour;
    }

    // One undo step restores the keyword.
    Type(wxT("a\n  ife^ b"));
    Command(ID_TWE_ABBREV_COMPLETE);
    ASSERT_NE(Editor()->GetText(), wxT("a\n  ife b"));
    Editor()->Undo();
    EXPECT_EQ(Editor()->GetText(), wxT("a\n  ife b"));
    EXPECT_FALSE(Editor()->CanUndo());
}

TEST_F(AbbreviationsTest, TemplatesTakeTheDocumentsLineEnds)
{
    // "if" mixes CR LF and LF; "while" is all CR LF.
    Start();
    const struct
    {
        int mode;
        const wchar_t* eol;
    } modes[] = {{wxSTC_EOL_LF, L"\n"}, {wxSTC_EOL_CRLF, L"\r\n"}, {wxSTC_EOL_CR, L"\r"}};
    for (const auto& m : modes) {
        const wxString eol(m.eol);
        Editor()->SetEOLMode(m.mode);
        Type(wxT(" if^"));
        Command(ID_TWE_ABBREV_COMPLETE);
        Editor()->InsertText(Editor()->GetLength(), wxT("while"));
        Editor()->GotoPos(Editor()->GetLength());
        Command(ID_TWE_ABBREV_COMPLETE);
        wxString expected =
            wxT(" if ()_ \t_ else_ \t_ end;_ while expr_ \t  expr_ \t  break_ end;_ _ ");
        expected.Replace(wxT("_"), eol);
        EXPECT_EQ(Editor()->GetText(), expected) << m.mode;
        // The document's lines all end as its mode says, and nowhere else.
        EXPECT_EQ(Editor()->GetLineCount(), 11) << m.mode;
        for (int line = 0; line + 1 < Editor()->GetLineCount(); ++line) {
            const wxString text = Editor()->GetLine(line);
            EXPECT_EQ(text.find_first_of(wxT("\r\n")), text.length() - eol.length())
                << m.mode << " line " << line;
        }
    }
}

TEST_F(AbbreviationsTest, CtrlJExpandsInTheEditor)
{
    Start();
    EXPECT_GE(ItemPosition(wxT("Tools"), ID_TWE_ABBREV_COMPLETE), 0);
    wxMenu* prefs = m_frame->GetMenuBar()->GetMenu(m_frame->GetMenuBar()->FindMenu("Preferences"));
    EXPECT_EQ(ItemPosition(wxT("Preferences"), ID_TWE_ABBREVIATIONS),
              int(prefs->GetMenuItemCount()) - 3);
    Type(wxT("cmt^"));
    FocusOn(Editor());
    twtest::PressAndSettle('J', wxMOD_CONTROL);
    EXPECT_EQ(Shown(), wxT("# ^"));
}

TEST_F(AbbreviationsTest, TheTableRoundTripsThroughTheConfigurationFile)
{
    // An empty group brings the ten defaults, written with escapes.
    Start();
    EXPECT_EQ(m_module->Keywords().size(), 10u);
    m_module->Keywords()[wxT("path")] = wxT("C:\\new\\table|\\r\\n\"q\"  ");
    m_module->Keywords()[wxT("empty")] = wxString();
    m_module.reset();
    const std::string file = m_config.FlushAndRead();
    EXPECT_NE(file.find("[TwEditor/Abbreviations]"), std::string::npos);
    EXPECT_NE(file.find("if=if (|)\\\\r\\\\n\\\\t\\\\nelse"), std::string::npos) << file;
    EXPECT_NE(file.find("empty="), std::string::npos);

    // The next start reads everything back; the empty template is gone.
    Start();
    EXPECT_EQ(m_module->Keywords().size(), 11u);
    EXPECT_EQ(m_module->Keywords()[wxT("path")], wxT("C:\\new\\table|\\r\\n\"q\"  "));
    EXPECT_EQ(m_module->Keywords()[wxT("if")], wxT("if (|)\r\n\t\nelse\r\n\t\nend;\n"));
    EXPECT_EQ(m_module->Keywords().count(wxT("empty")), 0u);

    // A table emptied by the user brings the defaults back next time.
    m_module->Keywords().clear();
    m_module.reset();
    Start();
    EXPECT_EQ(m_module->Keywords().size(), 10u);
    m_module.reset();

    // Without a configuration nothing is read or written, and no default comes.
    wxConfigBase* config = wxConfigBase::Set(nullptr);
    Start();
    EXPECT_TRUE(m_module->Keywords().empty());
    m_module.reset();
    wxConfigBase::Set(config);
}

TEST_F(AbbreviationsTest, EntriesTheTableCannotReadStayInTheFile)
{
    // An older program wrote a keyword with "/" as a group of its own, and a
    // hand-edited file can hold such a name as an entry.
    twtest::TempDir dir;
    const wxString path = dir.Write(wxT("tarnwick.cfg"), "[TwEditor/Abbreviations]\n"
                                                         "a/b=damaged\n"
                                                         "home=puts $HOME\n"
                                                         "[TwEditor/Abbreviations/rb]\n"
                                                         "x=kept group\n");
    wxFileConfig* file = OpenConfigFile(path, false).config.release();
    wxConfigBase* previous = wxConfigBase::Set(file);
    Start();
    EXPECT_EQ(m_module->Keywords().size(), 1u);
    // A template is code: the environment's values do not come into it.
    EXPECT_EQ(m_module->Keywords()[wxT("home")], wxT("puts $HOME"));
    m_module->Keywords()[wxT("new")] = wxT("n");
    m_module.reset();
    file->Flush();
    const std::string text = twtest::ReadBytes(path);
    EXPECT_NE(text.find("a/b=damaged\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[TwEditor/Abbreviations/rb]\nx=kept group\n"), std::string::npos) << text;
    EXPECT_NE(text.find("home=puts $HOME\n"), std::string::npos) << text;
    EXPECT_NE(text.find("new=n\n"), std::string::npos) << text;
    wxConfigBase::Set(previous);
    delete file;
}

namespace {
wxListBox* KeywordList(wxDialog& dialog)
{
    return static_cast<dlgAbbreviationsEditor&>(dialog).m_keywordList;
}

void Select(wxDialog& dialog, int index)
{
    wxListBox* list = KeywordList(dialog);
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
}

void Click(wxDialog& dialog, wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    dialog.GetEventHandler()->ProcessEvent(event);
}

void AddKeyword(wxDialog& dialog, const wxString& keyword)
{
    // The click opens a text-entry box, modal over the dialog.
    twtest::ModalScript answer({twtest::Inspect(
        [](wxDialog& entry) { EXPECT_TRUE(wxDynamicCast(&entry, wxTextEntryDialog)); },
        twtest::EnterText(keyword))});
    Click(dialog, static_cast<dlgAbbreviationsEditor&>(dialog).m_addButton);
}
} // namespace

TEST_F(AbbreviationsTest, TheDialogEditsTheTable)
{
    Abbreviations& module = Start();
    module.Keywords().clear();
    module.Keywords()[wxT("one")] = wxT("1");
    module.Keywords()[wxT("two")] = wxT("2");
    module.Keywords()[wxT("three")] = wxT("3");
    auto dialog = [](wxDialog& d) { return &static_cast<dlgAbbreviationsEditor&>(d); };
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxNO).Answer(wxYES);
    wxArrayString shownOrder;
    wxString firstKeyword;
    {
        twtest::ModalScript script({
            [&](wxDialog& d) {
                // The table's own order, the first keyword shown.
                shownOrder = KeywordList(d)->GetStrings();
                firstKeyword = shownOrder[0];
                EXPECT_EQ(KeywordList(d)->GetSelection(), 0);
                EXPECT_EQ(module.CodePane()->GetText(), module.Keywords()[firstKeyword]);
                EXPECT_EQ(module.CodePane()->GetName(), "TwEditor");
                // An edit is stored when another keyword is selected.
                module.CodePane()->SetText(wxT("edited\r\n\tline"));
                Select(d, 1);
                EXPECT_EQ(module.Keywords()[firstKeyword], wxT("edited\r\n\tline"));
                AddKeyword(d, wxT("four"));
                EXPECT_EQ(KeywordList(d)->GetCount(), 4u);
                EXPECT_EQ(KeywordList(d)->GetStringSelection(), wxT("four"));
                EXPECT_TRUE(module.CodePane()->GetText().empty());
                module.CodePane()->SetText(wxT("new |"));
                AddKeyword(d, wxT("two")); // exists: error box, nothing changes
                EXPECT_EQ(KeywordList(d)->GetCount(), 4u);
                // No keeps the keyword; Yes deletes it and shows the new last one.
                Select(d, 3);
                Click(d, dialog(d)->m_deleteButton);
                EXPECT_EQ(KeywordList(d)->GetCount(), 4u);
                Click(d, dialog(d)->m_deleteButton);
                EXPECT_EQ(KeywordList(d)->GetCount(), 3u);
                EXPECT_EQ(KeywordList(d)->GetSelection(), 2);
                EXPECT_EQ(module.CodePane()->GetText(),
                          module.Keywords()[KeywordList(d)->GetString(2)]);
                module.CodePane()->SetText(wxT("kept by OK"));
                twtest::PressButton(d, wxID_OK);
            },
        });
        Command(ID_TWE_ABBREVIATIONS);
    }
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].message, wxT("This keyword already exists!"));
    EXPECT_EQ(module.OpenDialog(), nullptr);
    EXPECT_EQ(module.CodePane(), nullptr);
    EXPECT_EQ(module.Keywords().count(wxT("four")), 0u); // deleted, with its template
    EXPECT_EQ(module.Keywords().size(), 3u);
    EXPECT_EQ(module.Keywords()[firstKeyword], wxT("edited\r\n\tline"));
    EXPECT_EQ(module.Keywords()[shownOrder[2]], wxT("kept by OK"));

    // OK stored the table at once: the file has it before the program ends.
    const std::string file = m_config.FlushAndRead();
    EXPECT_NE(file.find("=kept by OK"), std::string::npos) << file;
}

TEST_F(AbbreviationsTest, TheDialogRefusesKeywordsTheFileCannotHold)
{
    Abbreviations& module = Start();
    module.Keywords().clear();
    module.Keywords()[wxT("one")] = wxT("1");
    twtest::ScriptedMessageBox boxes;
    // The file holds no "/" or "=" in a name, no control character, no
    // leading "!", and no name beside one that differs in case only.
    const struct
    {
        const wchar_t* keyword;
        const wchar_t* message;
    } refused[] = {
        {L"rb/x", L"cannot be stored"},  {L"a=b", L"cannot be stored"},
        {L" lead", L"cannot be stored"}, {L"trail\t", L"cannot be stored"},
        {L"!x", L"cannot be stored"},    {L"form\ffeed", L"cannot be stored"},
        {L"ONE", L"already exists"},
    };
    for (size_t i = 0; i < std::size(refused); ++i)
        boxes.Answer(wxOK);
    {
        twtest::ModalScript script({[&](wxDialog& d) {
            for (const auto& r : refused)
                AddKeyword(d, r.keyword);
            EXPECT_EQ(KeywordList(d)->GetCount(), 1u);
            AddKeyword(d, wxT("rb_x"));
            EXPECT_EQ(KeywordList(d)->GetStringSelection(), wxT("rb_x"));
            twtest::PressButton(d, wxID_OK);
        }});
        Command(ID_TWE_ABBREVIATIONS);
    }
    ASSERT_EQ(boxes.Shown().size(), std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(boxes.Shown()[i].caption, wxT("Error"));
        EXPECT_TRUE(boxes.Shown()[i].message.Contains(refused[i].message))
            << boxes.Shown()[i].message;
    }
    EXPECT_EQ(module.Keywords().size(), 2u);
    EXPECT_EQ(module.Keywords().count(wxT("rb_x")), 1u);
    EXPECT_EQ(module.Keywords()[wxT("one")], wxT("1"));
    // And what was kept is in the file as one entry each.
    const std::string file = m_config.FlushAndRead();
    EXPECT_NE(file.find("one=1\n"), std::string::npos) << file;
    EXPECT_NE(file.find("rb_x=\n"), std::string::npos) << file;
}

TEST_F(AbbreviationsTest, CancelDropsOnlyTheShownEdit)
{
    Abbreviations& module = Start();
    module.Keywords().clear();
    module.Keywords()[wxT("one")] = wxT("1");
    module.Keywords()[wxT("two")] = wxT("2");
    wxString first;
    wxString second;
    {
        twtest::ModalScript script({
            [&](wxDialog& d) {
                first = KeywordList(d)->GetString(0);
                second = KeywordList(d)->GetString(1);
                module.CodePane()->SetText(wxT("kept"));
                Select(d, 1);
                module.CodePane()->SetText(wxT("lost"));
                AddKeyword(d, wxT("added"));
                d.EndModal(wxID_CANCEL);
            },
        });
        Command(ID_TWE_ABBREVIATIONS);
    }
    EXPECT_EQ(module.Keywords()[first], wxT("kept"));
    // Adding stored the pane's text of the keyword shown before it.
    EXPECT_EQ(module.Keywords()[second], wxT("lost"));
    EXPECT_EQ(module.Keywords()[wxT("added")], wxT(""));

    // An empty table: nothing selected, an empty pane, and OK changes nothing.
    module.Keywords().clear();
    {
        twtest::ModalScript script({[&](wxDialog& d) {
            EXPECT_EQ(KeywordList(d)->GetCount(), 0u);
            EXPECT_EQ(KeywordList(d)->GetSelection(), wxNOT_FOUND);
            EXPECT_TRUE(module.CodePane()->GetText().empty());
            twtest::PressButton(d, wxID_OK);
        }});
        Command(ID_TWE_ABBREVIATIONS);
    }
    EXPECT_TRUE(module.Keywords().empty());
}
