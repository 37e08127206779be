#pragma once

#include <QObject>
#include <QVariant>

// Where a quick action chosen while the app runs is announced ("shortcutDidRequest"), with the
// ShortcutType as the notification's object. Main thread.
class ShortcutCenter final : public QObject {
    Q_OBJECT

public:
    static constexpr const char *shortcutDidRequestName = "shortcutDidRequest";

    static ShortcutCenter &defaultCenter();

    // Announces a quick action; `object` is normally a ShortcutType, but receivers check.
    void postShortcutDidRequest(const QVariant &object);

signals:
    void shortcutDidRequest(const QVariant &object);
};
