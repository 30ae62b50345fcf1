// Times the Ruby re-indenting pass on texts of 2,000, 20,000 and 100,000
// lines and on one line of a megabyte, where it should grow linearly, and the
// refusal of 10,000 nested blocks whose result would be 400 MB. Then what
// asking a long job between pieces costs (interleaved runs with and without),
// and, on a text of 1.6 million lines (10 MB), how long the splitting and the
// pass ever go without asking: the progress window can only show at an ask.
#include "addons/ruby_reindent.h"
#include "ui/long_job.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Twenty lines of mixed Ruby, unindented, balanced.
const wchar_t* const BLOCK[] = {
    L"class Shape",
    L"def initialize(r)",
    L"@r = r # radius",
    L"end",
    L"def area",
    L"if @r > 0 then 3.14 * @r * @r",
    L"elsif @r == 0",
    L"0",
    L"else",
    L"raise \"negative: #{@r}\"",
    L"end",
    L"end",
    L"def each_part",
    L"[1, 2].each do |i|",
    L"puts i if i > 1",
    L"end",
    L"@parts.map { |p| p * 2 }",
    L"kind = @r > 1 ? :many : :one",
    L"end",
    L"end",
};

std::vector<TextLine> MakeLines(size_t count)
{
    std::vector<TextLine> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i)
        lines.push_back(TextLine{BLOCK[i % 20], wxT("\n")});
    return lines;
}

double Time(const std::vector<TextLine>& lines, int& level, RubyReindentOutcome* outcome = nullptr)
{
    RubyReindentOptions options;
    options.maxGrowth = 40000000; // what the editor opens, less nothing
    const auto start = std::chrono::steady_clock::now();
    const RubyReindentResult result = ReindentRuby(lines, RubyIndentStyle(), options);
    level = result.level;
    if (outcome)
        *outcome = result.outcome;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Splits and re-indents, asking a job that never shows (as cheap as a real
// one until its window is due) when `ask` is set; the time and the longest
// stretch between two asks.
double SplitAndReindent(const wxString& text, bool ask, double* longestGap = nullptr)
{
    LongJob job(std::chrono::hours(1));
    Clock::time_point last = Clock::now();
    Clock::duration gap{};
    const auto progress = [&](size_t, size_t) {
        const Clock::time_point now = Clock::now();
        gap = std::max(gap, now - last);
        last = now;
        return job.Continue();
    };
    const std::function<bool(size_t, size_t)> none;
    RubyReindentOptions options;
    if (ask)
        options.progress = progress;
    const Clock::time_point start = last = Clock::now();
    std::vector<TextLine> lines;
    SplitTextLines(text, lines, ask ? options.progress : none);
    const RubyReindentResult result = ReindentRuby(lines, RubyIndentStyle(), options);
    const Clock::time_point end = Clock::now();
    gap = std::max(gap, end - last);
    if (longestGap)
        *longestGap = Seconds(gap);
    return result.lines.empty() ? -1.0 : Seconds(end - start);
}

wxString ManyBlocks(int count)
{
    wxString text;
    text.reserve(size_t(count) * 26);
    for (int i = 0; i < count; ++i)
        text += wxString::Format(wxT("if a%d\nb = [1,\n2]\nend\n"), i);
    return text;
}

} // namespace

int main()
{
    double first = 0;
    for (const size_t count : {size_t(2000), size_t(20000), size_t(100000)}) {
        int level = 0;
        const double seconds = Time(MakeLines(count), level);
        if (count == 2000)
            first = seconds;
        std::printf("%7zu lines: %.3f s (%.1f x the 2,000-line time)%s\n", count, seconds,
                    seconds / first, level ? " UNBALANCED" : "");
    }
    wxString big;
    const wxString piece = wxT("x = a + b * (c - d) ; ");
    big.reserve(1 << 20);
    while (big.length() + piece.length() <= (1 << 20))
        big += piece;
    int level = 0;
    const double seconds = Time({TextLine{big, wxT("\n")}}, level);
    std::printf("one 1 MB line: %.3f s\n", seconds);

    std::vector<TextLine> nested;
    for (int i = 0; i < 20000; ++i)
        nested.push_back(TextLine{i < 10000 ? wxT("begin") : wxT("end"), wxT("\n")});
    RubyReindentOutcome outcome = RubyReindentOutcome::Done;
    const double refusal = Time(nested, level, &outcome);
    std::printf("10,000 nested blocks: %.3f s, %s\n", refusal,
                outcome == RubyReindentOutcome::TooLarge ? "refused as too large" : "NOT REFUSED");

    // Best of five interleaved runs each way, on 400,000 lines.
    const wxString mid = ManyBlocks(100000);
    double without = 1e9;
    double with = 1e9;
    for (int run = 0; run < 5; ++run) {
        without = std::min(without, SplitAndReindent(mid, false));
        with = std::min(with, SplitAndReindent(mid, true));
    }
    std::printf("400,000 lines split and re-indented: %.3f s, asking the job %.3f s (%+.1f %%)\n",
                without, with, 100.0 * (with - without) / without);

    double gap = 0;
    const double many = SplitAndReindent(ManyBlocks(400000), true, &gap);
    std::printf("1.6 million lines (10 MB): %.3f s, longest stretch without asking the job "
                "%.1f ms (the window shows at the first ask after 500 ms)\n",
                many, gap * 1000.0);
    return 0;
}
