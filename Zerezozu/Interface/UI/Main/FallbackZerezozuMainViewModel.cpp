/*
 * Holds two independent navigation states, the column visibility for regular width and the path
 * for compact width, and lets the current size class decide which one is read or changed. Both
 * setters emit navigationChanged only on a real change. The constructor forwards that signal to
 * the base class, so its layout is refreshed as well.
 */
#include "Zerezozu/Interface/UI/Main/FallbackZerezozuMainViewModel.h"

#include <utility>

FallbackZerezozuMainViewModel::FallbackZerezozuMainViewModel(QObject *parent)
    : MainScreenViewModel(parent) {
    connect(this, &FallbackZerezozuMainViewModel::navigationChanged, this,
            &MainScreenViewModel::layoutChanged);
}

void FallbackZerezozuMainViewModel::setColumnVisibility(ColumnVisibility visibility) {
    if (visibility == m_columnVisibility) {
        return;
    }
    m_columnVisibility = visibility;
    emit navigationChanged();
}

void FallbackZerezozuMainViewModel::setCompactPath(QList<FallbackZerezozuDestination> path) {
    if (path == m_compactPath) {
        return;
    }
    m_compactPath = std::move(path);
    emit navigationChanged();
}

// In compact width the list shows only while nothing is pushed over it. In regular width every
// visibility except detailOnly counts as showing it, including automatic.
bool FallbackZerezozuMainViewModel::isListShown() const {
    if (isCompact()) {
        return m_compactPath.isEmpty();
    }
    return m_columnVisibility != ColumnVisibility::detailOnly;
}

bool FallbackZerezozuMainViewModel::isWheelShown() const {
    // Regular width always shows the wheel, with or without the list.
    return !isCompact() || !m_compactPath.isEmpty();
}

// The list and the wheel each act on the navigation that is shown: the split view's columns
// in regular width, the stack's path in compact width.
void FallbackZerezozuMainViewModel::showWheel() {
    if (isCompact()) {
        setCompactPath({FallbackZerezozuDestination::wheel});
    } else {
        setColumnVisibility(ColumnVisibility::detailOnly);
    }
}

void FallbackZerezozuMainViewModel::showList() {
    if (isCompact()) {
        setCompactPath({});
    } else {
        setColumnVisibility(ColumnVisibility::all);
    }
}

// Clears the path whatever the width. In regular width nothing moves on screen, but the list will
// be on top once the width turns compact.
void FallbackZerezozuMainViewModel::backToList() {
    setCompactPath({});
}

// The counterpart for the columns: it leaves the compact path alone.
void FallbackZerezozuMainViewModel::hideList() {
    setColumnVisibility(ColumnVisibility::detailOnly);
}

// Replaces the whole path rather than appending to it, so repeated calls never stack a second
// wheel.
void FallbackZerezozuMainViewModel::bringWheelForward() {
    if (isCompact()) {
        setCompactPath({FallbackZerezozuDestination::wheel});
    } else {
        setColumnVisibility(ColumnVisibility::detailOnly);
    }
}
