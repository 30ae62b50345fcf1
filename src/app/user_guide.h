// The editor's user guide, an HTML page built into the program and shown by
// Help > Editor...
#pragma once

// The page as UTF-8 text.
const char* EditorUserGuideHtml();
