// The console editor: output above a prompt line, input on it, Enter sends the
// typed text as wxEVT_TWE_SHELL_ENTER, Up/Down browse the history, and the
// number of kept lines is bounded.
#pragma once

#include "editor/tw_editor.h"

#include <wx/arrstr.h>

class TwEditorShell;

// Whoever keeps a console (the application): the console stores the owner's
// auto-open setting with its window's place, and tells the owner when its
// window closes for good.
class TwEditorShellOwner
{
public:
    virtual bool GetAutoOpenConsole() const = 0;
    // The stored setting, read back when the console is made.
    virtual void SetAutoOpenConsole(bool open) = 0;
    // The console's window is going: the owner forgets the shell.
    virtual void OnConsoleClosed(TwEditorShell* shell) = 0;

protected:
    ~TwEditorShellOwner() = default;
};

class TwEditorShell : public TwEditor
{
public:
    TwEditorShell() { Init(); }
    TwEditorShell(wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0, const wxString& name = wxT("Console"))
    {
        Init();
        Create(parent, id, pos, size, style, name);
    }

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxT("Console"));

    // All output goes through here: appended at the end, lines trimmed, undo emptied.
    virtual void AppendText(const wxString& text);
    // Replaces everything from the start of the prompt line to the end.
    virtual void SetPromptText(const wxString& text);
    virtual wxString GetPromptText();
    // Read-only exactly when the caret or the selection reaches above the prompt line.
    virtual bool CheckReadOnly(bool set);
    // With set, puts the prompt marker on the last line when it has none.
    virtual bool CheckPrompt(bool set);

    void BeginWriteable(bool makeWritable = true);
    void EndWriteable(bool check = true);
    int GetPromptLine();
    bool CaretOnPromptLine(int move);

    void AddHistoryLine(const wxString& text, bool setPosition);
    void SetMaxHistoryLines(int maxLines);
    int GetMaxHistoryLines() const { return m_maxHistoryLines; }
    const wxArrayString& GetHistory() const { return m_history; }
    int GetHistoryPosition() const { return m_historyPosition; }
    wxString GetNextHistoryLine(bool forwards, const wxString& currentText);
    bool SetMaxLines(int maxLines, int overflow = 2000);
    int GetMaxLines() const { return m_maxLines; }
    int GetOverflowLines() const { return m_overflowLines; }

    void SaveShellConfig();
    void LoadShellConfig();
    // The stored auto-open setting alone, for an owner whose console is not
    // made yet: it decides from it whether to make one at start.
    static bool ReadAutoOpenSetting();
    static void WriteAutoOpenSetting(bool open);

    // Without an owner the auto-open setting is neither stored nor read.
    void SetOwner(TwEditorShellOwner* owner) { m_owner = owner; }
    void SetConsoleWindow(wxWindow* window) { m_consoleWindow = window; }
    wxWindow* GetConsoleWindow() const { return m_consoleWindow; }
    wxRect GetSavedRect() const { return m_savedRect; }

    void OnKeyDown(wxKeyEvent& event);
    void OnSTCUpdateUI(wxStyledTextEvent& event);
    void OnClose(wxCloseEvent& event);

private:
    void CaretToEnd();

    TwEditorShellOwner* m_owner = nullptr;
    wxWindow* m_consoleWindow = nullptr;
    wxRect m_savedRect;
    wxArrayString m_history;
    int m_maxHistoryLines = 100;
    int m_historyPosition = 0;
    int m_maxLines = 10000;
    int m_overflowLines = 2000;
    int m_writeLock = 0;

    wxDECLARE_DYNAMIC_CLASS(TwEditorShell);
    wxDECLARE_EVENT_TABLE();
};
