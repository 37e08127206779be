#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuQuickEditorModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Interface/Resources/Strings.h"

#include <QStringView>
#include <algorithm>
#include <stdexcept>
#include <string>

ZerezozuCore::Json
StorageCoding<std::vector<ImportDelimiter>>::encode(const std::vector<ImportDelimiter> &value,
                                                    const ZerezozuCore::JsonEncoder &encoder) {
    std::vector<std::string> names;
    names.reserve(value.size());
    for (const ImportDelimiter delimiter : value) {
        names.emplace_back(ImportDelimiters::rawValue(delimiter));
    }
    return encoder.toJson(names);
}

std::vector<ImportDelimiter>
StorageCoding<std::vector<ImportDelimiter>>::decode(const ZerezozuCore::Json &json,
                                                    const ZerezozuCore::JsonDecoder &decoder) {
    std::vector<ImportDelimiter> delimiters;
    for (const std::string &name : decoder.fromJson<std::vector<std::string>>(json)) {
        const std::optional<ImportDelimiter> delimiter = ImportDelimiters::fromRawValue(name);
        if (!delimiter) {
            throw std::invalid_argument("Cannot initialize ImportDelimiter from invalid String "
                                        "value " +
                                        name);
        }
        delimiters.push_back(*delimiter);
    }
    return delimiters;
}

ZerezozuQuickEditorModel::ZerezozuQuickEditorModel(QObject *parent)
    : ZerezozuQuickEditorModel(Platform::UserDefaults::standard(), parent) {}

ZerezozuQuickEditorModel::ZerezozuQuickEditorModel(Platform::UserDefaults userDefaults,
                                                   QObject *parent)
    : QObject(parent)
    , m_storedDelimiters(storageKey, {ImportDelimiter::newline}, std::move(userDefaults)) {}

QStringList
ZerezozuQuickEditorModel::splitComponents(const QString &text,
                                          const std::vector<ImportDelimiter> &delimiters) {
    if (delimiters.empty()) {
        return {text};
    }
    const auto separates = [&delimiters](char32_t character) {
        return std::any_of(delimiters.begin(), delimiters.end(), [character](ImportDelimiter d) {
            return ImportDelimiters::isSeparator(d, character);
        });
    };
    QStringList pieces;
    qsizetype pieceStart = 0;
    qsizetype index = 0;
    while (index < text.size()) {
        const qsizetype characterStart = index;
        char32_t character = text.at(index).unicode();
        ++index;
        if (QChar::isHighSurrogate(character) && index < text.size() &&
            text.at(index).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(characterStart), text.at(index));
            ++index;
        }
        if (separates(character)) {
            pieces.append(text.mid(pieceStart, characterStart - pieceStart));
            pieceStart = index;
        }
    }
    pieces.append(text.mid(pieceStart));
    return pieces;
}

QStringList
ZerezozuQuickEditorModel::parsedOptionNames(const QString &text,
                                            const std::vector<ImportDelimiter> &delimiters) {
    QStringList names;
    for (const QString &piece : splitComponents(text, delimiters)) {
        // QString's white space is the tab, line breaks (U+000A...U+000D, U+0085) and the
        // Unicode separators, the set the names are trimmed of.
        QString name = piece.trimmed();
        if (!name.isEmpty()) {
            names.append(std::move(name));
        }
    }
    return names;
}

void ZerezozuQuickEditorModel::setOptionString(const QString &text) {
    if (text == m_optionString) {
        return;
    }
    m_optionString = text;
    emit optionStringChanged();
    emit parsedOptionsChanged();
}

void ZerezozuQuickEditorModel::setSelection(std::vector<ImportDelimiter> delimiters) {
    if (delimiters == m_selectedDelimiters) {
        return;
    }
    m_selectedDelimiters = std::move(delimiters);
    // Every change is kept at once, so that it survives leaving the screen in any way.
    m_storedDelimiters.set(m_selectedDelimiters);
    emit selectedDelimitersChanged();
    emit parsedOptionsChanged();
}

