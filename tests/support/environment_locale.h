// Names the user's locale in the environment (LC_ALL) for the life of the
// object, the way a user starts the program in another locale.
#pragma once

#include <cstdlib>
#include <locale.h>
#include <string>

namespace twtest {

class EnvironmentLocale
{
public:
    explicit EnvironmentLocale(const char* name)
    {
        const char* previous = std::getenv("LC_ALL");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        setenv("LC_ALL", name, 1);
        const locale_t probe = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        m_ok = probe != static_cast<locale_t>(0);
        if (m_ok)
            freelocale(probe);
    }
    ~EnvironmentLocale()
    {
        if (m_hadPrevious)
            setenv("LC_ALL", m_previous.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

    // Whether the C library knows the locale.
    bool Ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_hadPrevious = false;
    bool m_ok = false;
};

} // namespace twtest
