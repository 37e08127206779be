/*
 * Drives the moderator's detail screen, which shows one decision out of a list of ids, lets its
 * texts be edited and sends moderation actions for it. Setting ids only records them until
 * appear() is called; from then on each change of the current id starts a load. A load raises
 * m_generation, and the coroutines that wait for the service compare their own copy with it before
 * they touch the model, so late answers for an earlier decision are dropped. The rows, buttons and
 * form state are computed on demand from the held decision, and changed() tells QML to read them
 * again. Reject and block take two steps: perform() records the action so that a reason can be
 * asked for, and confirmReason() sends it.
 */
#include "Zerezozu/Interface/UI/Admin/PublicZerezozuDetailViewModel.h"

#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Admin/ModerationRows.h"
#include "Zerezozu/Interface/UI/Admin/OptionalText.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QLocale>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <utility>

namespace {

constexpr std::string_view publicZerezozuDetailViewModelLog = "PublicZerezozuDetailView";

// Sits beside the overload for optional texts from OptionalText.h. A plain std::string matches
// this one exactly, an optional matches the other, so the argument's type picks the result type.
QString fromUtf8(const std::string &text) {
    return QString::fromStdString(text);
}

// An absent text stays absent and does not turn into an empty one, so a cleared icon or
// description can be told from an emptied one.
std::optional<std::string> toUtf8(const std::optional<QString> &text) {
    return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

// A date as the platform's date style writes it: day, month and year in the app's locale, no
// time ("December 16, 2026").
QString dateText(ZerezozuCore::Date date) {
    // ICU hands over ownership of the formatter it creates, hence the unique_ptr. The locale name
    // comes from Qt's default locale, so the date follows the app's language.
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(
        icu::DateFormat::kLong, icu::Locale(QLocale().name().toStdString().c_str())));
    // ICU returns null when it cannot build a formatter for the locale. Qt's short date then
    // stands in, so the row still has a value.
    if (!format) {
        return QLocale().toString(
            QDateTime::fromSecsSinceEpoch(qint64(date.timeIntervalSince1970())).date(),
            QLocale::ShortFormat);
    }
    icu::UnicodeString text;
    // ICU counts milliseconds since 1970 and the date gives seconds: 1.5 seconds becomes 1500.
    format->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

QString failureText(int action) {
    // In the order of PublicZerezozuDetailViewModel::Action.
    static constexpr const char *texts[] = {
        "Failed to approve decision", "Failed to reject decision",  "Failed to block decision",
        "Failed to unblock decision", "Failed to feature decision", "Failed to unfeature decision",
        "Failed to update decision",
    };
    // The enum value is used directly as the index, without a range check. A new Action needs its
    // text at the same position in the array, or the lookup picks a wrong text or reads past the
    // end.
    return QString::fromLatin1(texts[action]);
}

// Builds one row of the status list. All five keys are present in each row, so QML can read kind
// and colorName without testing for them; an empty colorName means no colour was chosen.
QVariantMap statusRow(const QString &key, const QString &label, const QString &value,
                      const QString &kind = QStringLiteral("plain"),
                      const QString &colorName = QString()) {
    return {{QStringLiteral("key"), key},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("colorName"), colorName}};
}

} // namespace

// The position is searched anew on each call rather than stored, so it stays right when the list
// changes. Without a current id, or with one that is not in the list, there is no position. If an
// id occurs twice, the first place counts.
std::optional<std::size_t>
ZerezozuDetailNavigationState::currentIndex(const std::vector<std::string> &ids) const {
    if (!currentZerezozuID) {
        return std::nullopt;
    }
    const auto found = std::find(ids.begin(), ids.end(), *currentZerezozuID);
    if (found == ids.end()) {
        return std::nullopt;
    }
    return std::size_t(found - ids.begin());
}

bool ZerezozuDetailNavigationState::canGoPrevious(const std::vector<std::string> &ids) const {
    const std::optional<std::size_t> index = currentIndex(ids);
    return index && *index > 0;
}

