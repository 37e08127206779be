#pragma once

#include <QString>
#include <optional>

namespace Platform {

// The general pasteboard: one text that any program can paste. Main thread only.
class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard &) = delete;
    Clipboard &operator=(const Clipboard &) = delete;
    virtual ~Clipboard();

    // Replaces what the pasteboard holds with `text`.
    virtual void setString(const QString &text) = 0;
    // The text it holds; none when it holds no text.
    virtual std::optional<QString> string() const = 0;
};

// The process-wide pasteboard: the system clipboard until another one is installed.
Clipboard &clipboard();

// Installs (or, with nullptr, removes) the process-wide pasteboard and returns the one
// installed before (nullptr for none). The caller keeps ownership and keeps it alive while it
// is installed.
Clipboard *setClipboard(Clipboard *clipboard);

} // namespace Platform
