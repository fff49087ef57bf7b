package com.quillmoor.gameengine;

// Stands in for the host activity: declares the library's native entry point.
public class GameActivity {
    public native void nativeInit();
}
