#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QString>

// Searches the object tree and the item tree under `root` (itself excluded) for the first
// object of type T named `name`: the delegates of a repeater inside a container (a pager's
// pages) are children of their visual parent only.
template<typename T = QQuickItem>
T *findInTree(QObject *root, const QString &name) {
    if (!root) {
        return nullptr;
    }
    QList<QObject *> pending{root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (seen.contains(object)) {
            continue;
        }
        seen.insert(object);
        if (object != root && object->objectName() == name) {
            if (T *found = qobject_cast<T *>(object)) {
                return found;
            }
        }
        pending.append(object->children());
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems()) {
                pending.append(child);
            }
        }
    }
    return nullptr;
}

// The same over a window's whole content.
template<typename T = QQuickItem>
T *findInScene(QQuickWindow *window, const QString &name) {
    return findInTree<T>(window, name);
}

// The first item named `name` at or under `item` that is visible, searched through visible
// items only: a screen that keeps a hidden second copy of a control finds the one shown.
inline QQuickItem *findVisible(QQuickItem *item, const QString &name) {
    if (item == nullptr || !item->isVisible()) {
        return nullptr;
    }
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findVisible(child, name)) {
            return found;
        }
    }
    return nullptr;
}
