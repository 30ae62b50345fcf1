// Printer set-up with the dialog users get, GTK's own: what is chosen there
// (a printer, a number of copies) is where the next set-up and the next print
// start, in any editor.
#include "blank_printout.h"
#include "gtk_print_dialog.h"

#include <memory>

namespace {

using twtest::BlankPrintout;
using twtest::GtkPrintDialogUser;
using PrinterSetupTest = GtkPrintingTest;

} // namespace

TEST_F(PrinterSetupTest, WhatTheDesktopsDialogChoosesIsWhereTheNextSetupAndPrintStart)
{
    const wxString output = m_dir.File("out.pdf");
    {
        GtkPrintDialogUser user("Print to File", 3, output);
        EXPECT_TRUE(m_editor->SetupPrinter());
        EXPECT_TRUE(user.Answered());
    }
    EXPECT_EQ(SharedPrintData().GetPrinterName(), "Print to File");
    EXPECT_EQ(SharedPrintData().GetNoCopies(), 3);

    TwEditor* second = NewEditor();
    {
        GtkPrintDialogUser user;
        EXPECT_FALSE(second->SetupPrinter()) << "cancelled";
        EXPECT_EQ(user.Seen().printer, "Print to File");
        EXPECT_EQ(user.Seen().copies, 3);
    }
    {
        twtest::ScriptedMessageBox boxes;
        GtkPrintDialogUser user;
        EXPECT_FALSE(RunPrintJob(m_editor, std::make_unique<BlankPrintout>())) << "cancelled";
        EXPECT_EQ(user.Seen().printer, "Print to File");
        EXPECT_EQ(user.Seen().copies, 3);
        EXPECT_TRUE(boxes.Shown().empty());
    }
    EXPECT_FALSE(wxFileExists(output)) << "set-up prints nothing";
}
