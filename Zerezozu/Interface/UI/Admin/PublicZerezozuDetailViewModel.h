#pragma once

#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/Admin/AdminZerezozuModerating.h"
#include "Zerezozu/Interface/UI/Admin/ModerationReasons.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SpinWheel {
class WheelPalette;
}

// Which decision of an ordered list of ids the moderator's detail screen shows.
struct ZerezozuDetailNavigationState {
    std::optional<std::string> currentZerezozuID;

    // The position of the current id in `ids`; none when there is no current id or it is not in
    // the list.
    std::optional<std::size_t> currentIndex(const std::vector<std::string> &ids) const;
    bool canGoPrevious(const std::vector<std::string> &ids) const;
    bool canGoNext(const std::vector<std::string> &ids) const;
    // "3 / 12", or "– / 12" when the current id is not in the list.
    QString positionText(const std::vector<std::string> &ids) const;

    friend bool operator==(const ZerezozuDetailNavigationState &,
                           const ZerezozuDetailNavigationState &) = default;
};

// A button of the detail screen's bottom bar.
struct ModerationButton {
    // "approve", "reject", "feature" or "unfeature", as perform() takes it.
    QString action;
    QString title;
    QString symbol;
    // A system colour name of Look.color().
    QString colorName;

    friend bool operator==(const ModerationButton &, const ModerationButton &) = default;
};

// The bottom bar's action buttons for a decision in `state`, in order.
std::vector<ModerationButton> moderationButtons(ZerezozuState state, bool isBlocked,
                                                bool isFeatured);

// One option of the shown decision: its slice colour, its chance in percent (none when the
// decision's valid options weigh nothing) and its weight as the weight column shows it.
struct OptionDetailRow {
    QString id;
    QString name;
    QColor themeColor;
    std::optional<float> probability;
    QString weightText;
};

std::vector<OptionDetailRow> optionDetailRows(const ZerezozuCore::Zerezozu &zerezozu,
                                              const SpinWheel::WheelPalette &palette);
// An option's weight truncated toward zero; a weight that has no integer value (not finite, or
// beyond the 64-bit range) is shown as a number all the same rather than converted.
QString optionWeightText(float weight);
// "%.1f%%": a third reads 33.3%.
QString probabilityText(float probability);

// The moderator's screen of one public decision: loads its moderator detail when shown and
// whenever the current id changes, pages through an ordered list of ids, and offers the
// moderation actions of the decision's state. Every action is one request whose reply replaces
// the shown detail; a failure becomes the error message. A reply (of a load or an action) that
// arrives after the screen has moved to another decision is dropped. Main thread only.
class PublicZerezozuDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList zerezozuIDs READ zerezozuIDs WRITE setZerezozuIDs NOTIFY changed)
    Q_PROPERTY(
        QString currentZerezozuID READ currentZerezozuID WRITE setCurrentZerezozuID NOTIFY changed)
    // Paging needs two ids or more.
    Q_PROPERTY(bool showsPaging READ showsPaging NOTIFY changed)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(FormContent formContent READ formContent NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    Q_PROPERTY(bool hasZerezozu READ hasZerezozu NOTIFY changed)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY changed)
    // The edit fields: an absent icon or description reads as "".
    Q_PROPERTY(QString zerezozuName READ zerezozuName WRITE setZerezozuName NOTIFY changed)
    Q_PROPERTY(QString zerezozuIcon READ zerezozuIconText WRITE setZerezozuIcon NOTIFY changed)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY changed)
    Q_PROPERTY(QString zerezozuDescription READ zerezozuDescriptionText WRITE setZerezozuDescription
                   NOTIFY changed)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY changed)
    // The "Status" section: {key, label, value, kind ("plain", "id", "state", "reason"),
    // colorName ("" for the secondary style)}; a state row's value is the state's raw value.
    Q_PROPERTY(QVariantList statusRows READ statusRows NOTIFY changed)
    Q_PROPERTY(QString optionsHeader READ optionsHeader NOTIFY changed)
    // {id, name, color, probability ("" for none), weight}.
    Q_PROPERTY(QVariantList optionRows READ optionRows NOTIFY changed)
    // {action, title, symbol, colorName}; none without a decision.
    Q_PROPERTY(QVariantList actionButtons READ actionButtons NOTIFY changed)
    // "reject" or "block" while the reason sheet is open; "" otherwise.
    Q_PROPERTY(
        QString moderationAction READ moderationAction WRITE setModerationAction NOTIFY changed)
    // Read for the wheel palette of the option colours; none: the default palette.
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   changed)

