#pragma once
// The Java VM this library was loaded into, and the JNI environment of the calling thread.
#include <jni.h>

namespace tg::jni {

// Stored once by JNI_OnLoad.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread to the VM on first use (it is
// detached again when the thread ends). Null when no VM is known or attaching fails.
JNIEnv* currentEnv();

}  // namespace tg::jni
