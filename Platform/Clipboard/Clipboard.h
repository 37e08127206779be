#pragma once

#include <QString>
#include <memory>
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

// The process-wide pasteboard: the one installed in its ServiceSlot (the app container's),
// else the live one.
Clipboard &clipboard();

// The system clipboard of this process, made on first use.
std::shared_ptr<Clipboard> liveClipboard();

} // namespace Platform