public:
    enum class FormContent { Empty, Loading, Failed, Loaded };
    Q_ENUM(FormContent)

    struct Environment {
        // None: the app's backend client.
        std::shared_ptr<AdminZerezozuModerating> service{};
    };

    explicit PublicZerezozuDetailViewModel(QObject *parent = nullptr);
    PublicZerezozuDetailViewModel(Environment environment, QObject *parent = nullptr);
    ~PublicZerezozuDetailViewModel() override;

    QStringList zerezozuIDs() const;
    // A new list that loses the current id closes the screen (once it has been shown).
    void setZerezozuIDs(const QStringList &ids);
    QString currentZerezozuID() const;
    void setCurrentZerezozuID(const QString &id);
    const ZerezozuDetailNavigationState &navigation() const { return m_navigation; }

    bool showsPaging() const { return m_ids.size() >= 2; }
    bool canGoPrevious() const { return m_navigation.canGoPrevious(m_ids); }
    bool canGoNext() const { return m_navigation.canGoNext(m_ids); }
    QString positionText() const { return m_navigation.positionText(m_ids); }

    FormContent formContent() const;
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    const std::optional<AdminZerezozuDetail> &zerezozu() const { return m_zerezozu; }
    bool hasZerezozu() const { return m_zerezozu.has_value(); }
    bool isBlocked() const { return m_zerezozu && m_zerezozu->isBlocked(); }

    QString zerezozuName() const { return m_zerezozuName; }
    void setZerezozuName(const QString &name);
    const std::optional<QString> &zerezozuIcon() const { return m_zerezozuIcon; }
    QString zerezozuIconText() const { return m_zerezozuIcon.value_or(QString()); }
    // Typing stores the text, an empty one too; only clearIcon() makes the icon absent.
    void setZerezozuIcon(const QString &icon);
    bool hasIcon() const { return m_zerezozuIcon.has_value(); }
    const std::optional<QString> &zerezozuDescription() const { return m_zerezozuDescription; }
    QString zerezozuDescriptionText() const { return m_zerezozuDescription.value_or(QString()); }
    void setZerezozuDescription(const QString &description);

    // The content the edit fields make; whether it differs from the shown decision's.
    AdminZerezozuContentUpdate editedContent() const;
    bool hasContentChanges() const;
    bool canUpdate() const;

    QVariantList statusRows() const;
    QString optionsHeader() const;
    QVariantList optionRows() const;
    QVariantList actionButtons() const;
    QString moderationAction() const;
    void setModerationAction(const QString &action);
    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);

    // The screen came on screen: loads the current decision (closes without one).
    Q_INVOKABLE void appear();
    Q_INVOKABLE void goPrevious();
    Q_INVOKABLE void goNext();
    // "approve", "feature", "unfeature", "unblock" and "update" start their request for the
    // shown decision; "reject" and "block" open the reason sheet.
    Q_INVOKABLE void perform(const QString &action);
    // The reason sheet confirmed: rejects or blocks the shown decision; `detail` "" for none.
    Q_INVOKABLE void confirmReason(const QString &action, const QString &reasonCode,
                                   const QString &detail);
    Q_INVOKABLE void clearIcon();
    Q_INVOKABLE void clearDescription();
    // Puts the full id on the pasteboard.
    Q_INVOKABLE void copyID() const;
    Q_INVOKABLE void close();

signals:
    void changed();
    // The screen is to go away.
    void dismissRequested();

private:
    enum class Action { approve, reject, block, unblock, feature, unfeature, update };

    void startLoad();
    void startAction(Action action, QCoro::Task<AdminZerezozuDetail> request);
    static QCoro::Task<void> runLoad(QPointer<PublicZerezozuDetailViewModel> self,
                                     std::uint64_t generation,
                                     QCoro::Task<AdminZerezozuDetail> request);
    static QCoro::Task<void> runAction(QPointer<PublicZerezozuDetailViewModel> self, Action action,
                                       std::uint64_t generation, std::string id,
                                       QCoro::Task<AdminZerezozuDetail> request);
    void takeEditFields(const AdminZerezozuDetail &detail);

    Environment m_environment;
    std::vector<std::string> m_ids;
    ZerezozuDetailNavigationState m_navigation;
    bool m_appeared = false;
    // Counts the loads begun: a reply started under an older count belongs to a decision the
    // screen has moved away from.
    std::uint64_t m_generation = 0;
    std::optional<AdminZerezozuDetail> m_zerezozu;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<ZerezozuModerationAction> m_moderationAction;
    QString m_zerezozuName;
    std::optional<QString> m_zerezozuIcon;
    std::optional<QString> m_zerezozuDescription;
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_preferenceConnection;
};
