/*
 * Edits a working copy of a random number configuration, validates it and signals when to close,
 * confirm or save. begin sets the original and the working copy alike; each setter then replaces
 * the working copy and emits changed. Typed text goes through editText, which parses it, calls the
 * matching setter and returns what the field should show. Closing the screen and storing the
 * result are left to whoever receives the signals.
 */
#include "Zerezozu/UI/Number/NumberEditorModel.h"

#include "Zerezozu/UI/Presentation/PresentationDelegate.h"
#include "Zerezozu/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Utilities/Log.h"

#include <QChar>
#include <algorithm>
#include <limits>

namespace {

// The editor's lines name its view.
constexpr std::string_view numberEditorModelLog = "NumberEditorView.qml";

// Clamps rather than wraps: -5 becomes 0 and 5000000000 becomes 4294967295.
std::uint32_t clampedUInt32(qint64 value) {
    return static_cast<std::uint32_t>(
        std::clamp<qint64>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Keeps the sheet up while the working copy has changes.
class EditorDismissalVeto final : public PresentationDelegate {
public:
    explicit EditorDismissalVeto(const NumberEditorModel &model)
        : m_model(model) {}
    bool presentationShouldDismiss(PresentedScreen *) override { return !m_model.hasChanges(); }

private:
    // A reference is enough, as the model owns this object and so outlives it.
    const NumberEditorModel &m_model;
};

} // namespace

NumberEditorModel::NumberEditorModel(QObject *parent)
    : QObject(parent)
    , m_dismissalVeto(std::make_unique<EditorDismissalVeto>(*this)) {}

NumberEditorModel::~NumberEditorModel() = default;

void NumberEditorModel::setPresentedScreen(PresentedScreen *screen) {
    if (m_presentedScreen == screen) {
        return;
    }
    m_presentedScreen = screen;
    if (screen) {
        screen->setDismissalDelegate(m_dismissalVeto.get());
    }
    emit presentedScreenChanged();
}

void NumberEditorModel::begin(qint64 lowBound, qint64 highBound, qint64 count, bool allowRepeat) {
    RandomNumberConfig config;
    config.setLowBound(clampedUInt32(lowBound));
    config.setHighBound(clampedUInt32(highBound));
    config.setCount(clampedUInt32(count));
    config.setAllowRepeat(allowRepeat);
    begin(config);
}

void NumberEditorModel::begin(const RandomNumberConfig &config) {
    // Both copies start equal, so a new session begins without differences.
    m_original = config;
    m_config = config;
    emit changed();
}

void NumberEditorModel::change(const RandomNumberConfig &config) {
    m_config = config;
    emit changed();
}

void NumberEditorModel::setLowBound(qint64 value) {
    RandomNumberConfig config = m_config;
    config.setLowBound(clampedUInt32(value));
    change(config);
}

void NumberEditorModel::setHighBound(qint64 value) {
    RandomNumberConfig config = m_config;
    config.setHighBound(clampedUInt32(value));
    change(config);
}

void NumberEditorModel::setCount(qint64 value) {
    RandomNumberConfig config = m_config;
    config.setCount(clampedUInt32(value));
    change(config);
}

void NumberEditorModel::setAllowRepeat(bool allowRepeat) {
    RandomNumberConfig config = m_config;
    config.setAllowRepeat(allowRepeat);
    change(config);
}

// Speaks up only while the count is acceptable, so a bad count is reported alone. Bounds 10 and 5
// with count 3 are invalid here; with count 0 this is false and countInvalid is true.
bool NumberEditorModel::highBoundInvalid() const {
    const bool countAcceptable = m_config.count() >= 1 && m_config.count() <= 100;
    return countAcceptable && m_config.lowBound() > m_config.highBound();
}

// Besides the limits of 1 and 100, the count must fit the range when numbers may not repeat: 1 to
// 5 with count 6 is invalid, but fine with repeats. Reversed bounds skip that test, as
// highBoundInvalid covers them.
bool NumberEditorModel::countInvalid() const {
    if (m_config.count() < 1 || m_config.count() > 100) {
        return true;
    }
    // The range size is counted in 64 bits, so the full range (2^32 numbers) is no overflow.
    return m_config.lowBound() <= m_config.highBound() && !m_config.allowRepeat() &&
           m_config.rangeSize() < m_config.count();
}

// Drops everything that is not a number character and reads the rest as decimal: "1,200" gives
// 1200, "-5" gives 5 and "abc" gives 0. A value above 4294967295 gives 0 too, not the maximum.
std::uint32_t NumberEditorModel::parsedNumber(const QString &text) {
    QString kept;
    // Goes by code points, so a character stored as a surrogate pair is judged as a whole.
    for (const char32_t codePoint : text.toUcs4()) {
        if (QChar::isNumber(codePoint)) {
            kept.append(QString::fromUcs4(&codePoint, 1));
        }
    }
    if (kept.isEmpty()) {
        return 0;
    }
    std::uint64_t value = 0;
    for (const QChar character : kept) {
        const char16_t unit = character.unicode();
        // isNumber accepts more than 0 to 9, for instance fractions and digits of other scripts.
        // Such a character turns the whole text into 0: "1½" is not read as 1.
        if (unit < u'0' || unit > u'9') {
            return 0;
        }
        value = value * 10 + (unit - u'0');
        // Checked after each digit, so the 64-bit value never grows far enough to wrap, however
        // long the text is.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return 0;
        }
    }
    return static_cast<std::uint32_t>(value);
}

// Rewrites the text only when the number changes. With 7 stored, "007" stays as typed; with 1
// stored, "12a" becomes 12 and the text "12".
NumberEditorModel::FieldEdit NumberEditorModel::editField(const QString &text,
                                                          std::uint32_t number) {
    const std::uint32_t parsed = parsedNumber(text);
    if (parsed != number) {
        return {parsed, QString::number(parsed)};
    }
    return {parsed, text};
}

QString NumberEditorModel::editText(const QString &field, const QString &text) {
    const auto apply = [&](qint64 current, auto setter) {
        // Compares with the value from before the setter runs; afterwards the two would nearly
        // always agree and the text would not be tidied.
        const FieldEdit edit = editField(text, clampedUInt32(current));
        (this->*setter)(edit.number);
        return edit.text;
    };
    if (field == QLatin1String("lowBound")) {
        return apply(lowBound(), &NumberEditorModel::setLowBound);
    }
    if (field == QLatin1String("highBound")) {
        return apply(highBound(), &NumberEditorModel::setHighBound);
    }
    if (field == QLatin1String("count")) {
        return apply(count(), &NumberEditorModel::setCount);
    }
    // An unknown field name changes nothing and gives the text back as it came.
    return text;
}

void NumberEditorModel::cancel() {
    Log::info("Cancel", numberEditorModelLog);
    // With unsaved changes only a confirmation is requested, and the screen stays until that is
    // answered.
    if (hasChanges()) {
        emit confirmationRequested();
    } else {
        emit closeRequested();
    }
}

void NumberEditorModel::discardChanges() {
    Log::info("Discard changes", numberEditorModelLog);
    // The close request goes out before discarded. The working copy is not reset here; the next
    // begin does that.
    emit closeRequested();
    emit discarded();
}

void NumberEditorModel::continueEditing() {
    Log::info("Continue editing", numberEditorModelLog);
}

// Does nothing while the configuration cannot be saved. The saved signal carries no data, so
// receivers must read the configuration from the model.
void NumberEditorModel::save() {
    if (!canSave()) {
        return;
    }
    emit closeRequested();
    emit saved();
}