bool ZerezozuDetailNavigationState::canGoNext(const std::vector<std::string> &ids) const {
    const std::optional<std::size_t> index = currentIndex(ids);
    // Adding one to the index avoids subtracting from an unsigned size. In a list of three, index
    // 2 gives 3 < 3, so the last decision has no next one.
    return index && *index + 1 < ids.size();
}

QString ZerezozuDetailNavigationState::positionText(const std::vector<std::string> &ids) const {
    const std::optional<std::size_t> index = currentIndex(ids);
    const QString total = QString::number(ids.size());
    // Positions are shown counting from one: index 1 of five ids reads "2 / 5", and an id outside
    // the list reads "– / 5".
    return index ? QString::number(*index + 1) + QStringLiteral(" / ") + total
                 : QStringLiteral("\u2013 / ") + total;
}

// Picks the buttons from the state, in the order they are handed to QML. Their action texts must
// be ones perform() understands. That method also takes "block", "unblock" and "update", which are
// not offered here.
std::vector<ModerationButton> moderationButtons(ZerezozuState state, bool isBlocked,
                                                bool isFeatured) {
    const ModerationButton reject{QStringLiteral("reject"), QStringLiteral("Reject"),
                                  QStringLiteral("xmark"), QStringLiteral("systemRed")};
    const ModerationButton approve{QStringLiteral("approve"), QStringLiteral("Approve"),
                                   QStringLiteral("checkmark"), QStringLiteral("systemGreen")};
    switch (state) {
    case ZerezozuState::pending:
        return {reject, approve};
    case ZerezozuState::published:
        // Tested before the featured flag, so a blocked decision can be neither featured nor
        // unfeatured from these buttons, whatever that flag says.
        if (isBlocked) {
            return {reject};
        }
        if (isFeatured) {
            return {reject,
                    {QStringLiteral("unfeature"), QStringLiteral("Unfeature"),
                     QStringLiteral("star.slash"), QStringLiteral("systemOrange")}};
        }
        return {reject,
                {QStringLiteral("feature"), QStringLiteral("Feature"), QStringLiteral("star"),
                 QStringLiteral("systemYellow")}};
    case ZerezozuState::rejected:
        return {approve};
    // Neither state offers a button, so both end at the empty list below.
    case ZerezozuState::shared:
    case ZerezozuState::unknown:
        break;
    }
    return {};
}

QString optionWeightText(float weight) {
    // Casting a float outside the integer range is undefined: such a weight keeps its own text.
    constexpr double limit = 9223372036854775808.0; // 2^63
    // Widening a float to double is exact, so the range test below sees the true value.
    const double value = weight;
    // The upper bound is excluded because 2^63 is one more than the largest qint64. NaN and the
    // infinities are caught first and keep a text of their own, and a weight of 1e20 reads
    // "1e+20".
    if (!std::isfinite(value) || value <= -limit || value >= limit) {
        return QString::number(value, 'g', 6);
    }
    // The cast cuts towards zero and does not round: 2.7 reads "2" and -2.7 reads "-2".
    return QString::number(static_cast<qint64>(value));
}

QString probabilityText(float probability) {
    // The value is already a percentage: 33.333 reads "33.3%". The doubled percent sign prints a
    // single one.
    return QString::asprintf("%.1f%%", double(probability));
}

