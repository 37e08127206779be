/*
 * Turns a requested coin side into a numbered flip and tells the owner when that flip has ended.
 * Setting a side leads through start() to flipStarted(), which the scene answers with
 * animationStopped() and the same number. Starting or dropping a flip raises m_flip, so a late
 * answer for an older one no longer matches. Without face images a queued call takes the scene's
 * place.
 */
#include "Zerezozu/Interface/UI/Coin/CoinSceneController.h"

#include "Zerezozu/Interface/Resources/ImageAssets.h"
#include "ZerezozuCore/SecureRandom.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <cmath>
#include <numbers>

CoinFlipPlan CoinFlipPlan::make(CoinSide side, int extraTurn) {
    // Single precision throughout, π as 3.1415925.
    constexpr float pi = 3.1415925f;
    // An even count lands on heads, an odd one on tails. Tails with extraTurn 0 gives 2 * 4 + 1 =
    // 9 half-turns, a base angle of about 28.27, a final angle of about 28.54 and a peak of 9 / 3
    // + 4 = 7.
    const int halfTurns = 2 * (4 + (extraTurn != 0 ? 1 : 0)) + (side == CoinSide::tails ? 1 : 0);
    const float base = float(halfTurns) * pi;
    return {halfTurns, base, base + restTilt, float(halfTurns) / 3 + 4};
}

CoinSceneController::CoinSceneController(QObject *parent)
    : QObject(parent) {}

void CoinSceneController::setCoinType(const QString &coinType) {
    if (m_coinType == coinType) {
        return;
    }
    m_coinType = coinType;
    emit coinTypeChanged();
}

QString CoinSceneController::targetFlipSide() const {
    return m_side ? QString::fromUtf8(rawValue(*m_side)) : QString();
}

void CoinSceneController::setTargetFlipSide(const QString &side) {
    setTargetFlipSide(coinSideFromRawValue(side.toStdString()));
}

void CoinSceneController::setTargetFlipSide(std::optional<CoinSide> side) {
    if (side == m_side) {
        // A new rendering with the same side is no new flip.
        return;
    }
    m_side = side;
    emit targetFlipSideChanged();
    if (!side) {
        // The owner dropped the flip: whatever still runs ends unreported.
        ++m_flip;
        setFlipping(false);
        return;
    }
    start(*side);
}

void CoinSceneController::start(CoinSide side) {
    const int flip = ++m_flip;
    if (!hasCoin()) {
        // Nothing to animate: the flip ends at once, after the owner's change has settled.
        setFlipping(true);
        QPointer<CoinSceneController> self(this);
        // Queued, so flipEnded() cannot fire inside the owner's own setter call. If another flip
        // starts or this one is dropped first, the captured number is out of date and nothing is
        // reported.
        QMetaObject::invokeMethod(
            this,
            [self, flip] {
                if (self)
                    self->animationStopped(flip);
            },
            Qt::QueuedConnection);
        return;
    }
    const CoinFlipPlan plan =
        CoinFlipPlan::make(side, static_cast<int>(ZerezozuCore::randomBelow(2)));
    // Must come before flipStarted(): animationStopped() ignores a stop while the flag is off, so
    // a scene that stops at once would go unreported. When a running flip is replaced, the flag is
    // already on and no signal is sent.
    setFlipping(true);
    emit flipStarted(flip, plan.finalAngle, plan.peakHeight);
}

void CoinSceneController::animationStopped(int flip) {
    if (flip != m_flip || !m_flipping) {
        // A replaced or dropped flip.
        return;
    }
    // Cleared before the signal, so a second stop with the same number is ignored and a
    // flipEnded() handler can start the next flip.
    setFlipping(false);
    emit flipEnded();
}

double CoinSceneController::startAngle(double currentAngle) {
    // Whole turns drop out without changing how the coin looks: 28.54 becomes about 3.40. fmod
    // keeps the sign, so a negative angle stays negative.
    return std::fmod(currentAngle, 2 * std::numbers::pi);
}

namespace {

QString faceImage(const QString &coinType, CoinSide side) {
    // For example "coin_panda_heads".
    return QStringLiteral("coin_") + coinType + QLatin1Char('_') +
           QString::fromUtf8(rawValue(side));
}

} // namespace

bool CoinSceneController::hasCoin() const {
    // With one face missing the design counts as absent, and both sources are empty.
    return ImageAssets::contains(faceImage(m_coinType, CoinSide::heads)) &&
           ImageAssets::contains(faceImage(m_coinType, CoinSide::tails));
}

QUrl CoinSceneController::headsSource() const {
    return hasCoin() ? ImageAssets::source(faceImage(m_coinType, CoinSide::heads)) : QUrl();
}

QColor CoinSceneController::rimColor() const {
    // The outer ring of each design's face images; a poker chip's edge is its red.
    static const QHash<QString, QColor> rims{
        {QStringLiteral("panda"), QColor(0xB9, 0xB9, 0xB9)},
        {QStringLiteral("chinese"), QColor(0xA8, 0x77, 0x2A)},
        {QStringLiteral("rome"), QColor(0x8F, 0x8F, 0x8F)},
        {QStringLiteral("pirate"), QColor(0x8C, 0x6D, 0x12)},
        {QStringLiteral("constantine"), QColor(0x9C, 0x7E, 0x3C)},
        {QStringLiteral("chip"), QColor(0xC6, 0x2E, 0x2E)},
    };
    // A design outside the table gets a neutral grey edge.
    return rims.value(m_coinType, QColor(0x9A, 0x9A, 0x9A));
}

QUrl CoinSceneController::tailsSource() const {
    return hasCoin() ? ImageAssets::source(faceImage(m_coinType, CoinSide::tails)) : QUrl();
}

void CoinSceneController::setFlipping(bool flipping) {
    if (m_flipping == flipping) {
        return;
    }
    m_flipping = flipping;
    emit isFlippingChanged();
}
