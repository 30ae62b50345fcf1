// Key profiles, the profile array, and their layout in the configuration:
// "nSelProfile", one "keyprof<i>" group per profile with "desc", "name" and
// one "bind<id>-type<type>" entry per command.
#include "keybinder/tw_key_profile.h"

#include "keybinder/tw_menu_walkers.h"

#include <wx/config.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// An optional sign and decimal digits only; the empty text counts as 0.
bool ReadWholeNumber(const wxString& text, long& number)
{
    number = 0;
    if (text.empty())
        return true;
    size_t at = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (at == text.length())
        return false;
    for (size_t i = at; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return text.ToLong(&number);
}

// An optional sign and the leading digits; 0 when there are none.
long LeadingNumber(const wxString& text)
{
    size_t end = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    while (end < text.length() && text[end] >= '0' && text[end] <= '9')
        ++end;
    long number = 0;
    if (!text.Left(end).ToLong(&number))
        return 0;
    return number;
}

// The number in decimal, as "%d" writes it, without the toolkit's formatting:
// its scratch buffer per call was most of the time of saving a large profile.
wxString DecimalText(long number)
{
    return wxString::FromAscii(std::to_string(number).c_str());
}

wxString BaseOf(const wxString& path)
{
    return path.empty() ? wxString() : path + "/";
}

// A stored text as a message shows it: quoted, and cut when it is long.
wxString ShortQuoted(const wxString& text)
{
    constexpr size_t LONGEST = 40;
    if (text.length() <= LONGEST)
        return "\"" + text + "\"";
    return "\"" + text.Left(LONGEST) + "\u2026\"";
}

} // namespace

// ---- TwKeyBinder: entries ----

bool TwKeyBinder::Save(wxConfigBase* config, const wxString& path, bool cleanOld) const
{
    if (!config)
        return false;
    const TwMenuItemIndex items(TwMenuCmd::GetMenuBar());
    if (cleanOld && !path.empty() && (config->HasGroup(path) || config->HasEntry(path)))
        config->DeleteGroup(path);
    // The entries are written inside the group: a key with a path would make
    // the configuration walk the path twice per command.
    const wxString oldPath = config->GetPath();
    if (!path.empty() && m_commands.GetCount() > 0)
        config->SetPath(path);
    bool saved = true;
    for (int i = 0; i < m_commands.GetCount(); ++i) {
        const TwCmd* cmd = m_commands.Item(i);
        const wxString key =
            "bind" + DecimalText(cmd->GetId()) + "-type" + DecimalText(cmd->GetType());
        saved = cmd->Save(config, key, false, &items) && saved;
    }
    config->SetPath(oldPath);
    return saved;
}

bool TwKeyBinder::Load(wxConfigBase* config, const wxString& path, wxArrayString* damaged)
{
    if (!config)
        return false;
    const TwMenuItemIndex items(TwMenuCmd::GetMenuBar());
    config->SetPath(path);
    m_commands.Clear();

    std::vector<wxString> names;
    names.reserve(config->GetNumberOfEntries());
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more;
         more = config->GetNextEntry(name, cookie))
        names.push_back(name);

    for (const wxString& entry : names) {
        if (!entry.StartsWith("bind"))
            continue;
        const wxString rest = entry.Mid(4);
        const int dash = rest.Find('-');
        const wxString idText = dash == wxNOT_FOUND ? rest : rest.Left(size_t(dash));
        wxString typeText;
        if (dash != wxNOT_FOUND) {
            typeText = rest.Mid(size_t(dash) + 1);
            if (typeText.length() >= 4)
                typeText = typeText.Mid(4);
        }
        long id = 0;
        long type = 0;
        if (!ReadWholeNumber(idText, id) || !ReadWholeNumber(typeText, type) ||
            config->GetEntryType(entry) != wxConfigBase::Type_String)
            continue;
        wxString value;
        if (!config->Read(entry, &value))
            continue;
        // Not shown in the menu until its shortcuts are read: showing it bare
        // first would take the item's accelerator off and put it back, which
        // the toolkit does in time growing with the menu bar.
        const wxString menuPath = value.BeforeFirst('|');
        TwCmd* cmd = TwCmd::CreateOfType(menuPath, int(type), int(id), false, &items);
        if (!cmd)
            continue;
        wxArrayString unreadable;
        if (!cmd->Load(config, entry, &unreadable)) {
            delete cmd;
            continue;
        }
        m_commands.Add(cmd);
        if (damaged)
            for (const wxString& keyText : unreadable)
                damaged->Add(menuPath + ": " + ShortQuoted(keyText));
    }
    // A profile stored when two menu items showed one key holds it twice;
    // only the first ever ran.
    DropShadowedShortcuts();
    return m_commands.GetCount() > 0;
}

// ---- TwKeyProfile ----

wxIMPLEMENT_CLASS(TwKeyProfile, TwKeyBinder);

bool TwKeyProfile::operator==(const TwKeyProfile& other) const
{
    return m_name == other.m_name && m_desc == other.m_desc && m_commands == other.m_commands;
}

bool TwKeyProfile::Save(wxConfigBase* config, const wxString& path, bool cleanOld) const
{
    if (!config)
        return false;
    if (cleanOld && (config->HasGroup(path) || config->HasEntry(path))) {
        if (config->HasGroup(path))
            config->DeleteGroup(path);
        else
            config->DeleteEntry(path);
    }
    const wxString base = BaseOf(path);
    if (!config->Write(base + "desc", m_desc) || !config->Write(base + "name", m_name))
        return false;
    return TwKeyBinder::Save(config, path, false);
}