// Builds one row per option, in the options' order. The palette is passed in, so the rows depend
// on nothing but the arguments.
std::vector<OptionDetailRow> optionDetailRows(const ZerezozuCore::Zerezozu &zerezozu,
                                              const SpinWheel::WheelPalette &palette) {
    const std::vector<ZerezozuCore::Option> &options = zerezozu.options();
    const int count = int(options.size());
    const float total = zerezozu.totalWeight();
    std::vector<OptionDetailRow> rows;
    rows.reserve(options.size());
    for (const ZerezozuCore::Option &option : options) {
        // The colour goes by the first option with this id, so options that share an id also share
        // a colour. The option itself is in the list, so the search finds at least that one.
        const auto first =
            std::find_if(options.begin(), options.end(),
                         [&option](const auto &other) { return other.id() == option.id(); });
        const int index = first == options.end() ? 0 : int(first - options.begin());
        std::optional<float> probability;
        // With a total of zero or less, or NaN, no share can be worked out and the probability
        // stays empty. With a total of 4, a weight of 1 gives 25.
        if (total > 0) {
            const float chance = option.weight() / total * 100.0f;
            // An out-of-range weight of an invalid option gives no number worth showing.
            if (std::isfinite(chance)) {
                probability = chance;
            }
        }
        rows.push_back({.id = fromUtf8(option.id()),
                        .name = fromUtf8(option.name()),
                        .themeColor = palette.colorForSlice(index, std::max(1, count),
                                                            SpinWheel::WheelSliceState::normal),
                        .probability = probability,
                        .weightText = optionWeightText(option.weight())});
    }
    return rows;
}

// Delegates with an empty environment, which makes the other constructor choose the backend
// client.
PublicZerezozuDetailViewModel::PublicZerezozuDetailViewModel(QObject *parent)
    : PublicZerezozuDetailViewModel(Environment{}, parent) {}

PublicZerezozuDetailViewModel::PublicZerezozuDetailViewModel(Environment environment,
                                                             QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment)) {
    // Fills in the service once, here. The later calls dereference it without a test, so it has to
    // be set from this point on.
    if (!m_environment.service) {
        m_environment.service = AdminZerezozuModerating::backendClient();
    }
}

PublicZerezozuDetailViewModel::~PublicZerezozuDetailViewModel() = default;

QStringList PublicZerezozuDetailViewModel::zerezozuIDs() const {
    QStringList ids;
    for (const std::string &id : m_ids) {
        ids.append(fromUtf8(id));
    }
    return ids;
}

void PublicZerezozuDetailViewModel::setZerezozuIDs(const QStringList &ids) {
    std::vector<std::string> list;
    for (const QString &id : ids) {
        list.push_back(id.toStdString());
    }
    // An equal list stops here, so a binding that delivers the same ids again neither signals a
    // change nor dismisses the screen.
    if (list == m_ids) {
        return;
    }
    m_ids = std::move(list);
    emit changed();
    // The list the screen was made with is no change; a later one that loses the current id
    // ends the screen.
    if (m_appeared && !m_navigation.currentIndex(m_ids)) {
        if (m_navigation.currentZerezozuID) {
            // Without a current id the load asks for the dismissal, once.
            setCurrentZerezozuID(QString());
        } else {
            // The setter cannot be used here: the current id is already empty, so it would see no
            // change and return before asking for the dismissal.
            emit dismissRequested();
        }
    }
}

QString PublicZerezozuDetailViewModel::currentZerezozuID() const {
    return m_navigation.currentZerezozuID ? fromUtf8(*m_navigation.currentZerezozuID) : QString();
}

// An empty text means no current decision, mirroring what currentZerezozuID() returns. Paging and
// the loss of an id from the list also come through here, so the load is started in one place.
void PublicZerezozuDetailViewModel::setCurrentZerezozuID(const QString &id) {
    ZerezozuDetailNavigationState next;
    if (!id.isEmpty()) {
        next.currentZerezozuID = id.toStdString();
    }
    // Setting the id already shown does not reload it and leaves unsaved edits alone.
    if (next == m_navigation) {
        return;
    }
    m_navigation = std::move(next);
    emit changed();
    // Before appear() the id is only recorded, so the screen can set its list and current id in
    // either order without starting a load for each.
    if (m_appeared) {
        startLoad();
    }
}

// The order of the tests matters: loading hides an older error, and an error hides the decision. A
// message left by a failed action therefore gives Failed too, although the decision is still held.
PublicZerezozuDetailViewModel::FormContent PublicZerezozuDetailViewModel::formContent() const {
    if (m_isLoading) {
        return FormContent::Loading;
    }
    if (m_errorMessage) {
        return FormContent::Failed;
    }
    return m_zerezozu ? FormContent::Loaded : FormContent::Empty;
}

