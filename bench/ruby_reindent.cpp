// Times the Ruby re-indenting pass on texts of 2,000, 20,000 and 100,000
// lines and on one line of a megabyte, where it should grow linearly, and the
// refusal of 10,000 nested blocks whose result would be 400 MB.
#include "addons/ruby_reindent.h"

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
    return 0;
}
