/*
 * Keeps the touches in a vector and reports each change to it through Qt's list model protocol.
 * Rows match vector positions, so the index a touch gets on being added also picks its colour and
 * emoji from the shuffled lists. The three state methods rewrite the states in place and share
 * statesChanged(), which announces them in one go. Views read everything back through data() by
 * role.
 */
#include "Zerezozu/Domain/Managers/TouchManager.h"

#include "ZerezozuCore/SecureRandom.h"

#include <algorithm>

using Platform::Appearance::SystemColor;

TouchManager::TouchManager(QObject *parent)
    : QAbstractListModel(parent)
    , m_colorPalette{UIColor::accent(),
                     DynamicColor::system(SystemColor::systemRed),
                     DynamicColor::system(SystemColor::systemYellow),
                     DynamicColor::system(SystemColor::systemGreen),
                     DynamicColor::system(SystemColor::systemOrange),
                     DynamicColor::system(SystemColor::systemIndigo),
                     DynamicColor::system(SystemColor::systemPink),
                     DynamicColor::system(SystemColor::systemPurple)}
    , m_emojis(defaultEmojis()) {}

// Built on the first call and shared afterwards. Each manager copies it into m_emojis, so
// shuffling there leaves this order untouched.
const std::vector<QString> &TouchManager::defaultEmojis() {
    static const std::vector<QString> emojis = [] {
        std::vector<QString> list;
        for (const char32_t scalar :
             {U'\U0001F60E', U'\U0001F60D', U'\U0001F618', U'\U0001F970', U'\U0001F929',
              U'\U0001F973', U'\U0001F913', U'\U0001F608', U'\U0001F47B', U'\U0001F47D',
              U'\U0001F916', U'\U0001F4A9', U'\U0001F63A', U'\U0001F436', U'\U0001F439',
              U'\U0001F430', U'\U0001F98A', U'\U0001F43B', U'\U0001F43C', U'\U0001F42F',
              U'\U0001F981', U'\U0001F42E', U'\U0001F437', U'\U0001F438', U'\U0001F435',
              U'\U0001F414', U'\U0001F424', U'\U0001F434', U'\U0001F984', U'\U0001F41D',
              U'\U0001F419', U'\U0001F420'}) {
            // Each entry is one code point, but these all lie above U+FFFF, so the QString holds a
            // surrogate pair and its size() is 2.
            list.push_back(QString::fromUcs4(&scalar, 1));
        }
        return list;
    }();
    return emojis;
}

void TouchManager::addTouch(const QString &id, QPointF position) {
    // Shuffling only while the list is empty keeps the assignment fixed during a game; once the
    // last touch is gone, the next one starts a new shuffle.
    if (m_touches.empty()) {
        // A fresh assignment for each game.
        ZerezozuCore::shuffle(m_colorPalette);
        ZerezozuCore::shuffle(m_emojis);
    }
    // Taken before the push, so it is the new touch's row. The tenth touch has index 9 and gets
    // colour 9 % 8 = 1 and emoji 9 % 32 = 9.
    const std::size_t index = m_touches.size();
    const int row = static_cast<int>(index);
    // Qt requires the begin call before the vector changes and the end call after it, or attached
    // views lose track of the rows.
    beginInsertRows({}, row, row);
    m_touches.push_back(TouchData{.id = id,
                                  .position = position,
                                  .color = m_colorPalette[index % m_colorPalette.size()],
                                  .emoji = m_emojis[index % m_emojis.size()],
                                  .state = TouchDotState::normal});
    endInsertRows();
    emit touchesChanged();
}

// Stops at the first match, so if an id occurs twice only the earlier touch moves.
void TouchManager::moveTouch(const QString &id, QPointF position) {
    const auto found = std::find_if(m_touches.begin(), m_touches.end(),
                                    [&](const TouchData &touch) { return touch.id == id; });
    if (found == m_touches.end()) {
        return;
    }
    found->position = position;
    const QModelIndex changed = index(static_cast<int>(found - m_touches.begin()));
    // Naming the one role lets views refresh the position alone.
    emit dataChanged(changed, changed, {PositionRole});
    emit touchesChanged();
}

void TouchManager::removeTouches(const QString &id) {
    bool removed = false;
    // Runs from the back because an erase shifts only the rows behind it, which have been visited
    // already. With ids a, b, a, removing a takes row 2, then row 0, and touchesChanged is emitted
    // once.
    for (int row = count() - 1; row >= 0; --row) {
        if (m_touches[static_cast<std::size_t>(row)].id != id) {
            continue;
        }
        beginRemoveRows({}, row, row);
        m_touches.erase(m_touches.begin() + row);
        endRemoveRows();
        removed = true;
    }
    if (removed) {
        emit touchesChanged();
    }
}

void TouchManager::removeLastTouch() {
    if (m_touches.empty()) {
        return;
    }
    const int row = count() - 1;
    beginRemoveRows({}, row, row);
    m_touches.pop_back();
    endRemoveRows();
    emit touchesChanged();
}

void TouchManager::removeAll() {
    if (m_touches.empty()) {
        return;
    }
    // A reset drops all rows in one step instead of announcing each removal.
    beginResetModel();
    m_touches.clear();
    endResetModel();
    emit touchesChanged();
}

void TouchManager::resetStates() {
    for (TouchData &touch : m_touches) {
        touch.state = TouchDotState::normal;
    }
    statesChanged();
}

void TouchManager::highlight(const std::vector<int> &indices) {
    // Clearing first makes each call replace the previous highlight instead of adding to it.
    for (TouchData &touch : m_touches) {
        touch.state = TouchDotState::normal;
    }
    for (const int index : indices) {
        // The test for negatives has to come before the cast, which would turn -1 into a huge
        // unsigned position.
        if (index >= 0 && index < count()) {
            m_touches[static_cast<std::size_t>(index)].state = TouchDotState::highlighted;
        }
    }
    statesChanged();
}

void TouchManager::dimUnselected() {
    for (TouchData &touch : m_touches) {
        // Works from the current states, so it belongs after highlight(): with three touches and
        // highlight({1}), the states become dimmed, highlighted, dimmed.
        touch.state = touch.state == TouchDotState::normal ? TouchDotState::dimmed
                                                           : TouchDotState::highlighted;
    }
    statesChanged();
}

void TouchManager::statesChanged() {
    // With no touches, count() - 1 is -1 and there is no valid row range to report; touchesChanged
    // still goes out.
    if (!m_touches.empty()) {
        emit dataChanged(index(0), index(count() - 1), {StateRole});
    }
    emit touchesChanged();
}

int TouchManager::rowCount(const QModelIndex &parent) const {
    // A flat list has no children, so Qt expects 0 rows under any valid parent.
    return parent.isValid() ? 0 : count();
}

QVariant TouchManager::data(const QModelIndex &index, int role) const {
    // Rejects an invalid index, one of another model or a row past the end before it is used on
    // the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TouchData &touch = m_touches[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return touch.id;
    case PositionRole:
        return touch.position;
    case LightColorRole:
        return touch.color.light;
    case DarkColorRole:
        return touch.color.dark;
    case EmojiRole:
        return touch.emoji;
    case StateRole:
        return static_cast<int>(touch.state);
    default:
        return {};
    }
}

QHash<int, QByteArray> TouchManager::roleNames() const {
    // Delegates bind to these names, so renaming one breaks the bindings that use it.
    return {
        {IdRole, "touchID"},          {PositionRole, "position"}, {LightColorRole, "lightColor"},
        {DarkColorRole, "darkColor"}, {EmojiRole, "emoji"},       {StateRole, "touchState"}};
}