void PublicZerezozuDetailViewModel::setZerezozuName(const QString &name) {
    if (name == m_zerezozuName) {
        return;
    }
    m_zerezozuName = name;
    emit changed();
}

void PublicZerezozuDetailViewModel::setZerezozuIcon(const QString &icon) {
    // The field is optional, so an absent icon differs from an empty text. Setting "" on an absent
    // icon is a change; clearIcon() is the way back to absent.
    if (m_zerezozuIcon == icon) {
        return;
    }
    m_zerezozuIcon = icon;
    emit changed();
}

void PublicZerezozuDetailViewModel::setZerezozuDescription(const QString &description) {
    if (m_zerezozuDescription == description) {
        return;
    }
    m_zerezozuDescription = description;
    emit changed();
}

void PublicZerezozuDetailViewModel::clearIcon() {
    if (!m_zerezozuIcon) {
        return;
    }
    m_zerezozuIcon.reset();
    emit changed();
}

void PublicZerezozuDetailViewModel::clearDescription() {
    if (!m_zerezozuDescription) {
        return;
    }
    m_zerezozuDescription.reset();
    emit changed();
}

// Collects the three edit fields as the update to be sent. hasContentChanges() and canUpdate()
// judge this same value, so what is checked is what perform() sends.
AdminZerezozuContentUpdate PublicZerezozuDetailViewModel::editedContent() const {
    return AdminZerezozuContentUpdate::make(m_zerezozuName.toStdString(), toUtf8(m_zerezozuIcon),
                                            toUtf8(m_zerezozuDescription));
}

bool PublicZerezozuDetailViewModel::hasContentChanges() const {
    if (!m_zerezozu) {
        return false;
    }
    // The stored texts go through the same make() as the edited ones, so whatever it does to a
    // text applies to both sides and cannot by itself look like an edit.
    const AdminZerezozuContentUpdate stored = AdminZerezozuContentUpdate::make(
        m_zerezozu->name, m_zerezozu->icon, m_zerezozu->description);
    return !(editedContent() == stored);
}

bool PublicZerezozuDetailViewModel::canUpdate() const {
    // All three conditions must hold: a loaded decision, a difference from what is stored, and
    // content that is valid.
    return m_zerezozu && hasContentChanges() && editedContent().isValid();
}

