#pragma once

#include <QString>
#include <functional>

// One button of an alert or action sheet.
struct AlertAction {
    enum class Style {
        Default,
        Cancel,      // drawn in bold; an action sheet's tap beside the sheet chooses it
        Destructive, // drawn in red
    };

    QString title;
    Style style = Style::Default;
    // Runs once the alert has gone; may be empty.
    std::function<void()> handler;
};
