// Saving settings that cannot be written: the program says so once, over its
// window, naming the file and the reason, and goes on; while another program
// writes the file, the save waits with a progress window whose Cancel gives
// up that save. What was not saved is saved by the next save that can.
#include "app/shared_file_config.h"
#include "progress_window_driver.h"
#include "started_program.h"
#include "ui/command_ids.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SettingsNotSaved : public twtest::StartedProgram
{
protected:
    wxString ConfigPath() const { return m_dir.File("walk.ini"); }

    bool SavedFrameSize() const
    {
        return twtest::ReadBytes(ConfigPath()).find("FrameSize=") != std::string::npos;
    }
};

TEST_F(SettingsNotSaved, AFailedSaveSaysWhyOnceAndTheProgramGoesOn)
{
    ASSERT_EQ(::unlink(ConfigPath().fn_str()), 0);
    ASSERT_EQ(::mkdir(ConfigPath().fn_str(), 0755), 0);
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        // One command, two writes (as renaming a macro makes): one message.
        RunAndSettle([this] {
            ChooseMenuItem(ID_TWE_SAVE_PREFERENCES);
            wxConfigBase::Get(false)->Flush();
        });
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const twtest::MessageBoxRequest& box = boxes.Shown()[0];
        EXPECT_TRUE(box.message.Contains("'" + ConfigPath() + "'")) << box.message;
        EXPECT_TRUE(box.message.Contains("It is a folder, not a file.")) << box.message;
        EXPECT_TRUE(box.message.Contains("Your changes are kept")) << box.message;
        EXPECT_EQ(box.caption, "Settings not saved");
        EXPECT_TRUE(box.style & wxICON_ERROR);
    }
    EXPECT_TRUE(wxGetApp().m_frame->IsShown());

    ASSERT_EQ(::rmdir(ConfigPath().fn_str()), 0);
    twtest::ScriptedMessageBox quiet;
    RunAndSettle([this] { ChooseMenuItem(ID_TWE_SAVE_PREFERENCES); });
    EXPECT_TRUE(quiet.Shown().empty());
    EXPECT_TRUE(SavedFrameSize());
}

TEST_F(SettingsNotSaved, WhileAnotherProgramWritesTheFileTheSaveWaitsUntilCancelled)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    {
        ConfigFileLock other(ConfigPath());
        ASSERT_TRUE(other.TryTake());
        twtest::ProgressWindowDriver user(wxGetApp().m_frame,
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        RunAndSettle([this] { ChooseMenuItem(ID_TWE_SAVE_PREFERENCES); });
        EXPECT_TRUE(user.Appeared());
        EXPECT_TRUE(user.Answered());
        EXPECT_EQ(user.Title(), "Saving settings");
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].message.Contains("'" + ConfigPath() + "'"));
    EXPECT_TRUE(boxes.Shown()[0].message.Contains("Another program was writing it"));
    EXPECT_FALSE(SavedFrameSize());

    RunAndSettle([this] { ChooseMenuItem(ID_TWE_SAVE_PREFERENCES); });
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(SavedFrameSize());
}

} // namespace
