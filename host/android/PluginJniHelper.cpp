/*
 * Keeps one atomic VM pointer that threads can share; null until setJavaVM() runs.
 */
#include "host/android/PluginJniHelper.h"

#include <atomic>

namespace {
std::atomic<JavaVM*> g_pluginVm{nullptr};
}

void PluginJniHelper::setJavaVM(JavaVM* vm) { g_pluginVm.store(vm); }

JavaVM* PluginJniHelper::getJavaVM() { return g_pluginVm.load(); }
