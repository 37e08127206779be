#pragma once

#include <QString>
#include <chrono>

// Toasts and the loading indicator over the whole app, for any screen and for code without a
// view of its own. Drawn over the active window and never in the way: taps go through them.
// Callable from any thread (work is moved to the main thread); never instantiated.
class HUD {
public:
    HUD() = delete;

    // How long a toast stays.
    static constexpr std::chrono::seconds toastDuration{2};

    // Shows a toast with `text` (on as many lines as it needs); it hides itself.
    static void showText(const QString &text);
    // Shows the loading indicator; it stays until hideLoading().
    static void showLoading();
    // Hides the most recently shown HUD that is still up: the loading indicator, or a toast
    // shown after it.
    static void hideLoading();
};
