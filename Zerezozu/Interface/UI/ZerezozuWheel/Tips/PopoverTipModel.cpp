/*
 * Decides when a tip's popover is up by combining the owner's activity, the system version and the
 * tip's status. Changes of the tips datastore, the kind or the active flag all lead to update(),
 * which either brings the popover up and records one display, or re-evaluates one that is already
 * up.
 */
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/PopoverTipModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/Tips/Datastore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"

namespace {

TipManager::TipType tipType(PopoverTipModel::TipKind kind) {
    switch (kind) {
    case PopoverTipModel::TipKind::zerezozuHideWeights:
        break;
    }
    return TipManager::TipType::zerezozuHideWeights;
}

} // namespace

PopoverTipModel::PopoverTipModel(QObject *parent)
    : PopoverTipModel(TipManager::shared(), parent) {}

PopoverTipModel::PopoverTipModel(TipManager &manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_tip(manager.tip(tipType(m_kind))) {
    connect(&Platform::Tips::datastore(), &Platform::Tips::Datastore::changed, this,
            &PopoverTipModel::update);
}

void PopoverTipModel::setKind(TipKind kind) {
    if (kind == m_kind) {
        return;
    }
    m_kind = kind;
    // Taken down before the tip is swapped; otherwise update() would treat the new tip as already
    // up and skip recording its display.
    setPresented(false);
    m_tip = m_manager.tip(tipType(kind));
    emit tipChanged();
    update();
}

void PopoverTipModel::setActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    emit activeChanged();
    update();
}

QString PopoverTipModel::title() const {
    return m_tip ? m_tip->title() : QString();
}

QString PopoverTipModel::message() const {
    return m_tip ? m_tip->message().value_or(QString()) : QString();
}

void PopoverTipModel::close() {
    if (!m_tip) {
        return;
    }
    // Hidden first, so an update() triggered by the invalidation finds no popover up and does not
    // bring it back.
    setPresented(false);
    m_tip->invalidate(Platform::Tips::InvalidationReason::tipClosed);
}

void PopoverTipModel::update() {
    using Platform::Tips::InvalidationReason;
    using Platform::Tips::TipStatus;
    if (!m_tip || !m_active || !Platform::PlatformInfo::isAtLeast(18)) {
        setPresented(false);
        return;
    }
    const TipStatus status = m_tip->status();
    if (m_presented) {
        // The display that used up the tip's count keeps its popover; a rule that stops
        // holding or a close takes it away.
        const bool usedUp = status == TipStatus::invalidated &&
                            m_tip->invalidationReason() == InvalidationReason::displayCountExceeded;
        setPresented(status == TipStatus::available || usedUp);
        return;
    }
    if (status == TipStatus::available) {
        setPresented(true);
        // Recorded after m_presented is set: if recording triggers update() again, that call takes
        // the branch above and does not count a second display.
        m_tip->recordDisplay();
    }
}

void PopoverTipModel::setPresented(bool presented) {
    if (presented == m_presented) {
        return;
    }
    m_presented = presented;
    emit isPresentedChanged();
}
