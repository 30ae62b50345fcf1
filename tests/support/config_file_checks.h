// Checks of what a configuration file holds and of what its writes report,
// shared by the tests of the shared configuration file and of the questions
// the program asks about it.
#pragma once

#include "app/config_file.h"
#include "app/shared_file_config.h"
#include "editor/config_text.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <map>
#include <sys/stat.h>
#include <vector>

namespace twtest {

// A configuration file as a user wrote it: a comment, groups, and a value
// that looks like a variable.
inline const char* const kStartingFile = "; kept as the user wrote it\n"
                                         "[Keep]\n"
                                         "a=1\n"
                                         "[Gone]\n"
                                         "x=1\n"
                                         "[Misc]\n"
                                         "drop=1\n"
                                         "shared=0\n"
                                         "home=$HOME/x\n";

// What a configuration file holds, read as a configuration.
inline ConfigContents ContentsOf(const std::string& bytes)
{
    wxMemoryInputStream nothing("", 0);
    wxFileConfig config(nothing);
    LoadConfigText(config, bytes);
    return ReadConfigContents(config);
}

inline wxString Value(const ConfigContents& contents, const wxString& path)
{
    const auto found = contents.entries.find(path);
    return found == contents.entries.end() ? wxString(wxT("<none>")) : found->second;
}

// What the configuration reports of its writes.
struct Reports
{
    explicit Reports(SharedFileConfig& config)
    {
        config.SetWriteReport([this](const wxString& message) { said.push_back(message); });
    }
    std::vector<wxString> said;
};

// Whether the message names the file and says the reason.
inline testing::AssertionResult Tells(const wxString& message, const wxString& path,
                                      const char* reason)
{
    if (message.Contains("'" + path + "'") && message.Contains(wxString::FromUTF8(reason)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << message.utf8_string() << "\" does not name "
                                       << path.utf8_string() << " and say \"" << reason << "\"";
}

// The kind of what is at the path (S_IFREG, S_IFDIR...); 0 for nothing.
inline mode_t TypeAt(const wxString& path)
{
    struct stat info;
    return ::lstat(path.fn_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The entries of a configuration group, name to value.
inline std::map<wxString, wxString> Entries(wxConfigBase& config, const wxString& group)
{
    std::map<wxString, wxString> entries;
    const wxString old = config.GetPath();
    config.SetPath(group);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more;
         more = config.GetNextEntry(name, cookie))
        entries[name] = config.Read(name, wxString());
    config.SetPath(old);
    return entries;
}

} // namespace twtest
