// The stand-in host's environment switches: test set-ups that take away or
// delay its windows, and the log of what it received.
#pragma once

#include <string>

// Set (to anything) to start without a main window.
constexpr const char* HOST_ENV_NO_MAIN_WINDOW = "TW_STANDIN_NO_MAIN_WINDOW";
// Seconds (a decimal number) to wait before the main window is shown.
constexpr const char* HOST_ENV_MAIN_WINDOW_DELAY = "TW_STANDIN_MAIN_WINDOW_DELAY";
// Set to make the menu keys open no Ruby Console.
constexpr const char* HOST_ENV_NO_CONSOLE = "TW_STANDIN_NO_CONSOLE";
// Set to give the Ruby Console no "Edit" input field.
constexpr const char* HOST_ENV_CONSOLE_WITHOUT_EDIT = "TW_STANDIN_CONSOLE_WITHOUT_EDIT";
// Set to a text: the OK command leaves a line holding that text in the input
// field instead of running it, as if the confirmation had been lost.
constexpr const char* HOST_ENV_IGNORE_CONFIRM_OF = "TW_STANDIN_IGNORE_CONFIRM_OF";
// With the switch above: how many such confirmations are lost (a whole
// number; every one when not set).
constexpr const char* HOST_ENV_IGNORE_CONFIRM_TIMES = "TW_STANDIN_IGNORE_CONFIRM_TIMES";
// Set to a text: the host stops itself, as SIGSTOP would stop it, when a text
// holding it is set into the console's input field, before it answers (once).
constexpr const char* HOST_ENV_STOP_ON_TEXT = "TW_STANDIN_STOP_ON_TEXT";
// Set to a file name: the debugger holds each run's first stop until that
// file exists, so that the run stays between its start and its first stop.
constexpr const char* HOST_ENV_HOLD_FIRST_STOP = "TW_STANDIN_HOLD_FIRST_STOP";
// A file to which every key, console line, standard-input line and console
// output the host received or showed is appended, one "kind: text" line each.
constexpr const char* HOST_ENV_LOG_FILE = "TW_STANDIN_LOG";

struct HostSwitches
{
    bool noMainWindow = false;
    double mainWindowDelaySeconds = 0;
    bool noConsole = false;
    bool consoleWithoutEdit = false;
    std::string ignoreConfirmOf;
    long ignoreConfirmTimes = -1; // -1: every time
    std::string stopOnText;
    std::string logFile;

    static HostSwitches FromEnvironment();
};
