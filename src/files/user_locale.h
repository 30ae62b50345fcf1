// The user's locale as the environment names it (LC_ALL, LC_CTYPE, LANG).
// The program never makes it the C library's current locale, so character
// classes and the file encoding are read through this handle instead.
#pragma once

#include <locale.h>

class UserLocale
{
public:
    // The character-type part of the environment's locale; without one (an
    // unknown name) the C locale's rules apply.
    UserLocale();
    ~UserLocale();
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    bool IsOk() const { return m_locale != static_cast<locale_t>(0); }
    locale_t Get() const { return m_locale; }
    // The name of the locale's encoding, such as "UTF-8".
    const char* CodeSet() const;
    bool IsAlnum(wchar_t ch) const;
    wchar_t ToLower(wchar_t ch) const;

private:
    locale_t m_locale;
};

// Makes a locale the calling thread's own while alive (nothing for none), so
// that the C library's converters follow it.
class ThreadLocale
{
public:
    explicit ThreadLocale(locale_t locale);
    ~ThreadLocale();
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t m_previous;
};