// Lists the facts of the loaded decision in a fixed order. Rows for optional values are left out
// when the value is absent, while ID, State, Blocked, the two counts and Created At are there for
// each decision.
QVariantList PublicZerezozuDetailViewModel::statusRows() const {
    if (!m_zerezozu) {
        return {};
    }
    const AdminZerezozuDetail &detail = *m_zerezozu;
    const QString red = QStringLiteral("systemRed");
    QVariantList rows;
    rows.append(statusRow(QStringLiteral("id"), QStringLiteral("ID"), fromUtf8(detail.id),
                          QStringLiteral("id")));
    if (detail.isFeatured) {
        rows.append(statusRow(QStringLiteral("featured"), QStringLiteral("Featured"),
                              QStringLiteral("Yes")));
    }
    const std::string_view state = rawValue(detail.state);
    rows.append(statusRow(QStringLiteral("state"), QStringLiteral("State"),
                          QString::fromLatin1(state.data(), qsizetype(state.size())),
                          QStringLiteral("state")));
    rows.append(detail.isBlocked() ? statusRow(QStringLiteral("blocked"), QStringLiteral("Blocked"),
                                               QStringLiteral("Yes"), QStringLiteral("plain"), red)
                                   : statusRow(QStringLiteral("blocked"), QStringLiteral("Blocked"),
                                               QStringLiteral("No")));
    if (detail.rejectedAt) {
        rows.append(statusRow(QStringLiteral("rejectedAt"), QStringLiteral("Rejected At"),
                              dateText(*detail.rejectedAt)));
    }
    if (detail.blockedAt) {
        rows.append(statusRow(QStringLiteral("blockedAt"), QStringLiteral("Blocked At"),
                              dateText(*detail.blockedAt)));
    }
    // Depends only on whether there is a reason to show, not on the decision being blocked now.
    // Block and rejection reasons may thus appear together, unlike in the list, where one row
    // holds a single reason.
    if (const std::optional<QString> reason = reasonSummary(blockReasonText(detail.blockReasonCode),
                                                            fromUtf8(detail.blockReasonDetail))) {
        rows.append(statusRow(QStringLiteral("blockReason"), QStringLiteral("Block Reason"),
                              *reason, QStringLiteral("reason"), red));
    }
    if (const std::optional<QString> reason = reasonSummary(
            rejectReasonText(detail.rejectionReasonCode), fromUtf8(detail.rejectionReasonDetail))) {
        rows.append(statusRow(QStringLiteral("rejectionReason"), QStringLiteral("Rejection Reason"),
                              *reason, QStringLiteral("reason")));
    }
    if (detail.version) {
        rows.append(statusRow(QStringLiteral("version"), QStringLiteral("Version"),
                              QString::number(*detail.version)));
    }
    rows.append(statusRow(QStringLiteral("saveCount"), QStringLiteral("Save Count"),
                          QString::number(detail.saveCount)));
    rows.append(statusRow(QStringLiteral("likeCount"), QStringLiteral("Like Count"),
                          QString::number(detail.likeCount)));
    if (detail.publishedAt) {
        rows.append(statusRow(QStringLiteral("publishedAt"), QStringLiteral("Published At"),
                              dateText(*detail.publishedAt)));
    }
    rows.append(statusRow(QStringLiteral("createdAt"), QStringLiteral("Created At"),
                          dateText(detail.createdAt)));
    return rows;
}

QString PublicZerezozuDetailViewModel::optionsHeader() const {
    // Before a decision is loaded the header reads "Options (0)".
    const std::size_t count = m_zerezozu ? m_zerezozu->detail.options().size() : 0;
    return QStringLiteral("Options (") + QString::number(count) + QLatin1Char(')');
}

QVariantList PublicZerezozuDetailViewModel::optionRows() const {
    if (!m_zerezozu) {
        return {};
    }
    std::optional<std::string> paletteID;
    // The store is optional. Without one the palette id stays empty and goes through the same
    // lookup as a stored id.
    if (m_preferenceStore) {
        paletteID = m_preferenceStore->preference().wheelPaletteID();
    }
    // An id that yields no palette falls back to vibrant, so the rows have colours in any case.
    const SpinWheel::WheelPalette palette =
        SpinWheel::WheelPalette::palette(paletteID).value_or(SpinWheel::WheelPalette::vibrant());
    QVariantList rows;
    for (const OptionDetailRow &row : optionDetailRows(m_zerezozu->detail, palette)) {
        // An absent probability reaches QML as an empty text, which differs from a real zero,
        // shown as "0.0%".
        rows.append(QVariantMap{
            {QStringLiteral("id"), row.id},
            {QStringLiteral("name"), row.name},
            {QStringLiteral("color"), row.themeColor},
            {QStringLiteral("probability"),
             row.probability ? probabilityText(*row.probability) : QString()},
            {QStringLiteral("weight"), row.weightText},
        });
    }
    return rows;
}

QVariantList PublicZerezozuDetailViewModel::actionButtons() const {
    if (!m_zerezozu) {
        return {};
    }
    QVariantList buttons;
    for (const ModerationButton &button :
         moderationButtons(m_zerezozu->state, m_zerezozu->isBlocked(), m_zerezozu->isFeatured)) {
        buttons.append(QVariantMap{{QStringLiteral("action"), button.action},
                                   {QStringLiteral("title"), button.title},
                                   {QStringLiteral("symbol"), button.symbol},
                                   {QStringLiteral("colorName"), button.colorName}});
    }
    return buttons;
}

