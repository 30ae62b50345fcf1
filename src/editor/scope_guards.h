// Small RAII guards shared by the editor windows and modules: a re-entry
// counter raised for a handler's lifetime, one undo step for a group of
// edits, and the configuration's current path kept across a scope.
#pragma once

#include <wx/confbase.h>
#include <wx/stc/stc.h>

// Raises a re-entry counter for the life of a scope.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

// Groups the edits of its scope into one undo step.
class UndoGroup
{
public:
    explicit UndoGroup(wxStyledTextCtrl& control) : m_control(control)
    {
        m_control.BeginUndoAction();
    }
    ~UndoGroup() { m_control.EndUndoAction(); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    wxStyledTextCtrl& m_control;
};

// Restores the configuration's current path when the scope ends.
class ConfigPathGuard
{
public:
    explicit ConfigPathGuard(wxConfigBase& config) : m_config(config), m_path(config.GetPath()) {}
    ~ConfigPathGuard() { m_config.SetPath(m_path); }
    ConfigPathGuard(const ConfigPathGuard&) = delete;
    ConfigPathGuard& operator=(const ConfigPathGuard&) = delete;

private:
    wxConfigBase& m_config;
    wxString m_path;
};
