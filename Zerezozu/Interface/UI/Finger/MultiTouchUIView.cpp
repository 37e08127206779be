/*
 * Turns Qt's touch points and the left mouse button into touches with fresh string ids, reported
 * as began, moved and ended. Point ids are mapped to those ids while a finger is followed. When
 * more fingers land than the maximum, all are ended and silenced: they stay unreported until they
 * lift or the sequence is cancelled or ungrabbed.
 */
#include "Zerezozu/Interface/UI/Finger/MultiTouchUIView.h"

#include "Zerezozu/Domain/Models/FingerRouletteState.h"
#include "ZerezozuCore/Uuid.h"

#include <QEventPoint>
#include <QMouseEvent>
#include <QTouchEvent>
#include <algorithm>
#include <vector>

MultiTouchUIView::MultiTouchUIView(QQuickItem *parent)
    : QQuickItem(parent)
    , m_maximumTouches(fingerRoulettePlayerLimit()) {
    // A QQuickItem receives neither touch nor mouse press events until it opts in.
    setAcceptTouchEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void MultiTouchUIView::setMaximumTouches(int maximum) {
    if (m_maximumTouches == maximum) {
        return;
    }
    m_maximumTouches = maximum;
    emit maximumTouchesChanged();
}

int MultiTouchUIView::activeTouchCount() const {
    return static_cast<int>(m_touchMap.size()) + (m_mouseTouch ? 1 : 0);
}

void MultiTouchUIView::begin(int pointId, QPointF position) {
    const QString id = QString::fromStdString(ZerezozuCore::makeUuidString());
    m_touchMap[pointId] = id;
    emit activeTouchCountChanged();
    emit touchBegan(id, position);
}

void MultiTouchUIView::end(int pointId) {
    const auto found = m_touchMap.find(pointId);
    if (found == m_touchMap.end()) {
        return;
    }
    // The id is copied and the entry erased before the signals, so a handler reading
    // activeTouchCount already sees the finger gone.
    const QString id = found->second;
    m_touchMap.erase(found);
    emit activeTouchCountChanged();
    emit touchEnded(id);
}

void MultiTouchUIView::cancelAll() {
    // The keys are copied first because end() erases from the map, which would invalidate the
    // loop's iterator.
    std::vector<int> known;
    for (const auto &[pointId, id] : m_touchMap) {
        known.push_back(pointId);
    }
    for (const int pointId : known) {
        m_silencedPoints.insert(pointId);
        end(pointId);
    }
    emit touchesCancelled();
}

void MultiTouchUIView::touchEvent(QTouchEvent *event) {
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        cancelAll();
        // No releases follow a cancel, so silenced ids left here could mute later fingers that
        // reuse them.
        m_silencedPoints.clear();
        return;
    }
    const QList<QEventPoint> &points = event->points();
    // Lifting points are left out: with a maximum of 5, one finger lifting as another lands in the
    // same event counts 5 and cancels nothing.
    const auto down = std::count_if(points.begin(), points.end(), [](const QEventPoint &point) {
        return point.state() != QEventPoint::Released;
    });
    const bool landing = std::any_of(points.begin(), points.end(), [](const QEventPoint &point) {
        return point.state() == QEventPoint::Pressed;
    });
    // A landing is required because silenced fingers still count as down; otherwise each movement
    // of six resting fingers would cancel again.
    if (landing && down > m_maximumTouches) {
        // A finger lands that the device cannot follow: it takes all of them away, the new
        // ones too.
        cancelAll();
        for (const QEventPoint &point : points) {
            if (point.state() != QEventPoint::Released) {
                m_silencedPoints.insert(point.id());
            }
        }
    }
    for (const QEventPoint &point : points) {
        const int pointId = point.id();
        if (m_silencedPoints.contains(pointId)) {
            if (point.state() == QEventPoint::Released) {
                // The finger has lifted, so its id may be followed again on a later press. This
                // also covers a finger that lifts in the very event that cancelled it.
                m_silencedPoints.erase(pointId);
            }
            continue;
        }
        switch (point.state()) {
        case QEventPoint::Pressed:
            // A repeated press of a followed point keeps its id and is not reported twice.
            if (!m_touchMap.contains(pointId)) {
                begin(pointId, point.position());
            }
            break;
        case QEventPoint::Updated:
            if (const auto found = m_touchMap.find(pointId); found != m_touchMap.end()) {
                emit touchMoved(found->second, point.position());
            }
            break;
        case QEventPoint::Released:
            end(pointId);
            break;
        case QEventPoint::Stationary:
        case QEventPoint::Unknown:
            break;
        }
    }
}

void MultiTouchUIView::touchUngrabEvent() {
    // Another item took the fingers: each one has ended here.
    std::vector<int> known;
    for (const auto &[pointId, id] : m_touchMap) {
        known.push_back(pointId);
    }
    for (const int pointId : known) {
        end(pointId);
    }
    // Releases now go to the item that took the fingers, so nothing else would clear these
    // entries.
    m_silencedPoints.clear();
}

void MultiTouchUIView::mousePressEvent(QMouseEvent *event) {
    // A mouse event made from a touch is that finger's, already reported.
    if (event->source() != Qt::MouseEventNotSynthesized || m_mouseTouch) {
        event->ignore();
        return;
    }
    event->accept();
    // The mouse has its own slot outside the map, so it cannot collide with a touch point id; it
    // adds one to the active count.
    m_mouseTouch = QString::fromStdString(ZerezozuCore::makeUuidString());
    emit activeTouchCountChanged();
    emit touchBegan(*m_mouseTouch, event->position());
}

void MultiTouchUIView::mouseMoveEvent(QMouseEvent *event) {
    if (m_mouseTouch) {
        emit touchMoved(*m_mouseTouch, event->position());
    }
}

void MultiTouchUIView::mouseReleaseEvent(QMouseEvent *) {
    endMouseTouch();
}

void MultiTouchUIView::mouseUngrabEvent() {
    endMouseTouch();
}

void MultiTouchUIView::endMouseTouch() {
    // Release and loss of the grab both end up here; whichever comes second finds the slot empty,
    // so the end is reported once.
    if (!m_mouseTouch) {
        return;
    }
    const QString id = *m_mouseTouch;
    m_mouseTouch.reset();
    emit activeTouchCountChanged();
    emit touchEnded(id);
}
