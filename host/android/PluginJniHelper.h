#pragma once
// Holds the Java VM for the ad plug-in bridge, whose listener calls back from Java threads.
#include <jni.h>

class PluginJniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
};
