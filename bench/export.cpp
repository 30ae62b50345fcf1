// Times each export format on a 5,000,000-byte Ruby document beside a floor
// measured in the same run: one pass over every character and its style
// through the control, plus writing as many bytes as the format wrote; then
// the PDF of the same document in ASCII only, and with a line of characters
// from beyond Latin-1 in every block. Run under a display (xvfb-run).
// Each export and its floor run several times and the fastest of each
// counts: writing to a disk that other work keeps busy varies a lot.
#include "bench_support.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/tw_editor.h"
#include "editor/tw_lang_table.h"
#include "files/file_replacer.h"
#include "scratch_files.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {
constexpr int REPETITIONS = 3;

std::string RubyDocument(size_t bytes, const std::string& comment)
{
    const std::string block = "# Compute the area of each shape <&> " + comment + "\n" +
                              "class Shape\n"
                              "  def area(r)\n"
                              "\t@scale = 3.5 * r\n"
                              "    name = \"disc\"; kind = :round\n"
                              "    return @scale if kind == :round\n"
                              "  end\n"
                              "end\n";
    std::string text;
    text.reserve(bytes);
    while (text.size() + block.size() <= bytes)
        text += block;
    text.append(bytes - text.size(), '#');
    return text;
}

size_t FileSize(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? size_t(info.st_size) : 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    TwEditor* editor = ShowBenchEditor();
    wxWindow* frame = editor->GetParent();
    const auto load = [editor](const std::string& text) {
        editor->ClearAll();
        editor->AddTextRaw(text.data(), static_cast<int>(text.size()));
        editor->SetLanguage(TWE_LANG_RUBY);
        editor->Colourise(0, -1);
        std::printf("document: %zu bytes, %d lines\n", text.size(), editor->GetLineCount());
    };

    const bench::ScratchFolder scratch("twbench");
    const wxString folder = scratch.Path();
    bool allWithin = true;
    const auto measure = [&](int format, const char* name) {
        const wxString path = folder + wxString::Format(wxT("/out%d"), format);
        double exportTime = 0;
        double floor = 0;
        bool written = true;
        size_t size = 0;
        for (int run = 0; run < REPETITIONS; ++run) {
            TwEditorExporter exporter(editor);
            auto start = std::chrono::steady_clock::now();
            written = exporter.ExportToFile(format, path, false, false) && written;
            const double exportRun = SecondsSince(start);
            size = FileSize(std::string(path.utf8_str()));

            start = std::chrono::steady_clock::now();
            long sum = 0;
            const int length = editor->GetLength();
            for (int pos = 0; pos < length; ++pos)
                sum += editor->GetCharAt(pos) + editor->GetStyleAt(pos);
            FileReplacer floorFile(path + wxT(".floor"));
            if (floorFile.Open() && floorFile.Write(std::string(size, char('a' + sum % 26))))
                floorFile.Commit();
            const double floorRun = SecondsSince(start);
            exportTime = run == 0 ? exportRun : std::min(exportTime, exportRun);
            floor = run == 0 ? floorRun : std::min(floor, floorRun);
            wxRemoveFile(path);
            wxRemoveFile(path + wxT(".floor"));
        }

        const double ratio = exportTime / floor;
        allWithin = allWithin && written && ratio <= 2.0;
        std::printf("%-14s %s %9zu bytes  export %.3f s  floor %.3f s  ratio %.2f\n", name,
                    written ? "ok    " : "FAILED", size, exportTime, floor, ratio);
    };

    load(RubyDocument(5000000, "caf\xC3\xA9"));
    const char* names[] = {"HTML", "XHTML", "PDF", "RTF", "LaTeX", "XML"};
    for (int format = TWE_EXPORT_FORMAT_HTML; format <= TWE_EXPORT_FORMAT_XML; ++format)
        measure(format, names[format]);
    load(RubyDocument(5000000, "cafe"));
    measure(TWE_EXPORT_FORMAT_PDF, "PDF ASCII");
    load(RubyDocument(5000000, "caf\xC3\xA9 \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"));
    measure(TWE_EXPORT_FORMAT_PDF, "PDF beyond");

    std::printf("(fastest of %d runs of each)\n", REPETITIONS);
    std::printf("%s\n", allWithin ? "every format within 2x its floor"
                                  : "some format slower than 2x its floor");
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
