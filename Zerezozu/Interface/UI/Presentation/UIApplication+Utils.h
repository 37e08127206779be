#pragma once

class PresentationHost;
class PresentedScreen;

// The app's window and the screen on top of it, for code that has no view of its own.
// Main thread only; never instantiated.
class UIApplication {
public:
    UIApplication() = delete;

    // The presentation layer of the window the user works in: the one of the focused window,
    // else the first one whose window is visible, else the first one in a window at all. None
    // when no window has one.
    static PresentationHost *activeKeyWindow();

    // The top-most screen of the active key window that is not being dismissed (the window's
    // root screen when nothing is presented); none without a window.
    static PresentedScreen *topViewController();
};
