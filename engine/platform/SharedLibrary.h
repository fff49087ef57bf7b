#pragma once
// Opening a shared library at run time, for libraries most runs never need (libcurl, the
// sound mixer): each brings dozens of libraries of its own whose loading and symbol
// binding every start would pay. A library is opened once and never closed.
#include <initializer_list>

#include "engine/base/Log.h"

namespace tg {

// The first of `names` that loads; null (logged once with the loader's reason, `what`
// naming the library) when none does.
void* openSharedLibrary(std::initializer_list<const char*> names, const char* what);

// The address of `name` in `library`, or nullptr.
void* sharedLibrarySymbol(void* library, const char* name);

// Sets `out` to the function `name` of `library`; false (logged) when it is missing.
template <typename Function>
bool bindFunction(void* library, const char* name, Function& out, const char* what) {
    out = reinterpret_cast<Function>(sharedLibrarySymbol(library, name));
    if (!out) log::error("%s has no %s", what, name);
    return out != nullptr;
}

}  // namespace tg
