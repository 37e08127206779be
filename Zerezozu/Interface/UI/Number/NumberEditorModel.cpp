#include "Zerezozu/Interface/UI/Number/NumberEditorModel.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include <QChar>
#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {

// The editor's lines name its view.
constexpr std::string_view numberEditorModelLog = "NumberEditorView.qml";

std::uint32_t clampedUInt32(qint64 value) {
    return static_cast<std::uint32_t>(
        std::clamp<qint64>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

// What keeps a copy (its typed numbers aside) from being saved, the first that applies: a
// count outside 1...100, then a reversed range, then a range too small for a draw without
// repeats. The marks and the error text both follow it.
enum class ConfigFault { none, countOutOfRange, rangeReversed, rangeTooSmall };

ConfigFault faultOf(const RandomNumberConfig &config) {
    if (config.count() < 1 || config.count() > 100) {
        return ConfigFault::countOutOfRange;
    }
    if (config.lowBound() > config.highBound()) {
        return ConfigFault::rangeReversed;
    }
    // The range size is counted in 64 bits, so the full range (2^32 numbers) is no overflow.
    if (!config.allowRepeat() && config.rangeSize() < config.count()) {
        return ConfigFault::rangeTooSmall;
    }
    return ConfigFault::none;
}

// A number from QML, whole and in the range (NaN is 0).
qint64 editorNumberFromQml(double value) {
    if (!(value > 0)) {
        return 0;
    }
    return static_cast<qint64>(
        std::min(value, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
}

// A field's text read as a number: its characters with the Unicode numeric property, as a
// decimal of ASCII digits.
struct DigitsReading {
    enum class Status { none, notASCII, tooLarge, number };
    Status status = Status::none;
    std::uint32_t value = 0;
};

DigitsReading readDigits(const QString &text) {
    std::uint64_t value = 0;
    bool anyDigit = false;
    bool tooLarge = false;
    for (const char32_t codePoint : text.toUcs4()) {
        if (!QChar::isNumber(codePoint)) {
            continue;
        }
        // Another script's digit makes no number, however large the rest.
        if (codePoint < U'0' || codePoint > U'9') {
            return {DigitsReading::Status::notASCII};
        }
        anyDigit = true;
        if (!tooLarge) {
            value = value * 10 + (codePoint - U'0');
            tooLarge = value > std::numeric_limits<std::uint32_t>::max();
        }
    }
    if (tooLarge) {
        return {DigitsReading::Status::tooLarge};
    }
    if (!anyDigit) {
        return {};
    }
    return {DigitsReading::Status::number, static_cast<std::uint32_t>(value)};
}

// Keeps the sheet up while the working copy has changes.
class EditorDismissalVeto final : public PresentationDelegate {
public:
    explicit EditorDismissalVeto(const NumberEditorModel &model)
        : m_model(model) {}
    bool presentationShouldDismiss(PresentedScreen *) override { return !m_model.hasChanges(); }

private:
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
    m_original = config;
    m_config = config;
    m_tooLarge.clear();
    emit changed();
}

void NumberEditorModel::change(const RandomNumberConfig &config) {
    m_config = config;
    emit changed();
}

void NumberEditorModel::setLowBound(qint64 value) {
    m_tooLarge.remove(QStringLiteral("lowBound"));
    RandomNumberConfig config = m_config;
    config.setLowBound(clampedUInt32(value));
    change(config);
}

void NumberEditorModel::setHighBound(qint64 value) {
    m_tooLarge.remove(QStringLiteral("highBound"));
    RandomNumberConfig config = m_config;
    config.setHighBound(clampedUInt32(value));
    change(config);
}

void NumberEditorModel::setCount(qint64 value) {
    m_tooLarge.remove(QStringLiteral("count"));
    RandomNumberConfig config = m_config;
    config.setCount(clampedUInt32(value));
    change(config);
}

void NumberEditorModel::setQmlLowBound(double value) {
    setLowBound(editorNumberFromQml(value));
}

void NumberEditorModel::setQmlHighBound(double value) {
    setHighBound(editorNumberFromQml(value));
}

void NumberEditorModel::setQmlCount(double value) {
    setCount(editorNumberFromQml(value));
}

void NumberEditorModel::setAllowRepeat(bool allowRepeat) {
    RandomNumberConfig config = m_config;
    config.setAllowRepeat(allowRepeat);
    change(config);
}

bool NumberEditorModel::lowBoundInvalid() const {
    return m_tooLarge.contains(QStringLiteral("lowBound"));
}

bool NumberEditorModel::highBoundInvalid() const {
    return m_tooLarge.contains(QStringLiteral("highBound")) ||
           faultOf(m_config) == ConfigFault::rangeReversed;
}

bool NumberEditorModel::countInvalid() const {
    if (m_tooLarge.contains(QStringLiteral("count"))) {
        return true;
    }
    const ConfigFault fault = faultOf(m_config);
    return fault == ConfigFault::countOutOfRange || fault == ConfigFault::rangeTooSmall;
}

std::uint32_t NumberEditorModel::parsedNumber(const QString &text) {
    const DigitsReading reading = readDigits(text);
    return reading.status == DigitsReading::Status::number ? reading.value : 0;
}

QString NumberEditorModel::inputError() const {
    if (!m_tooLarge.empty()) {
        //% "Numbers go up to %1."
        return qtTrId("number_too_large").arg(std::numeric_limits<std::uint32_t>::max());
    }
    switch (faultOf(m_config)) {
    case ConfigFault::countOutOfRange:
        //% "The count goes from 1 to 100."
        return qtTrId("number_count_out_of_range");
    case ConfigFault::rangeReversed:
        //% "The range ends below where it starts."
        return qtTrId("number_range_reversed");
    case ConfigFault::rangeTooSmall: {
        // Fewer than the count, so fewer than 100.
        const auto size = static_cast<int>(m_config.rangeSize());
        //% "The range holds only %1 number(s): draw fewer, or allow repeats."
        return qtTrId("number_range_too_small", size).arg(size);
    }
    case ConfigFault::none:
        break;
    }
    return {};
}

bool NumberEditorModel::exceedsLargestNumber(const QString &text) {
    return readDigits(text).status == DigitsReading::Status::tooLarge;
}

NumberEditorModel::FieldEdit NumberEditorModel::editField(const QString &text,
                                                          std::uint32_t number) {
    if (exceedsLargestNumber(text)) {
        return {0, text, true};
    }
    const std::uint32_t parsed = parsedNumber(text);
    if (parsed != number) {
        return {parsed, QString::number(parsed)};
    }
    return {parsed, text};
}

QString NumberEditorModel::editText(const QString &field, const QString &text) {
    const auto apply = [&](qint64 current, auto setter) {
        const FieldEdit edit = editField(text, clampedUInt32(current));
        (this->*setter)(edit.number);
        // After the setter, which takes a number as the field's whole truth and clears its mark.
        if (edit.tooLarge) {
            m_tooLarge.insert(field);
            emit changed();
        }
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
    return text;
}

void NumberEditorModel::cancel() {
    Log::info("Cancel", numberEditorModelLog);
    if (hasChanges()) {
        emit confirmationRequested();
    } else {
        emit closeRequested();
    }
}

void NumberEditorModel::discardChanges() {
    Log::info("Discard changes", numberEditorModelLog);
    emit closeRequested();
    emit discarded();
}

void NumberEditorModel::continueEditing() {
    Log::info("Continue editing", numberEditorModelLog);
}

void NumberEditorModel::save() {
    if (!canSave()) {
        return;
    }
    emit closeRequested();
    emit saved();
}
