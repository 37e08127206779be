#pragma once

#include "Zerezozu/Interface/UI/Main/MainScreenViewModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The screen that the compact navigation stack pushes over the list.
enum class FallbackZerezozuDestination {
    wheel,
};

// The state of the main screen on systems before 17, which builds its navigation from the
// size class: a split view in regular width (the wheel alone, or the list over it, by
// `columnVisibility`) and in compact width a stack with the list at its root and, while
// `compactPath` holds it, the wheel pushed over it. Both values outlive a change of the size
// class, which only swaps the navigation that shows them.
class FallbackZerezozuMainViewModel : public MainScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ColumnVisibility columnVisibility READ columnVisibility WRITE setColumnVisibility
                   NOTIFY navigationChanged)
    Q_PROPERTY(bool wheelPushed READ isWheelPushed NOTIFY navigationChanged)

public:
    enum class ColumnVisibility { automatic, all, doubleColumn, detailOnly };
    Q_ENUM(ColumnVisibility)

    explicit FallbackZerezozuMainViewModel(QObject *parent = nullptr);

    ColumnVisibility columnVisibility() const { return m_columnVisibility; }
    void setColumnVisibility(ColumnVisibility visibility);
    const QList<FallbackZerezozuDestination> &compactPath() const { return m_compactPath; }
    void setCompactPath(QList<FallbackZerezozuDestination> path);
    bool isWheelPushed() const { return !m_compactPath.isEmpty(); }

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
    ColumnVisibility m_columnVisibility = ColumnVisibility::detailOnly;
    // Starts on the wheel, with the list beneath it.
    QList<FallbackZerezozuDestination> m_compactPath{FallbackZerezozuDestination::wheel};
};