QString PublicZerezozuDetailViewModel::moderationAction() const {
    if (!m_moderationAction) {
        return {};
    }
    const std::string_view raw = rawValue(*m_moderationAction);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

// Takes the raw value of an action. A text that names none clears the pending action, and
// confirmReason() relies on this when it passes an empty one.
void PublicZerezozuDetailViewModel::setModerationAction(const QString &action) {
    const std::optional<ZerezozuModerationAction> next =
        moderationActionFromRawValue(action.toStdString());
    if (next == m_moderationAction) {
        return;
    }
    m_moderationAction = next;
    emit changed();
}

void PublicZerezozuDetailViewModel::setPreferenceStore(PreferenceStore *store) {
    if (store == m_preferenceStore) {
        return;
    }
    // The old store must be let go first, or its palette changes would still signal this model.
    // Disconnecting a connection that was never made does nothing, so the first store needs no
    // special case.
    disconnect(m_preferenceConnection);
    m_preferenceStore = store;
    if (store) {
        // The option dots follow the palette as it changes.
        m_preferenceConnection = connect(store, &PreferenceStore::preferenceChanged, this,
                                         &PublicZerezozuDetailViewModel::changed);
    }
    emit changed();
}

// From here on, changes to the ids act at once. Calling it again loads the current decision anew,
// and calling it without a current id asks for the dismissal.
void PublicZerezozuDetailViewModel::appear() {
    m_appeared = true;
    startLoad();
}

// Steps back by one and stops at the first decision without wrapping round. The index is unsigned,
// so the test for more than zero must come before the subtraction.
void PublicZerezozuDetailViewModel::goPrevious() {
    if (const std::optional<std::size_t> index = m_navigation.currentIndex(m_ids);
        index && *index > 0) {
        setCurrentZerezozuID(fromUtf8(m_ids[*index - 1]));
    }
}

void PublicZerezozuDetailViewModel::goNext() {
    if (const std::optional<std::size_t> index = m_navigation.currentIndex(m_ids);
        index && *index + 1 < m_ids.size()) {
        setCurrentZerezozuID(fromUtf8(m_ids[*index + 1]));
    }
}

void PublicZerezozuDetailViewModel::startLoad() {
    // Whatever is still on its way belongs to the decision shown until now.
    ++m_generation;
    // A reason sheet opened for that decision must not act on the next one.
    m_moderationAction.reset();
    // The generation was raised above, so an answer still under way cannot bring a decision back
    // once the screen has been asked to close.
    if (!m_navigation.currentZerezozuID) {
        emit changed();
        emit dismissRequested();
        return;
    }
    // The old decision is dropped before the request goes out. Until the new one arrives there are
    // no rows or buttons, and perform() and confirmReason() do nothing, so no action can hit the
    // wrong decision.
    m_isLoading = true;
    m_errorMessage.reset();
    m_zerezozu.reset();
    emit changed();
    // The returned task is not kept: a QCoro task starts at once and runs on without its handle.
    // The model is passed as a QPointer because it may be destroyed while the request is under
    // way.
    runLoad(QPointer<PublicZerezozuDetailViewModel>(this), m_generation,
            m_environment.service->adminZerezozuDetail(*m_navigation.currentZerezozuID));
}

// Waits for one load and writes its outcome into the model. The parameters are taken by value
// because they must live in the coroutine's frame; references to the caller's variables would
// dangle after the first suspension.
QCoro::Task<void>
PublicZerezozuDetailViewModel::runLoad(QPointer<PublicZerezozuDetailViewModel> self,
                                       std::uint64_t generation,
                                       QCoro::Task<AdminZerezozuDetail> request) {
    std::optional<AdminZerezozuDetail> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await std::move(request);
    } catch (...) {
        // The failure is only stored here, so the test below, whether the model still exists and
        // still wants this load, covers success and failure alike.
        failure = std::current_exception();
    }
    // Read only after the wait. The QPointer turns null if the model was destroyed in the
    // meantime.
    PublicZerezozuDetailViewModel *const model = self.data();
    // Gone, or superseded by the load of another decision: the newer one shows its own outcome.
    if (model == nullptr || generation != model->m_generation) {
        // Leaves m_isLoading as it is: if a newer load is under way, the flag belongs to that one.
        co_return;
    }
    if (loaded) {
        model->m_zerezozu = std::move(loaded);
        model->takeEditFields(*model->m_zerezozu);
    } else {
        // Rethrowing is how the stored exception's type is recovered. One that does not derive
        // from std::exception has no message of its own, so a general one is shown.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            Log::error("Failed to load decision detail", &error, publicZerezozuDetailViewModelLog);
            model->m_errorMessage = UIHelper::errorMessage(error);
        } catch (...) {
            Log::error("Failed to load decision detail", nullptr, publicZerezozuDetailViewModelLog);
            model->m_errorMessage = UIHelper::errorMessage(std::runtime_error("unknown error"));
        }
    }
    // Cleared after the outcome is in place and before the signal, so QML goes from loading
    // straight to the decision or the error and does not see an empty form between them.
    model->m_isLoading = false;
    emit model->changed();
}

