#pragma once

#include "Zerezozu/Domain/Extensions/Color+Utils.h"

#include <QPointF>
#include <QString>

// How a finger's marker shows in the roulette.
enum class TouchDotState {
    normal,      // not singled out
    highlighted, // picked in the current roll step, or a winner
    dimmed,      // not picked when the result is shown
};

// One finger on the roulette (or one tapped marker in tap mode): its identity, where it is in
// the touch area's coordinates, its colour and emoji, and how it shows.
struct TouchData {
    // A UUID text, made when the finger went down.
    QString id;
    QPointF position;
    DynamicColor color;
    QString emoji;
    TouchDotState state = TouchDotState::normal;

    friend bool operator==(const TouchData &, const TouchData &) = default;
};
