#pragma once

#include "Zerezozu/Interface/UI/Main/MainScreenLayout.h"
#include "Zerezozu/Interface/UI/Main/ToolPresentation.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What both main screens share: the window width they lay out by, which of the list and the
// wheel are in sight, and the full-screen tool cover with its pending-tool handling. The
// subclasses hold the navigation state; the screen shows what the view model says and reports
// each user action to it. Main thread only.
class MainScreenViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A main screen makes its own view model.")
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool compact READ isCompact NOTIFY layoutChanged)
    Q_PROPERTY(bool listShown READ isListShown NOTIFY layoutChanged)
    Q_PROPERTY(bool wheelShown READ isWheelShown NOTIFY layoutChanged)
    // In regular width the list comes in beside the wheel, which takes the rest of the window.
    Q_PROPERTY(bool listBesideWheel READ listBesideWheel NOTIFY layoutChanged)
    Q_PROPERTY(double listWidth READ listWidth NOTIFY layoutChanged)
    // The wheel carries a back control to the list (compact width).
    Q_PROPERTY(bool showsBackToList READ showsBackToList NOTIFY layoutChanged)
    Q_PROPERTY(bool hasPresentedTool READ hasPresentedTool NOTIFY presentedToolChanged)
    // The presented tool's raw value; -1 while none is presented.
    Q_PROPERTY(int presentedTool READ presentedToolRawValue NOTIFY presentedToolChanged)
    Q_PROPERTY(QString presentationID READ presentationID NOTIFY presentedToolChanged)

public:
    explicit MainScreenViewModel(QObject *parent = nullptr);

    double width() const { return m_width; }
    void setWidth(double width);
    HorizontalSizeClass sizeClass() const { return MainScreenLayout::sizeClass(m_width); }
    bool isCompact() const { return sizeClass() == HorizontalSizeClass::compact; }
    virtual bool isListShown() const = 0;
    virtual bool isWheelShown() const = 0;
    bool listBesideWheel() const { return !isCompact(); }
    double listWidth() const { return MainScreenLayout::listWidth(m_width); }
    bool showsBackToList() const { return isCompact() && isWheelShown(); }

    const std::optional<ToolPresentation> &presentedToolPresentation() const {
        return m_presentedTool;
    }
    bool hasPresentedTool() const { return m_presentedTool.has_value(); }
    int presentedToolRawValue() const {
        return m_presentedTool ? rawValue(m_presentedTool->tool) : -1;
    }
    QString presentationID() const;

    // Shows a tool full screen (see presenting()); the tools menu and pending tools call it.
    void present(ToolType tool);
    Q_INVOKABLE void present(int toolRawValue);
    // The cover was closed.
    Q_INVOKABLE void dismissTool();

    // A decision was picked in the list (or the sample wheel taken): the wheel comes forward.
    Q_INVOKABLE virtual void showWheel() = 0;
    // The decision's name was tapped on the wheel screen: the list comes in.
    Q_INVOKABLE virtual void showList() = 0;
    // The platform's own controls: the back control on the compact wheel, and closing the
    // list beside the wheel in regular width (tapping beside it, the sidebar control).
    Q_INVOKABLE virtual void backToList() = 0;
    Q_INVOKABLE virtual void hideList() = 0;

    // A change of the app's pending tool, whose first value is not one: none does nothing;
    // a tool brings the wheel forward and is presented. True when the caller must now clear
    // the pending tool.
    bool pendingToolChanged(std::optional<ToolType> tool);
    // For QML: an undefined or null value, or one that names no tool, is none.
    Q_INVOKABLE bool pendingToolChanged(const QVariant &toolRawValue);

signals:
    void layoutChanged();
    void presentedToolChanged();

protected:
    // The navigation change that a pending tool makes before it is presented.
    virtual void bringWheelForward() = 0;

private:
    double m_width = 0;
    std::optional<ToolPresentation> m_presentedTool;
};
