// The resources compiled from resources/brackle.rc by tools/rc into a generated source
// file linked into the program. Names are matched without regard to case.
#pragma once
#include <cstddef>
#include <cstdint>

#include "types.h"

struct ResourceRec {
    const char* name;
    int type;  // RT_BITMAP (the file without its 14-byte file header), RT_RCDATA, or ResIcon
    const uint8_t* data;
    size_t size;
};
constexpr int ResIcon = 3;  // the whole .ico file

struct DialogItemRec {
    const char* className;  // "Button", "Edit", "Check", "Option", "Generic", ...
    const char* text;
    int id;
    int x, y, cx, cy;  // dialog units
    DWORD style;
};

struct DialogTemplateRec {
    const char* name;
    int x, y, cx, cy;  // dialog units
    DWORD style;
    const char* caption;    // may be empty
    const char* className;  // may be empty: a plain dialog
    const char* menuName;   // may be empty
    const DialogItemRec* items;
    int itemCount;
};

struct MenuItemRec {
    const char* text;  // with '&' before the mnemonic; null for a separator
    int id;            // command id; 0 for a popup or separator
    bool grayed;
    const MenuItemRec* popup;  // the items of a popup, or null
    int popupCount;
};

struct MenuTemplateRec {
    const char* name;
    const MenuItemRec* items;
    int itemCount;
};

extern const ResourceRec kResources[];
extern const int kResourceCount;
extern const DialogTemplateRec kDialogs[];
extern const int kDialogCount;
extern const MenuTemplateRec kMenus[];
extern const int kMenuCount;

// Look-ups by name, case-insensitive; null when missing.
const ResourceRec* FindResourceRec(const char* name, int type);
const DialogTemplateRec* FindDialogTemplate(const char* name);
const MenuTemplateRec* FindMenuTemplate(const char* name);

// LoadResource calls not yet matched by FreeResource, for the leak checks.
int OutstandingResourceLoads();
