// Key profiles (named key binders) and the profile array with its selected
// profile, stored under one configuration group.
#pragma once

#include "keybinder/tw_key_binder.h"

#include <wx/arrstr.h>

#include <vector>

class wxConfigBase;
class wxMenuBar;
class wxWindow;

class TwKeyProfile : public TwKeyBinder
{
public:
    TwKeyProfile(const wxString& name = wxString(), const wxString& desc = wxString())
        : m_name(name), m_desc(desc)
    {
    }
    TwKeyProfile(const TwKeyProfile& other) : TwKeyBinder(other) { CopyNames(other); }
    TwKeyProfile& operator=(const TwKeyProfile& other)
    {
        CopyFrom(other);
        return *this;
    }

    void CopyFrom(const TwKeyProfile& other)
    {
        if (this == &other)
            return;
        TwKeyBinder::CopyFrom(other);
        CopyNames(other);
    }

    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    wxString GetDesc() const { return m_desc; }
    void SetDesc(const wxString& desc) { m_desc = desc; }

    // Never true for two profiles without commands.
    bool operator==(const TwKeyProfile& other) const;
    bool operator!=(const TwKeyProfile& other) const { return !(*this == other); }

    bool Save(wxConfigBase* config, const wxString& path = wxString(), bool cleanOld = false) const;
    // Reads the group `path`, relative to the configuration's current path;
    // unreadable key texts are listed in `damaged`.
    bool Load(wxConfigBase* config, const wxString& path = wxString(),
              wxArrayString* damaged = nullptr);

private:
    void CopyNames(const TwKeyProfile& other)
    {
        m_name = other.m_name;
        m_desc = other.m_desc;
    }

    wxString m_name;
    wxString m_desc;

    wxDECLARE_CLASS(TwKeyProfile);
};

// Owns its profiles; the selected index is kept as set, never checked.
class TwKeyProfileArray
{
public:
    TwKeyProfileArray() = default;
    TwKeyProfileArray(const TwKeyProfileArray& other) { CopyFrom(other); }
    TwKeyProfileArray& operator=(const TwKeyProfileArray& other)
    {
        CopyFrom(other);
        return *this;
    }
    virtual ~TwKeyProfileArray() { DeleteAll(); }

    void CopyFrom(const TwKeyProfileArray& other);

    int GetCount() const { return int(m_profiles.size()); }
    bool IsEmpty() const { return m_profiles.empty(); }
    TwKeyProfile* Item(int i) const { return m_profiles[size_t(i)]; }
    void Add(TwKeyProfile* profile) { m_profiles.push_back(profile); }
    // Before position i; a position past the end inserts nothing.
    void Insert(TwKeyProfile* profile, int i);
    void Remove(TwKeyProfile* profile);
    void RemoveAt(int i, int count = 1);
    void Clear() { m_profiles.clear(); }
    void DeleteAll();

    int GetSelectedIndex() const { return m_selected; }
    void SetSelectedIndex(int i) { m_selected = i; }
    TwKeyProfile* GetSelected() const { return Item(m_selected); }

    void Attach(wxWindow* window);
    void Detach(wxWindow* window);
    void DetachAll();
    void UpdateMenuBar(wxMenuBar* menuBar);
    void Enable(bool enable);
    int MergeAll(wxMenuBar* menuBar);

    // Compares the first profiles only; false when either array is empty.
    bool operator==(const TwKeyProfileArray& other) const;
    bool operator!=(const TwKeyProfileArray& other) const { return !(*this == other); }

    bool Save(wxConfigBase* config, const wxString& path = wxString(), bool cleanOld = false) const;
    // Appends every stored profile. A profile group that does not load is
    // passed over and its name added to `skipped`, as is each key text that
    // names no key; false only when the selected index cannot be read. The
    // selected index is that of the stored group it named, among the loaded.
    bool Load(wxConfigBase* config, const wxString& path = wxString(),
              wxArrayString* skipped = nullptr);

private:
    std::vector<TwKeyProfile*> m_profiles;
    int m_selected = -1;
};
