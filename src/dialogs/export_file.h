// Writing an export's bytes so that a failure never leaves a file that looks
// complete: the bytes go to a temporary file beside the target, which replaces
// the target only when every write and the close succeeded.
#pragma once

#include <string>
#include <string_view>

// A replacement of one file, written in pieces. path is UTF-8. A replaced
// file keeps its permissions; a new one gets the usual ones for the process.
class ExportFileWriter
{
public:
    // Creates the temporary file beside the target.
    explicit ExportFileWriter(const std::string& path);
    // Removes the temporary file unless it replaced the target.
    ~ExportFileWriter();
    ExportFileWriter(const ExportFileWriter&) = delete;
    ExportFileWriter& operator=(const ExportFileWriter&) = delete;

    // False once anything has failed, beginning with the temporary file.
    bool IsGood() const { return m_fd >= 0 && m_good; }
    // Appends the bytes; after a failure nothing more is written.
    void Write(std::string_view bytes);
    // Puts the file in the target's place. False, with the target untouched
    // and no temporary file left, when the folder refused the file, a write
    // failed or the file could not be flushed, closed or renamed.
    bool Commit();

private:
    std::string m_path;
    std::string m_temp;
    int m_fd = -1;
    bool m_good = true;
};

// The whole file at once, with the same guarantees.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);
