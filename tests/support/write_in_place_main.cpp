// A program that writes a file as saving does, through FileReplacer: the
// writer that the tests of writes in place stop part way (PausedWrite) and
// kill. Its arguments: the file, and a file holding the bytes to write. Its
// status: 0 written, 1 refused or failed, 2 wrongly called.
#include "files/file_replacer.h"

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream in(argv[2], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FileReplacer file(wxString(argv[1], wxConvFile));
    return file.Open() && file.Write(bytes) && file.Commit() ? 0 : 1;
}
