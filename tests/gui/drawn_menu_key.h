// The key GTK draws beside a menu item, read from GTK itself, for tests that
// check a menu shows the key that runs its command.
#pragma once

#include <gtest/gtest.h>
#include <wx/menuitem.h>
#include <wx/string.h>

#include <dlfcn.h>

namespace twtest {

// What GTK draws beside a menu item: the accelerator that its accelerator
// label finds for the item in the window's accelerator group, which is also
// the key that runs it. GTK's headers are not part of the build, so its
// functions are looked up in the running process.
struct DrawnKey
{
    unsigned keyval = 0;
    unsigned modifiers = 0;
    wxString text; // as GTK names it, "Shift+Ctrl+K"; empty when none is drawn
};

template <typename Fn> inline Fn Gtk(const char* name)
{
    auto fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
}

inline DrawnKey DrawnKeyOf(const wxMenuItem* item)
{
    struct AccelKey
    {
        unsigned keyval;
        unsigned modifiers;
        unsigned flags;
    };
    using FindFn = int (*)(AccelKey*, void*, void*);
    DrawnKey drawn;
    void* label = Gtk<void* (*)(void*)>("gtk_bin_get_child")(item->GetMenuItem());
    void* closure = nullptr;
    Gtk<void (*)(void*, const char*, ...)>("g_object_get")(label, "accel-closure", &closure,
                                                           nullptr);
    if (!closure)
        return drawn;
    void* group = Gtk<void* (*)(void*)>("gtk_accel_group_from_accel_closure")(closure);
    const FindFn sameClosure = [](AccelKey*, void* candidate, void* wanted) -> int {
        return candidate == wanted;
    };
    const AccelKey* key = group ? Gtk<AccelKey* (*)(void*, FindFn, void*)>("gtk_accel_group_find")(
                                      group, sameClosure, closure)
                                : nullptr;
    Gtk<void (*)(void*)>("g_closure_unref")(closure);
    if (!key)
        return drawn;
    drawn.keyval = key->keyval;
    drawn.modifiers = key->modifiers;
    char* text = Gtk<char* (*)(unsigned, unsigned)>("gtk_accelerator_get_label")(key->keyval,
                                                                                 key->modifiers);
    drawn.text = wxString::FromUTF8(text);
    Gtk<void (*)(void*)>("g_free")(text);
    return drawn;
}

} // namespace twtest
