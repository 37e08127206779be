#include "Zerezozu/Interface/UI/Main/ZerezozuMainViewModel.h"

ZerezozuMainViewModel::ZerezozuMainViewModel(QObject *parent)
    : MainScreenViewModel(parent) {
    // Visibility follows the navigation as much as the width.
    connect(this, &ZerezozuMainViewModel::navigationChanged, this,
            &MainScreenViewModel::layoutChanged);
}

void ZerezozuMainViewModel::setColumnVisibility(ColumnVisibility visibility) {
    setNavigation(visibility, m_preferredCompactColumn);
}

void ZerezozuMainViewModel::setPreferredCompactColumn(Column column) {
    setNavigation(m_columnVisibility, column);
}

void ZerezozuMainViewModel::setNavigation(ColumnVisibility visibility, Column column) {
    if (visibility == m_columnVisibility && column == m_preferredCompactColumn) {
        return;
    }
    m_columnVisibility = visibility;
    m_preferredCompactColumn = column;
    emit navigationChanged();
}

bool ZerezozuMainViewModel::isListShown() const {
    if (isCompact()) {
        return m_preferredCompactColumn == Column::sidebar;
    }
    return m_columnVisibility != ColumnVisibility::detailOnly;
}

bool ZerezozuMainViewModel::isWheelShown() const {
    // In regular width the detail column is always there; the list only comes in over it.
    return !isCompact() || m_preferredCompactColumn != Column::sidebar;
}

void ZerezozuMainViewModel::showWheel() {
    setNavigation(ColumnVisibility::detailOnly, Column::detail);
}

void ZerezozuMainViewModel::showList() {
    setNavigation(ColumnVisibility::all, Column::sidebar);
}

void ZerezozuMainViewModel::backToList() {
    setPreferredCompactColumn(Column::sidebar);
}

void ZerezozuMainViewModel::hideList() {
    setColumnVisibility(ColumnVisibility::detailOnly);
}

void ZerezozuMainViewModel::bringWheelForward() {
    setPreferredCompactColumn(Column::detail);
}
