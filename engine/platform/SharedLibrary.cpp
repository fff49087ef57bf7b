/*
 * Loads a shared library by trying several file names in order, and looks up symbols in it.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <string>

namespace tg {

void* openSharedLibrary(std::initializer_list<const char*> names, const char* what) {
    std::string why;
    for (const char* name : names) {
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
        // Only the first failure is kept, so the log explains the preferred name.
        if (const char* error = dlerror(); error && why.empty()) why = error;
    }
    log::error("cannot load %s: %s", what, why.c_str());
    return nullptr;
}

void* sharedLibrarySymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

}  // namespace tg
