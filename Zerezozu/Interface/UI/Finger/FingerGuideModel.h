#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The finger guide's three steps and the timed flags of its scene. Each element of the scene
// (the step-0 dots, the two hands) sets its flag 0.4 s after it comes on screen, on the main
// scheduler, and clears it at once when it leaves; a late flag that arrives after its element
// has gone is only stored. The button leads through the steps and closes the guide after the
// last one. Every opening starts again at step 0. Main thread only.
class FingerGuideModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(bool viewDidAppear READ viewDidAppear NOTIFY changed)
    Q_PROPERTY(bool dotSelected READ dotSelected NOTIFY changed)
    Q_PROPERTY(bool showLeftHand READ showLeftHand NOTIFY changed)
    Q_PROPERTY(bool showRightHand READ showRightHand NOTIFY changed)
    // What the scene shows now.
    Q_PROPERTY(bool showsStepZeroDots READ showsStepZeroDots NOTIFY changed)
    Q_PROPERTY(bool showsLeftHandImage READ showsLeftHandImage NOTIFY changed)
    Q_PROPERTY(bool showsRightHandImage READ showsRightHandImage NOTIFY changed)
    Q_PROPERTY(bool showsLeftHandDot READ showsLeftHandDot NOTIFY changed)
    Q_PROPERTY(bool showsRightHandDot READ showsRightHandDot NOTIFY changed)
    // The device picture: "touch_guide_pad" on a tablet, "touch_guide_phone" elsewhere.
    Q_PROPERTY(QString deviceImage READ deviceImage CONSTANT)

public:
    static constexpr int delayMilliseconds = 400;

    explicit FingerGuideModel(QObject *parent = nullptr);

    int step() const { return m_step; }
    QStringList titles() const;
    QString caption() const;
    bool isLastStep() const { return m_step + 1 == static_cast<int>(titles().size()); }
    QString buttonTitle() const;
    bool viewDidAppear() const { return m_viewDidAppear; }
    bool dotSelected() const { return m_dotSelected; }
    bool showLeftHand() const { return m_showLeftHand; }
    bool showRightHand() const { return m_showRightHand; }

    bool showsStepZeroDots() const { return m_viewDidAppear && m_step == 0; }
    bool showsLeftHandImage() const { return m_step == 1; }
    bool showsRightHandImage() const { return m_step != 0; }
    bool showsLeftHandDot() const { return m_showLeftHand && m_step == 1; }
    bool showsRightHandDot() const { return m_showRightHand && m_step != 0; }
    static QString deviceImage();

    // The scene came on screen.
    Q_INVOKABLE void appeared();
    // The button: the next step, or after the last one, closing.
    Q_INVOKABLE void advance();

signals:
    void changed();
    void dismissRequested();

private:
    struct Shown {
        bool stepZeroDots = false;
        bool leftHand = false;
        bool rightHand = false;
    };
    Shown shown() const;
    // Starts or clears the flags of the elements that came or went since `before`.
    void follow(const Shown &before);
    void setLater(bool FingerGuideModel::*flag);
    void set(bool FingerGuideModel::*flag, bool value);

    int m_step = 0;
    bool m_viewDidAppear = false;
    bool m_dotSelected = false;
    bool m_showLeftHand = false;
    bool m_showRightHand = false;
    bool m_appeared = false;
};
