// Writing an export's bytes so that a failure never leaves a file that looks
// complete: the bytes go to a temporary file beside the target, which replaces
// the target only when every write and the close succeeded.
#pragma once

#include <string>

// path is UTF-8. False, with the target untouched and no temporary file left,
// when the folder refuses the file, a write fails or the file cannot be closed
// or renamed. A replaced file keeps its permissions; a new one gets the usual
// ones for the process.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);