QStringList ZerezozuQuickEditorModel::selectedDelimiterValues() const {
    QStringList values;
    for (const ImportDelimiter delimiter : m_selectedDelimiters) {
        values.append(QString::fromLatin1(ImportDelimiters::rawValue(delimiter)));
    }
    return values;
}

QString ZerezozuQuickEditorModel::selectedDelimiterNames() const {
    QStringList names;
    for (const ImportDelimiter delimiter : ImportDelimiters::allCases) {
        if (std::find(m_selectedDelimiters.begin(), m_selectedDelimiters.end(), delimiter) !=
            m_selectedDelimiters.end()) {
            names.append(ImportDelimiters::title(delimiter));
        }
    }
    //% ", "
    return names.join(qtTrId("common_item_delimiter"));
}

QString ZerezozuQuickEditorModel::placeholderText() const {
    const bool onlyLines =
        std::all_of(m_selectedDelimiters.begin(), m_selectedDelimiters.end(),
                    [](ImportDelimiter d) { return d == ImportDelimiter::newline; });
    if (onlyLines) {
        //% "One option per line"
        return qtTrId("zerezozu_import_note");
    }
    return Strings::zerezozuEditorImportPlaceholder(selectedDelimiterNames().toLower());
}

int ZerezozuQuickEditorModel::parsedOptionCount() const {
    return static_cast<int>(parsedOptionNames(m_optionString, m_selectedDelimiters).size());
}

QString ZerezozuQuickEditorModel::parsedOptionCountText() const {
    return Strings::zerezozuOptionCount(parsedOptionCount());
}

QVariantList ZerezozuQuickEditorModel::delimiterRows() const {
    QVariantList rows;
    for (const ImportDelimiter delimiter : ImportDelimiters::allCases) {
        const bool selected = std::find(m_selectedDelimiters.begin(), m_selectedDelimiters.end(),
                                        delimiter) != m_selectedDelimiters.end();
        rows.append(QVariantMap{
            {QStringLiteral("value"), QString::fromLatin1(ImportDelimiters::rawValue(delimiter))},
            {QStringLiteral("title"), ImportDelimiters::title(delimiter)},
            {QStringLiteral("selected"), selected},
        });
    }
    return rows;
}

void ZerezozuQuickEditorModel::appear() {
    // Read back as it was stored; not written again.
    std::vector<ImportDelimiter> stored = m_storedDelimiters.get();
    if (stored != m_selectedDelimiters) {
        m_selectedDelimiters = std::move(stored);
        emit selectedDelimitersChanged();
        emit parsedOptionsChanged();
    }
    Platform::Analytics::logEvent("quick_editor_open");
}

void ZerezozuQuickEditorModel::toggle(const QString &value) {
    const std::optional<ImportDelimiter> delimiter =
        ImportDelimiters::fromRawValue(value.toStdString());
    if (!delimiter) {
        return;
    }
    std::vector<ImportDelimiter> selection = m_selectedDelimiters;
    const std::string raw(ImportDelimiters::rawValue(*delimiter));
    if (std::find(selection.begin(), selection.end(), *delimiter) == selection.end()) {
        selection.push_back(*delimiter);
        setSelection(std::move(selection));
        Platform::Analytics::logEvent("quick_editor_delimiter_add", {{"delimiter", raw}});
        return;
    }
    // The last chosen delimiter stays: a text must split somehow.
    if (selection.size() < 2) {
        return;
    }
    std::erase(selection, *delimiter);
    setSelection(std::move(selection));
    Platform::Analytics::logEvent("quick_editor_delimiter_remove", {{"delimiter", raw}});
}

void ZerezozuQuickEditorModel::saveOptions() {
    const QStringList names = parsedOptionNames(m_optionString, m_selectedDelimiters);
    Platform::Analytics::logEvent(
        "quick_editor_save",
        {{"option_count", static_cast<std::int64_t>(names.size())},
         {"delimiter_count", static_cast<std::int64_t>(m_selectedDelimiters.size())},
         {"delimiters", selectedDelimiterValues().join(QLatin1Char(',')).toStdString()}});
    emit saved(names);
}
