// A Ruby document in an editor that uses the program-wide tables shows each
// kind of Ruby text in the colour the style table gives its editor style.
#include "editor/tw_editor.h"
#include "editor/tw_lang_table.h"
#include "editor/tw_style_record.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(RubyHighlighting, RubyTextTakesTheStyleTablesForegroundColours)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ruby");
    auto* editor = new TwEditor(frame);
    TwEditorOptions options;
    options.GetPrefs() = TwEditorPrefs::GetGlobalPrefs();
    options.GetStyles() = TwEditorStyles::GetGlobalStyles();
    options.GetLangs() = TwEditorLangs::GetGlobalLangs();
    editor->CreateOptions(options);
    frame->Show();

    editor->SetText("# note\n"
                    "def area(r)\n"
                    "  @scale = 3.5\n"
                    "  name = \"disc\"\n"
                    "  kind = :round\n"
                    "end\n");
    ASSERT_TRUE(
        editor->SetLanguage(TwEditorLangs::GetGlobalLangs().FindLanguageByFilename("shapes.rb")));
    ASSERT_EQ(editor->GetLexer(), wxSTC_LEX_RUBY);

    const TwEditorStyles& styles = TwEditorStyles::GetGlobalStyles();
    const struct
    {
        const char* text;
        int editorStyle;
    } cases[] = {
        {"# note", TWE_STYLE_COMMENT_LINE}, {"\"disc\"", TWE_STYLE_STRING},
        {"def", TWE_STYLE_KEYWORD_1},       {"3.5", TWE_STYLE_NUMBER},
        {":round", TWE_STYLE_VALUE},        {"@scale", TWE_STYLE_PARAMETER},
    };
    for (const auto& c : cases) {
        const int pos = editor->FindText(0, editor->GetLength(), c.text, wxSTC_FIND_MATCHCASE);
        ASSERT_GE(pos, 0) << c.text;
        const int rgb = styles.GetForeground(c.editorStyle, true);
        const wxColour expected((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
        EXPECT_EQ(editor->StyleGetForeground(editor->GetStyleAt(pos)), expected) << c.text;
    }
    // The lexer folds: "def" heads a fold.
    EXPECT_TRUE(editor->GetFoldLevel(1) & wxSTC_FOLDLEVELHEADERFLAG);
    // The kinds really differ: a comment does not look like a keyword.
    EXPECT_NE(styles.GetForeground(TWE_STYLE_COMMENT_LINE, true),
              styles.GetForeground(TWE_STYLE_KEYWORD_1, true));
    frame->Destroy();
    twtest::PumpEvents();
}