bool TwKeyProfile::Load(wxConfigBase* config, const wxString& path, wxArrayString* damaged)
{
    if (!config)
        return false;
    config->SetPath(path);
    if (!config->HasEntry("desc") || !config->HasEntry("name"))
        return false;
    wxString desc;
    wxString name;
    // An empty name is a name: "Add new" takes one, and refusing it here
    // would drop the profile and its keys at the next start.
    if (!config->Read("desc", &desc) || !config->Read("name", &name))
        return false;
    m_desc = desc;
    m_name = name;
    return TwKeyBinder::Load(config, "../" + path, damaged);
}

// ---- TwKeyProfileArray ----

void TwKeyProfileArray::CopyFrom(const TwKeyProfileArray& other)
{
    if (this == &other)
        return;
    DeleteAll();
    for (const TwKeyProfile* profile : other.m_profiles)
        m_profiles.push_back(new TwKeyProfile(*profile));
    m_selected = other.m_selected;
}

void TwKeyProfileArray::Insert(TwKeyProfile* profile, int i)
{
    if (i < 0 || i > GetCount())
        return;
    m_profiles.insert(m_profiles.begin() + i, profile);
}

void TwKeyProfileArray::Remove(TwKeyProfile* profile)
{
    const auto found = std::find(m_profiles.begin(), m_profiles.end(), profile);
    if (found != m_profiles.end())
        m_profiles.erase(found);
}

void TwKeyProfileArray::RemoveAt(int i, int count)
{
    if (i < 0 || count < 0 || i + count > GetCount())
        return;
    m_profiles.erase(m_profiles.begin() + i, m_profiles.begin() + i + count);
}

void TwKeyProfileArray::DeleteAll()
{
    std::vector<TwKeyProfile*> profiles;
    profiles.swap(m_profiles);
    for (TwKeyProfile* profile : profiles)
        delete profile;
}

void TwKeyProfileArray::Attach(wxWindow* window)
{
    for (TwKeyProfile* profile : m_profiles)
        profile->Attach(window);
}

void TwKeyProfileArray::Detach(wxWindow* window)
{
    for (TwKeyProfile* profile : m_profiles)
        profile->TwKeyBinder::Detach(window, true);
}

void TwKeyProfileArray::DetachAll()
{
    for (TwKeyProfile* profile : m_profiles)
        profile->DetachAll();
}

void TwKeyProfileArray::UpdateMenuBar(wxMenuBar* menuBar)
{
    for (TwKeyProfile* profile : m_profiles)
        profile->UpdateMenuBar(menuBar);
}

void TwKeyProfileArray::Enable(bool enable)
{
    for (TwKeyProfile* profile : m_profiles)
        profile->Enable(enable);
}

int TwKeyProfileArray::MergeAll(wxMenuBar* menuBar)
{
    int changes = 0;
    for (TwKeyProfile* profile : m_profiles)
        changes += profile->Merge(menuBar);
    return changes;
}

bool TwKeyProfileArray::operator==(const TwKeyProfileArray& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return false;
    return *Item(0) == *other.Item(0);
}

bool TwKeyProfileArray::Save(wxConfigBase* config, const wxString& path, bool cleanOld) const
{
    if (!config)
        return false;
    const wxString base = BaseOf(path);
    config->SetPath(path);
    if (!config->Write(base + "nSelProfile", long(m_selected)))
        return false;
    bool saved = true;
    for (int i = 0; i < GetCount(); ++i)
        saved = Item(i)->Save(config, wxString::Format("%skeyprof%d", base, i), cleanOld) && saved;

    if (cleanOld) {
        // Groups left behind by an earlier, longer array.
        config->SetPath(path);
        bool deleted = true;
        while (deleted) {
            deleted = false;
            wxString name;
            long cookie = 0;
            for (bool more = config->GetFirstGroup(name, cookie); more;
                 more = config->GetNextGroup(name, cookie)) {
                if (name.StartsWith("keyprof") && LeadingNumber(name.Mid(7)) >= GetCount()) {
                    config->DeleteGroup(name);
                    deleted = true;
                    break;
                }
            }
        }
    }
    return saved;
}

bool TwKeyProfileArray::Load(wxConfigBase* config, const wxString& path, wxArrayString* skipped)
{
    if (!config)
        return false;
    config->SetPath(path);
    wxString selectedText;
    long selected = 0;
    // Read as text: the configuration would log a non-numeric value as an error.
    const bool selectedRead = config->Read("nSelProfile", &selectedText) &&
                              ReadWholeNumber(selectedText, selected) && !selectedText.empty();
    m_selected = selectedRead ? int(selected) : 0;

    wxArrayString groups;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstGroup(name, cookie); more;
         more = config->GetNextGroup(name, cookie))
        groups.Add(name);

    // The stored index counts the stored groups, which are named after their
    // places: with a damaged group passed over, the selected one has another
    // place among the loaded profiles.
    const wxString selectedGroup = "keyprof" + DecimalText(m_selected);
    for (const wxString& group : groups) {
        config->SetPath(path);
        if (!group.StartsWith("keyprof"))
            continue;
        auto profile = std::make_unique<TwKeyProfile>();
        wxArrayString damaged;
        if (profile->Load(config, group, &damaged)) {
            if (selectedRead && group == selectedGroup)
                m_selected = GetCount();
            Add(profile.release());
            if (skipped)
                for (const wxString& entry : damaged)
                    skipped->Add(group + ", " + entry);
        } else if (skipped) {
            skipped->Add(group);
        }
        config->SetPath(path);
    }
    config->SetPath(path);
    return selectedRead;
}
