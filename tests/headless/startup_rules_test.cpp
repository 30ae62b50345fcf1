// Start-up rules without a window: frame size, mode bits and the documents of
// the command line.
#include "app/startup.h"
#include "editor/tw_options.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

// Checks the decisions taken at start-up, from plain values and from a temporary folder with real
// files. SortStartupDocuments separates names to open from wildcard patterns, and
// WildcardProblemMessage reports the patterns. CollectFilesRecursively expands filespecs through
// subfolders up to a limit.
TEST(StartupRules, MainFrameSizeFromTheDisplayWidth)
{
    EXPECT_EQ(MainFrameSize(1920), wxSize(680, 850)); // 640 + 40, 680 + 170
    // 1280 / 3 = 426, plus 426 / 16 = 26, gives 452; the height adds 452 / 4 = 113.
    EXPECT_EQ(MainFrameSize(1280), wxSize(452, 565)); // each division truncates
    EXPECT_EQ(MainFrameSize(0), wxSize(0, 0));
}

TEST(StartupRules, FrameBitsOfTheMode)
{
    // 242 is 240 + 2: true swaps the 2 for a 1, false keeps it and adds 4.
    EXPECT_EQ(FrameBitsForMode(242, true), 241);
    EXPECT_EQ(FrameBitsForMode(242, false), 246);
}

TEST(StartupRules, SortingTheNamedDocuments)
{
    twtest::TempDir dir;
    const wxString file = dir.Write("a.rb", "x");
    const wxString folder = dir.File("sub");
    wxMkdir(folder);
    const wxString missing = dir.File("new.rb");
    wxArrayString names;
    for (const wxString& name : {file, folder, wxString("*.rb"), missing, wxString("a?.txt"),
                                 wxString("[ab].rb"), wxString("plain\\*.rb")})
        names.Add(name);

    const StartupDocuments documents = SortStartupDocuments(names);
    // Seven names go in and six come out: the existing folder lands in neither list, while the
    // missing file is kept as a file.
    ASSERT_EQ(documents.files.size(), 3u);
    EXPECT_EQ(documents.files[0], file);
    EXPECT_EQ(documents.files[1], missing);
    EXPECT_EQ(documents.files[2], "plain\\*.rb"); // the backslash makes the star plain
    ASSERT_EQ(documents.wildcards.size(), 3u);
    EXPECT_EQ(documents.wildcards[0], "*.rb");
    EXPECT_EQ(WildcardProblemMessage(documents.wildcards),
              "There was a problem trying to load file(s):\n'*.rb'\n'a?.txt'\n'[ab].rb'\n");
}

TEST(StartupRules, CollectingFilesRecursively)
{
    twtest::TempDir dir;
    dir.Write("b.rb", "");
    dir.Write("a.rb", "");
    dir.Write("notes.txt", "");
    wxMkdir(dir.File("deep"));
    wxMkdir(dir.File(".hidden"));
    dir.Write("deep/c.rb", "");
    dir.Write(".hidden/d.rb", "");

    wxArrayString specs;
    specs.Add(dir.File("*.rb"));
    wxArrayString files;
    EXPECT_FALSE(CollectFilesRecursively(specs, 200, files));
    ASSERT_EQ(files.size(), 4u);
    // The list is sorted by path, with the dot ahead of the letters; hidden folders are searched
    // too.
    EXPECT_EQ(files[0], dir.File(".hidden/d.rb"));
    EXPECT_EQ(files[1], dir.File("a.rb"));
    EXPECT_EQ(files[3], dir.File("deep/c.rb"));

    // Reaching the limit cuts the list and says so; later filespecs are not read.
    specs.Add(dir.File("*.txt"));
    EXPECT_TRUE(CollectFilesRecursively(specs, 3, files));
    EXPECT_EQ(files.size(), 3u);
    // Exactly four files match, so merely reaching the limit already answers true. The list is
    // refilled on each call, not extended.
    EXPECT_TRUE(CollectFilesRecursively(specs, 4, files));
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(files.Index(dir.File("notes.txt")), wxNOT_FOUND);

    // Dots and a missing folder.
    wxArrayString odd;
    odd.Add(dir.File("deep/../*.txt"));
    odd.Add(dir.File("nowhere/*.rb"));
    EXPECT_FALSE(CollectFilesRecursively(odd, 200, files));
    ASSERT_EQ(files.size(), 1u);
    // The ".." is resolved, so the path comes back without "deep".
    EXPECT_EQ(files[0], dir.File("notes.txt"));
}
