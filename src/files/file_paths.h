// One spelling for one file: absolute, with "." and ".." and symbolic links
// resolved, so that a file named in several ways is recognised as one.
#pragma once

#include <wx/string.h>

#include <string>

// The canonical form where the file (or its folder) exists; otherwise the
// plain absolute form.
wxString CanonicalFilePath(const wxString& path);

// Whether two names name the same file.
bool IsSameFile(const wxString& first, const wxString& second);

// A path as the system spells it, as text; bytes the file-name encoding
// cannot read are taken one by one, so that a message never loses the name.
wxString PathFromSystem(const std::string& path);

// A name as the user reads it: each byte the file-name encoding could not
// read, which the toolkit keeps as the character U+100000 plus the byte
// (and gives back as that byte to the system), shows as U+FFFD.
wxString DisplayFileName(const wxString& name);