// Overwrites the edit fields with the stored texts, and unsaved edits are lost. It is therefore
// called only after a load and after a successful update. It does not signal; the callers do.
void PublicZerezozuDetailViewModel::takeEditFields(const AdminZerezozuDetail &detail) {
    m_zerezozuName = fromUtf8(detail.name);
    m_zerezozuIcon = fromUtf8(detail.icon);
    m_zerezozuDescription = fromUtf8(detail.description);
}

// Turns a button's action text into a service call. Without a loaded decision, or with a text it
// does not know, nothing happens.
void PublicZerezozuDetailViewModel::perform(const QString &action) {
    if (!m_zerezozu) {
        return;
    }
    AdminZerezozuModerating &service = *m_environment.service;
    const std::string id = m_zerezozu->id;
    if (action == QLatin1String("approve")) {
        startAction(Action::approve, service.approveZerezozu(id));
    } else if (action == QLatin1String("feature")) {
        startAction(Action::feature, service.featureZerezozu(id, true));
    } else if (action == QLatin1String("unfeature")) {
        startAction(Action::unfeature, service.featureZerezozu(id, false));
    } else if (action == QLatin1String("unblock")) {
        startAction(Action::unblock, service.unblockZerezozu(id));
    } else if (action == QLatin1String("update")) {
        // Invalid or unchanged content never reaches the server.
        if (canUpdate()) {
            startAction(Action::update, service.updateZerezozu(id, editedContent()));
        }
    } else if (action == QLatin1String("reject") || action == QLatin1String("block")) {
        // These two need a reason first, so no request is sent yet. The recorded action lets the
        // reason be asked for, and confirmReason() goes on from there.
        setModerationAction(action);
    }
}

// Sends the reject or block request once a reason is chosen. The action comes as an argument and
// is not read from m_moderationAction, which is cleared first.
void PublicZerezozuDetailViewModel::confirmReason(const QString &action, const QString &reasonCode,
                                                  const QString &detail) {
    // Cleared before any check, so the pending action ends even when nothing is sent.
    setModerationAction(QString());
    if (!m_zerezozu) {
        return;
    }
    const std::string code = reasonCode.toStdString();
    std::optional<std::string> reasonDetail;
    // An empty detail is sent as no detail at all, not as an empty text.
    if (!detail.isEmpty()) {
        reasonDetail = detail.toStdString();
    }
    // The sheet hands on only a detail within the limit; the same check once more, as the
    // last stop before the server.
    if (reasonDetail && visibleLength(*reasonDetail) > maximumReasonDetailLength) {
        return;
    }
    AdminZerezozuModerating &service = *m_environment.service;
    const std::string id = m_zerezozu->id;
    if (action == QLatin1String("reject")) {
        // The code must name a reason of the action's own kind. Rejecting and blocking have
        // separate sets, and a code that is not in the right one sends nothing.
        if (const std::optional<ZerezozuRejectReason> reason = rejectReasonFromRawValue(code)) {
            startAction(Action::reject,
                        service.rejectZerezozu(id, *reason, std::move(reasonDetail)));
        }
    } else if (action == QLatin1String("block")) {
        if (const std::optional<ZerezozuBlockReason> reason = blockReasonFromRawValue(code)) {
            startAction(Action::block, service.blockZerezozu(id, *reason, std::move(reasonDetail)));
        }
    }
}

