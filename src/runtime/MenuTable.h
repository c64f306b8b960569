#pragma once
// One row of a window's menu table. Rows are listed in display order; a row whose parent is
// empty is a top-level menu. A caption of "-" makes a separator (still a named item).

namespace rt {

struct MenuEntry {
    const char* name;      // "mnuPlay"
    const char* parent;    // "mnuPlayBack", or "" for a top-level menu
    const char* caption;   // "&Play" ("&" marks the access key)
    const char* legend;    // shown after a tab in the caption ("P", "F1"); "" for none
    const char* shortcut;  // a QKeySequence text bound by the menu ("F1", "Shift+F1", "Ctrl+Y"); "" for none
};

}  // namespace rt
