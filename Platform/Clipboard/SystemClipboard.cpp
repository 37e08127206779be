#include "Platform/Clipboard/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Platform {

namespace {
QClipboard *qtClipboard() {
    // QGuiApplication::clipboard() would abort without an application object.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}
} // namespace

void SystemClipboard::setString(const QString &text) {
    if (QClipboard *board = qtClipboard()) {
        board->setText(text);
    }
}

std::optional<QString> SystemClipboard::string() const {
    QClipboard *board = qtClipboard();
    if (!board) {
        return std::nullopt;
    }
    const QMimeData *data = board->mimeData();
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

} // namespace Platform
