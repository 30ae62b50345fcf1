// What the program draws in the desktop's theme, light or dark (ctest runs
// these again under GTK_THEME=Adwaita:dark, DarkTheme.*): the side bar's file
// names read on its background, a modified document's in red, and the
// toolbar's images stand out from the toolbar.
#include "editor/tw_editor.h"
#include "gui/screen_pixels.h"
#include "gui/toolbar_tools.h"
#include "gui/user_input.h"
#include "started_program.h"
#include "ui/colour_contrast.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_notebook.h"

#include <gtest/gtest.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double TEXT_CONTRAST = 4.5;
// What the graphics of a control want to be told from what is around them.
constexpr double GRAPHICS_CONTRAST = 3.0;

// Whether the run asked GTK for a dark theme: what is drawn is then checked to
// be dark, so that the run looks at what it means to.
bool DarkThemeAsked()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme && std::strstr(theme, ":dark");
}

bool Reddish(const wxColour& colour)
{
    return colour.Red() > 2 * colour.Green() && colour.Red() > 2 * colour.Blue();
}

class ThemeColours : public twtest::StartedProgram
{
protected:
    TwEditorFrame* Frame() const { return wxGetApp().m_frame; }

    // Everything drawn and the pointer away from what is read: a tool or an
    // item under it would be drawn as hovered.
    void Settle()
    {
        const wxRect editor = Frame()->GetEditor()->GetScreenRect();
        ASSERT_TRUE(twtest::MovePointer(editor.GetBottomRight() - wxPoint(20, 20)));
        twtest::CaptureSettledWindow(Frame());
    }
};

} // namespace

// A document modified and one not, as the side bar lists them when neither
// is the one selected (which the theme draws in its own selection colours):
// each name reads on the side bar as body text does.
TEST_F(ThemeColours, FileNamesReadOnTheSideBar)
{
    TwEditorFrame* frame = Frame();
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    wxTreeCtrl* tree = frame->GetFileTreeCtrl();
    ASSERT_TRUE(tree && tree->IsShownOnScreen());
    TwEditor* modified = frame->GetEditor();
    modified->AppendText("# changed\n");
    // Told to the side bar as the page shows the change.
    ASSERT_TRUE(twtest::PumpUntil([&] {
        const wxColour colour = tree->GetItemTextColour(modified->GetTreeItemId());
        return colour.IsOk() && Reddish(colour);
    }));
    ASSERT_TRUE(notebook->LoadFile(m_dir.Write("b.rb", "puts 2\n")));
    TwEditor* plain = frame->GetEditor();
    ASSERT_TRUE(notebook->LoadFile(m_dir.Write("c.rb", "puts 3\n")));
    TwEditor* selected = frame->GetEditor();
    ASSERT_TRUE(modified != plain && plain != selected && modified != selected);
    ASSERT_TRUE(twtest::PumpUntil([&] { return tree->IsBold(selected->GetTreeItemId()); }));
    Settle();

    const struct
    {
        const char* name;
        TwEditor* document;
        bool red;
    } items[] = {
        {"modified", modified, true},
        {"plain", plain, false},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        wxRect text;
        ASSERT_TRUE(tree->GetBoundingRect(item.document->GetTreeItemId(), text, true));
        const twtest::ScreenPixels pixels(
            tree, wxRect(tree->ClientToScreen(text.GetTopLeft()), text.GetSize()));
        ASSERT_TRUE(pixels.IsRead());
        const wxColour background = pixels.Commonest(pixels.Whole());
        const wxColour ink = pixels.MostDistinctFrom(background, pixels.Whole());
        EXPECT_GE(twtest::ContrastRatio(ink, background), TEXT_CONTRAST)
            << ink.GetAsString(wxC2S_HTML_SYNTAX) << " on "
            << background.GetAsString(wxC2S_HTML_SYNTAX);
        EXPECT_EQ(Reddish(ink), item.red) << ink.GetAsString(wxC2S_HTML_SYNTAX);
        if (DarkThemeAsked()) {
            EXPECT_TRUE(IsDarkColour(background)) << "the side bar is not dark";
        }
    }
    modified->SetSavePoint();
}

// The images of the Find and debugger tools: the outline of each picture,
// where it meets the toolbar, stands out from the toolbar.
TEST_F(ThemeColours, ToolbarImagesStandOutFromTheToolbar)
{
    wxToolBar* toolBar = Frame()->GetToolBar();
    ASSERT_TRUE(toolBar);
    // Wide enough for the tools read here on the smallest screen a test runs
    // on; those that do not fit wait in the toolbar's overflow menu.
    Frame()->SetSize(std::min(1000, wxGetDisplaySize().x), Frame()->GetSize().y);
    ASSERT_TRUE(twtest::PumpUntil([&] {
        return !twtest::ToolScreenRect(toolBar, ID_TWE_DEBUG_RUN).IsEmpty();
    })) << "the debugger's first tool is not on the toolbar";
    Settle();
    const struct
    {
        int id;
        bool debugger;
    } tools[] = {{ID_TWE_FIND_PREV, false},      {wxID_FIND, false},
                 {ID_TWE_FIND_NEXT, false},      {ID_TWE_REPLACE, false},
                 {ID_TWE_DEBUG_RUN, true},       {ID_TWE_DEBUG_NEXT, true},
                 {ID_TWE_DEBUG_STEP_INTO, true}, {ID_TWE_DEBUG_STEP_OUT, true},
                 {ID_TWE_DEBUG_QUIT, true}};
    int findRead = 0, debuggerRead = 0;
    for (const auto& [id, debugger] : tools) {
        SCOPED_TRACE(toolBar->FindById(id)->GetLabel().utf8_string());
        // GTK draws an unusable tool's image faded on purpose.
        if (!toolBar->GetToolEnabled(id))
            continue;
        const wxRect tool = twtest::ToolScreenRect(toolBar, id);
        if (tool.IsEmpty())
            continue;
        const twtest::ScreenPixels pixels(toolBar, tool);
        ASSERT_TRUE(pixels.IsRead());
        ++(debugger ? debuggerRead : findRead);
        const wxColour background = pixels.Commonest(pixels.Whole());
        if (DarkThemeAsked()) {
            EXPECT_TRUE(IsDarkColour(background)) << "the toolbar is not dark";
        }
        int outline = 0, standsOut = 0;
        for (int y = 1; y + 1 < tool.height; ++y)
            for (int x = 1; x + 1 < tool.width; ++x) {
                const wxColour pixel = pixels.At(x, y);
                if (pixel == background)
                    continue;
                if (pixels.At(x - 1, y) != background && pixels.At(x + 1, y) != background &&
                    pixels.At(x, y - 1) != background && pixels.At(x, y + 1) != background)
                    continue;
                ++outline;
                if (twtest::ContrastRatio(pixel, background) >= GRAPHICS_CONTRAST)
                    ++standsOut;
            }
        EXPECT_GT(outline, 0) << "no picture drawn";
        EXPECT_EQ(standsOut, outline)
            << "of the picture's outline on " << background.GetAsString(wxC2S_HTML_SYNTAX);
    }
    EXPECT_GT(findRead, 0) << "no Find tool was usable and shown";
    EXPECT_GT(debuggerRead, 0) << "no debugger tool was usable and shown";
}
