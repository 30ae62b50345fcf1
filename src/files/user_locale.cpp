// The user's locale from the environment; see user_locale.h.
#include "files/user_locale.h"

#include <langinfo.h>
#include <wctype.h>

// Keeps a handle for the character type of the environment's locale and answers from it, or, when
// none could be made, from the C library's own functions and a fixed encoding name. ThreadLocale
// switches the calling thread in its constructor and back in its destructor.
UserLocale::UserLocale() : m_locale(newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {}

UserLocale::~UserLocale()
{
    if (m_locale)
        freelocale(m_locale);
}

const char* UserLocale::CodeSet() const
{
    return m_locale ? nl_langinfo_l(CODESET, m_locale) : "ANSI_X3.4-1968";
}

bool UserLocale::IsAlnum(wchar_t ch) const
{
    return m_locale ? iswalnum_l(static_cast<wint_t>(ch), m_locale) != 0
                    : iswalnum(static_cast<wint_t>(ch)) != 0;
}

wchar_t UserLocale::ToLower(wchar_t ch) const
{
    return static_cast<wchar_t>(m_locale ? towlower_l(static_cast<wint_t>(ch), m_locale)
                                         : towlower(static_cast<wint_t>(ch)));
}

ThreadLocale::ThreadLocale(locale_t locale)
    : m_previous(locale ? uselocale(locale) : static_cast<locale_t>(0))
{
}

ThreadLocale::~ThreadLocale()
{
    // Null when no locale was given, so nothing is switched back.
    if (m_previous)
        uselocale(m_previous);
}