// Needs a loaded decision, which both callers have checked. The generation and id are taken now,
// as the request goes out, so the answer can later be matched to what was on screen. The
// generation is not raised: an action does not make a load outdated.
void PublicZerezozuDetailViewModel::startAction(Action action,
                                                QCoro::Task<AdminZerezozuDetail> request) {
    runAction(QPointer<PublicZerezozuDetailViewModel>(this), action, m_generation, m_zerezozu->id,
              std::move(request));
}

// Waits for one action's answer and applies it only if the same showing of the decision is still
// on screen. The id alone would not do: an action started at generation 4, followed by paging away
// (5) and back (6), meets the same id but a freshly loaded decision, and its answer is dropped.
QCoro::Task<void>
PublicZerezozuDetailViewModel::runAction(QPointer<PublicZerezozuDetailViewModel> self,
                                         Action action, std::uint64_t generation, std::string id,
                                         QCoro::Task<AdminZerezozuDetail> request) {
    std::optional<AdminZerezozuDetail> answered;
    std::exception_ptr failure;
    try {
        answered = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    PublicZerezozuDetailViewModel *const model = self.data();
    // The answer concerns the decision shown when the action began; since then the screen may
    // have paged on (and perhaps back, which loaded it anew).
    const bool stillShown = model != nullptr && generation == model->m_generation &&
                            model->m_zerezozu && model->m_zerezozu->id == id;
    if (answered) {
        // The model may be gone here, so this branch uses only the coroutine's own copy of the id.
        if (!stillShown) {
            Log::info("moderation reply for " + id + " dropped: another decision is shown",
                      publicZerezozuDetailViewModelLog);
            co_return;
        }
        // The answer is the whole decision after the action, so the status rows and buttons follow
        // from it without another load.
        model->m_zerezozu = std::move(answered);
        // Only an update replaces the edit fields, with the texts the service now holds. After the
        // other actions, edits not yet sent stay in the form.
        if (action == Action::update) {
            model->takeEditFields(*model->m_zerezozu);
        }
        emit model->changed();
        co_return;
    }
    // Worked out without the model, so a failure is logged even when the screen has moved on or
    // closed.
    const QString text = failureText(int(action));
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        Log::error(text, &error, publicZerezozuDetailViewModelLog);
        // Also guards the pointer, since stillShown is false when the model is gone. An error
        // about a decision no longer shown stays out of the screen and goes only to the log.
        if (stillShown) {
            model->m_errorMessage = UIHelper::errorMessage(error);
        }
    } catch (...) {
        Log::error(text, nullptr, publicZerezozuDetailViewModelLog);
        if (stillShown) {
            model->m_errorMessage = UIHelper::errorMessage(std::runtime_error("unknown error"));
        }
    }
    if (stillShown) {
        emit model->changed();
    }
}

void PublicZerezozuDetailViewModel::copyID() const {
    // Copies the id of the loaded decision, not the current id, so the clipboard is left as it was
    // while a load is running.
    if (m_zerezozu) {
        Platform::clipboard().setString(fromUtf8(m_zerezozu->id));
    }
}

void PublicZerezozuDetailViewModel::close() {
    // Only asks for the dismissal, with the same signal that is sent when the current decision is
    // lost; the model's own state stays as it is.
    emit dismissRequested();
}
