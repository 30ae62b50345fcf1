// File and folder choosers answered through GTK's own chooser; see file_choosers.h.
#include "support/file_choosers.h"

#include "gui/modal_dialog_script.h"
#include "support/wait_limit.h"
#include "ui/generic_message_box.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <gtk/gtk.h>

#include <chrono>
#include <set>
#include <string>

namespace twtest {

namespace {

// The choosers an answerer is filling in: another answerer, or the same one
// asked again while the chooser shows, lets them be.
std::set<wxDialog*>& Driven()
{
    static std::set<wxDialog*> driven;
    return driven;
}

ChooserRequest RequestOf(wxDialog& dialog)
{
    ChooserRequest request;
    request.style = dialog.GetWindowStyle();
    request.parent = dialog.GetParent();
    if (auto* folders = wxDynamicCast(&dialog, wxDirDialog)) {
        request.message = folders->GetMessage();
        request.folder = folders->GetPath();
        request.forFolder = true;
    } else if (auto* files = wxDynamicCast(&dialog, wxFileDialog)) {
        request.message = files->GetMessage();
        request.folder = files->GetDirectory();
        if (!files->HasFlag(wxFD_MULTIPLE))
            request.name = files->GetFilename();
        request.wildcards = files->GetWildcard();
        // Read from GTK: wx asserts when the chooser has no filter.
        auto* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
        GSList* all = gtk_file_chooser_list_filters(chooser);
        const int index = g_slist_index(all, gtk_file_chooser_get_filter(chooser));
        g_slist_free(all);
        wxArrayString descriptions, filters;
        if (index >= 0 && size_t(index) < size_t(wxParseCommonDialogsFilter(request.wildcards,
                                                                            descriptions, filters)))
            request.filter = filters[size_t(index)];
    }
    return request;
}

std::string Bytes(const wxString& path)
{
    const wxCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

// The path as the chooser gives it for a file taken from its list: a name
// that is not text, as GIO shows it.
std::string ShownPath(const std::string& path)
{
    if (g_utf8_validate(path.c_str(), -1, nullptr))
        return path;
    GFile* file = g_file_new_for_path(path.c_str());
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME,
                                        G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
    g_object_unref(file);
    if (!info)
        return path;
    gchar* folder = g_path_get_dirname(path.c_str());
    const std::string shown = std::string(folder) + "/" + g_file_info_get_display_name(info);
    g_free(folder);
    g_object_unref(info);
    return shown;
}

bool Holds(GtkFileChooser* chooser, const std::vector<std::string>& wanted)
{
    std::vector<std::string> held;
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = files; item; item = item->next)
        held.emplace_back(static_cast<const char*>(item->data));
    g_slist_free_full(files, g_free);
    if (held.size() != wanted.size())
        return false;
    for (size_t n = 0; n < held.size(); ++n)
        if (held[n] != wanted[n] && held[n] != ShownPath(wanted[n]))
            return false;
    return true;
}

// Puts the names into the chooser as a user would: a file or folder that is
// there clicked in its list, a new name typed into a save chooser's name field.
void Give(GtkFileChooser* chooser, const std::vector<std::string>& wanted)
{
    gtk_file_chooser_unselect_all(chooser);
    for (const std::string& path : wanted) {
        if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE &&
            !g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
            gchar* folder = g_path_get_dirname(path.c_str());
            gchar* name = g_filename_display_basename(path.c_str());
            gtk_file_chooser_set_current_folder(chooser, folder);
            gtk_file_chooser_set_current_name(chooser, name);
            g_free(name);
            g_free(folder);
        } else {
            gtk_file_chooser_select_filename(chooser, path.c_str());
        }
    }
}

} // namespace

AnsweredFileChoosers::AnsweredFileChoosers(Answerer answer) : m_answer(std::move(answer))
{
    Register();
}

AnsweredFileChoosers::~AnsweredFileChoosers()
{
    Driven().erase(m_driven);
}

int AnsweredFileChoosers::Enter(wxDialog* dialog)
{
    if (m_replacing && wxDynamicCast(dialog, GenericMessageDialog) &&
        dialog->GetTitle() == "File exists") {
        m_replacing = false;
        return wxID_YES;
    }
    if (!wxDynamicCast(dialog, wxFileDialog) && !wxDynamicCast(dialog, wxDirDialog))
        return wxID_NONE;
    if (Driven().count(dialog) || m_driven)
        return wxID_NONE;
    m_replacing = false;
    const std::optional<wxArrayString> answer = m_answer(RequestOf(*dialog));
    if (!answer)
        return wxID_NONE;
    if (answer->empty())
        return wxID_CANCEL;
    std::vector<std::string> wanted;
    for (const wxString& path : *answer) {
        wanted.push_back(Bytes(path));
        // GTK asks about the name it lists, not about the file.
        m_replacing =
            m_replacing || (dialog->HasFlag(wxFD_SAVE) && dialog->HasFlag(wxFD_OVERWRITE_PROMPT) &&
                            !g_utf8_validate(wanted.back().c_str(), -1, nullptr) &&
                            g_file_test(wanted.back().c_str(), G_FILE_TEST_EXISTS));
        // A name that is not text is chosen only from the chooser's list.
        if (dialog->HasFlag(wxFD_SAVE) && !g_utf8_validate(wanted.back().c_str(), -1, nullptr) &&
            !g_file_test(wanted.back().c_str(), G_FILE_TEST_EXISTS)) {
            ADD_FAILURE() << "no user can type the name " << path.utf8_string()
                          << " into the chooser, and no such file is there to choose";
            return wxID_CANCEL;
        }
    }
    m_driven = dialog;
    Driven().insert(dialog);
    const auto since = std::chrono::steady_clock::now();
    m_driver = std::make_unique<ModalTicker>([dialog, wanted, since] {
        auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
        if (!widget || !GTK_IS_FILE_CHOOSER(widget) || !gtk_widget_get_mapped(widget))
            return false;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
        if (!Holds(chooser, wanted)) {
            // Fails instead of waiting for ever on a chooser that will not
            // take the names.
            if (std::chrono::steady_clock::now() - since > WAIT_LIMIT) {
                ADD_FAILURE() << "the chooser did not take " << wanted.front();
                gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
                return true;
            }
            Give(chooser, wanted);
            return false;
        }
        // The scripted answer is the user's whole answer, a yes to replacing
        // a file that is there included.
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
        return true;
    });
    return wxID_NONE;
}

void AnsweredFileChoosers::Exit(wxDialog* dialog)
{
    if (dialog != m_driven)
        return;
    EXPECT_TRUE(m_driver->Done()) << "the chooser closed before it held its names";
    m_driver.reset();
    Driven().erase(m_driven);
    m_driven = nullptr;
}

ScriptedFileNames::ScriptedFileNames()
    : m_choosers([this](const ChooserRequest& request) -> std::optional<wxArrayString> {
          m_shown.push_back(request);
          if (m_answers.empty()) {
              ADD_FAILURE() << "unexpected file chooser: " << request.message.utf8_string();
              return wxArrayString();
          }
          const wxArrayString answer = m_answers.front();
          m_answers.pop_front();
          return answer;
      })
{
}

ScriptedFileNames& ScriptedFileNames::Answer(const wxString& path)
{
    wxArrayString paths;
    if (!path.empty())
        paths.Add(path);
    return Answer(paths);
}

ScriptedFileNames& ScriptedFileNames::Answer(const wxArrayString& paths)
{
    m_answers.push_back(paths);
    return *this;
}

} // namespace twtest
