#pragma once

#include "Zerezozu/Domain/Extensions/Color+Utils.h"
#include "Zerezozu/Domain/Models/TouchData.h"

#include <QAbstractListModel>
#include <QPointF>
#include <QString>
#include <vector>

// The live touches of one finger roulette: one TouchData per finger (or tapped marker), in the
// order they were added, each with its colour and emoji. The first touch of a game shuffles the
// eight colours and the 32 emojis afresh; touch i of the game then takes colour i mod 8 and
// emoji i mod 32. As a list model it gives the markers to draw. Main thread only.
class TouchManager : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY touchesChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        PositionRole,
        LightColorRole,
        DarkColorRole,
        EmojiRole,
        // The TouchDotState as an int.
        StateRole,
    };
    Q_ENUM(Role)

    // The colours in their order before any shuffle: the accent colour as it is now, then red,
    // yellow, green, orange, indigo, pink and purple.
    explicit TouchManager(QObject *parent = nullptr);

    static const std::vector<QString> &defaultEmojis();

    const std::vector<TouchData> &touches() const { return m_touches; }
    int count() const { return static_cast<int>(m_touches.size()); }
    const std::vector<DynamicColor> &colorPalette() const { return m_colorPalette; }
    const std::vector<QString> &emojis() const { return m_emojis; }

    void addTouch(const QString &id, QPointF position);
    // Nothing happens for an id no touch has.
    Q_INVOKABLE void moveTouch(const QString &id, QPointF position);
    // Every touch with the id.
    void removeTouches(const QString &id);
    void removeLastTouch();
    void removeAll();

    // Every touch normal.
    void resetStates();
    // The listed touches highlighted (indices past the end are skipped), all others normal.
    void highlight(const std::vector<int> &indices);
    // Normal touches dimmed, every other touch highlighted.
    void dimUnselected();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // After every change of the touches: added, moved, removed or restyled.
    void touchesChanged();

private:
    void statesChanged();

    std::vector<TouchData> m_touches;
    std::vector<DynamicColor> m_colorPalette;
    std::vector<QString> m_emojis;
};
