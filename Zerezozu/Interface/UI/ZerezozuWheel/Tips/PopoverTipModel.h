#pragma once

#include "Platform/Tips/Tip.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The state of a tip shown as a popover beside a control: whether the popover is up, and its
// texts. The tip is the shared tip manager's for `kind`; the popover shows while its owner is
// `active` (on screen) and the tip is available, and each time it comes up counts as one
// display. Once up it stays up until its owner goes, a rule stops holding or the user closes it,
// even when that display was the last one the tip may have. The popover tips exist from
// system 18 on: below that the popover never shows. Main thread only.
class PopoverTipModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TipKind kind READ kind WRITE setKind NOTIFY tipChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QString title READ title NOTIFY tipChanged)
    Q_PROPERTY(QString message READ message NOTIFY tipChanged)

public:
    enum class TipKind { zerezozuHideWeights };
    Q_ENUM(TipKind)

    explicit PopoverTipModel(QObject *parent = nullptr);
    // Over a given tip manager (tests); the app's is TipManager::shared().
    PopoverTipModel(TipManager &manager, QObject *parent = nullptr);

    TipKind kind() const { return m_kind; }
    void setKind(TipKind kind);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isPresented() const { return m_presented; }
    QString title() const;
    QString message() const;

    // The popover's close button: the tip is closed for good.
    Q_INVOKABLE void close();

signals:
    void tipChanged();
    void activeChanged();
    void isPresentedChanged();

private:
    void update();
    void setPresented(bool presented);

    TipManager &m_manager;
    TipKind m_kind = TipKind::zerezozuHideWeights;
    std::shared_ptr<const Platform::Tips::Tip> m_tip;
    bool m_active = false;
    bool m_presented = false;
};
