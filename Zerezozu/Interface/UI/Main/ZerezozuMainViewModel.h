#pragma once

#include "Zerezozu/Interface/UI/Main/MainScreenViewModel.h"

#include <QtQml/qqmlregistration.h>

// The state of the split-view main screen: the list column beside the wheel of the key
// decision. Regular width follows `columnVisibility` (the wheel alone, or the list over it);
// compact width follows `preferredCompactColumn` (the wheel, or the list).
class ZerezozuMainViewModel : public MainScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ColumnVisibility columnVisibility READ columnVisibility WRITE setColumnVisibility
                   NOTIFY navigationChanged)
    Q_PROPERTY(Column preferredCompactColumn READ preferredCompactColumn WRITE
                   setPreferredCompactColumn NOTIFY navigationChanged)

public:
    enum class ColumnVisibility { automatic, all, doubleColumn, detailOnly };
    Q_ENUM(ColumnVisibility)
    enum class Column { sidebar, content, detail };
    Q_ENUM(Column)

    explicit ZerezozuMainViewModel(QObject *parent = nullptr);

    ColumnVisibility columnVisibility() const { return m_columnVisibility; }
    void setColumnVisibility(ColumnVisibility visibility);
    Column preferredCompactColumn() const { return m_preferredCompactColumn; }
    void setPreferredCompactColumn(Column column);

    bool isListShown() const override;
    bool isWheelShown() const override;

    void showWheel() override;
    void showList() override;
    void backToList() override;
    void hideList() override;

signals:
    void navigationChanged();

protected:
    void bringWheelForward() override;

private:
    void setNavigation(ColumnVisibility visibility, Column column);

    ColumnVisibility m_columnVisibility = ColumnVisibility::detailOnly;
    Column m_preferredCompactColumn = Column::detail;
};
