// The find-all results view: joining and splitting result lines, and the
// read-only editor that shows them.
#include "dialogs/find_results_view.h"

#include "dialogs/find_replace_data.h"
#include "editor/tw_editor.h"
#include "editor/tw_langs.h"
#include "editor/tw_markers.h"
#include "editor/tw_style_record.h"
#include "editor/tw_styles.h"

namespace {
constexpr int kFileStyle = 3;
constexpr int kNumberStyle = 4;
constexpr int kLineNumberMarginStyle = 33;

bool IsNumberFieldAt(const std::string& shown, size_t open)
{
    size_t i = open + 1;
    size_t width = 0;
    while (i < shown.size() && (shown[i] == ' ' || (shown[i] >= '0' && shown[i] <= '9')))
        ++i, ++width;
    return width >= 4 && i + 1 < shown.size() && shown[i] == ')' && shown[i + 1] == ' ';
}
} // namespace

FindResultLineParts SplitFindResultLine(const std::string& shown)
{
    FindResultLineParts parts;
    size_t open = shown.find('(');
    for (size_t at = open; at != std::string::npos; at = shown.find('(', at + 1)) {
        if (IsNumberFieldAt(shown, at)) {
            open = at;
            break;
        }
    }
    if (open == std::string::npos)
        return parts;
    parts.fileLength = open > 0 ? open - 1 : 0;
    const size_t close = shown.find(')', open + 1);
    if (close == std::string::npos)
        return parts;
    parts.numberOffset = open;
    parts.numberLength = close - open + 1;
    return parts;
}

FindResultsText JoinFindResults(const wxArrayString& entries)
{
    FindResultsText joined;
    joined.lineStarts.reserve(entries.size());
    joined.parts.reserve(entries.size());
    std::string shown;
    for (const wxString& entry : entries) {
        const size_t bar = entry.find('|');
        shown = (bar == wxString::npos ? entry : entry.substr(bar + 1)).utf8_string();
        joined.lineStarts.push_back(joined.text.size());
        joined.parts.push_back(SplitFindResultLine(shown));
        joined.text += shown;
    }
    return joined;
}

TwEditor* CreateFindResultsView(wxWindow* parent)
{
    auto* view =
        new TwEditor(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("TwEditor"));
    view->Hide();
    // The control keeps indicators apart from styles, so every style number
    // is free and no style bits need setting.
    view->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    view->SetMarginWidth(0, view->TextWidth(kLineNumberMarginStyle, wxT("_9999")));
    view->SetMarginWidth(1, 16);
    view->SetMarginWidth(2, 0);
    view->SetMarginSensitive(0, true);
    view->SetMarginSensitive(1, true);
    view->SetReadOnly(true);
    // Its text is only ever replaced whole; reports of those changes would
    // carry all of it, converted, to nobody.
    view->SetModEventMask(0);
    view->RegisterStyles(TwEditorStyles::GetGlobalStyles());
    view->RegisterLangs(TwEditorLangs::GetGlobalLangs());
    return view;
}

void ClearFindResultsView(TwEditor* view, TwEditorFindReplaceData& data)
{
    data.m_findAllResults.Clear();
    view->SetReadOnly(false);
    view->ClearAll();
    view->SetReadOnly(true);
}

void FillFindResultsView(TwEditor* view, TwEditorFindReplaceData& data, TwEditor* source)
{
    const FindResultsText joined = JoinFindResults(data.m_findAllResults);

    // The old text goes first, so that changing the language does not
    // colour it once more.
    view->ClearAllIndicators(-1);
    view->SetReadOnly(false);
    view->ClearAll();
    if (source)
        view->SetLanguage(source->GetLanguageId());
    view->AppendTextRaw(joined.text.data(), static_cast<int>(joined.text.size()));
    view->SetReadOnly(true);
    view->Colourise(0, -1);

    const TwEditorStyles& styles = TwEditorStyles::GetGlobalStyles();
    styles.SetEditorStyle(kFileStyle, TWE_STYLE_STRING, view, false);
    styles.SetEditorStyle(kNumberStyle, TWE_STYLE_NUMBER, view, false);
    for (size_t n = 0; n < joined.parts.size(); ++n) {
        const FindResultLineParts& parts = joined.parts[n];
        const int start = static_cast<int>(joined.lineStarts[n]);
        if (parts.fileLength > 0) {
            view->StartStyling(start);
            view->SetStyling(static_cast<int>(parts.fileLength), kFileStyle);
        }
        if (parts.numberLength > 0) {
            view->StartStyling(start + static_cast<int>(parts.numberOffset));
            view->SetStyling(static_cast<int>(parts.numberLength), kNumberStyle);
        }
    }
    view->IndicateAllStrings(data.GetFindString(), static_cast<int>(data.GetFlags()),
                             TWE_INDICATOR_0);
}
