#pragma once

#include "Zerezozu/Domain/Models/CoinSide.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The flip of a coin onto a side, as a plan the coin scene plays: the coin turns about its
// horizontal axis from where it rests to `finalAngle` in one second while it rises to
// `peakHeight` and falls back, then wobbles (over-swings by π/12, back to π/24 below the base
// angle, settles) by 1.2 s. Angles in radians.
struct CoinFlipPlan {
    // Half-turns: 8 or 10 for heads, 9 or 11 for tails (`extraTurn` 0 or 1).
    int halfTurns;
    float baseAngle;
    // baseAngle + the rest tilt π/12.
    float finalAngle;
    float peakHeight;

    static constexpr float restTilt = 3.1415925f / 12;
    static CoinFlipPlan make(CoinSide side, int extraTurn);
};

// What decides, for the coin scene, when a flip starts and whether its end is reported. A flip
// starts when the side to land on is set from none or changes to the other side (the running
// flip is replaced); setting the same side again starts nothing; clearing it drops the running
// flip. Only the end of the flip that is current is reported, once, so an owner that counts
// landings counts each flip once. A design without its face images cannot be shown: a flip
// onto it reports its end at once. Main thread only.
class CoinSceneController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString coinType READ coinType WRITE setCoinType NOTIFY coinTypeChanged)
    // "heads", "tails" or "" (none).
    Q_PROPERTY(QString targetFlipSide READ targetFlipSide WRITE setTargetFlipSide NOTIFY
                   targetFlipSideChanged)
    Q_PROPERTY(bool hasCoin READ hasCoin NOTIFY coinTypeChanged)
    Q_PROPERTY(QUrl headsSource READ headsSource NOTIFY coinTypeChanged)
    Q_PROPERTY(QUrl tailsSource READ tailsSource NOTIFY coinTypeChanged)
    // The coin's edge: the colour of its faces' outer ring, so each design reads as one piece.
    Q_PROPERTY(QColor rimColor READ rimColor NOTIFY coinTypeChanged)
    Q_PROPERTY(bool isFlipping READ isFlipping NOTIFY isFlippingChanged)

public:
    explicit CoinSceneController(QObject *parent = nullptr);

    QString coinType() const { return m_coinType; }
    void setCoinType(const QString &coinType);
    QString targetFlipSide() const;
    void setTargetFlipSide(const QString &side);
    void setTargetFlipSide(std::optional<CoinSide> side);

    // Both face images of the design exist.
    bool hasCoin() const;
    QUrl headsSource() const;
    QUrl tailsSource() const;
    QColor rimColor() const;
    bool isFlipping() const { return m_flipping; }
    int currentFlip() const { return m_flip; }

    // The scene's animation of flip `flip` stopped (finished or cut short).
    Q_INVOKABLE void animationStopped(int flip);
    // Where a new flip turns from: the resting angle brought into one turn, so every flip
    // turns the coin its full number of half-turns.
    Q_INVOKABLE static double startAngle(double currentAngle);

signals:
    void coinTypeChanged();
    void targetFlipSideChanged();
    void isFlippingChanged();
    // Play flip `flip` to `finalAngle` with the height peak; the scene reports its stop.
    void flipStarted(int flip, double finalAngle, double peakHeight);
    // The current flip ended: reported once per flip.
    void flipEnded();

private:
    void start(CoinSide side);
    void setFlipping(bool flipping);

    QString m_coinType = QStringLiteral("panda");
    std::optional<CoinSide> m_side;
    int m_flip = 0;
    bool m_flipping = false;
};
