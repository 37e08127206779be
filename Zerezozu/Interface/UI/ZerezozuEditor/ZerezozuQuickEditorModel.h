#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ImportDelimiter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The chosen delimiters are stored as the JSON array of their names, in the order the user
// chose them; a name that names no delimiter makes the whole array unreadable.
template<>
struct StorageCoding<std::vector<ImportDelimiter>> {
    static ZerezozuCore::Json encode(const std::vector<ImportDelimiter> &value,
                                     const ZerezozuCore::JsonEncoder &encoder);
    static std::vector<ImportDelimiter> decode(const ZerezozuCore::Json &json,
                                               const ZerezozuCore::JsonDecoder &decoder);
};

// The state of the bulk entry of options: the typed text, the chosen delimiters (remembered
// across visits and launches) and what the text splits into. The screen binds to it and hands
// the parsed names to the editor when the user confirms.
class ZerezozuQuickEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QString optionString READ optionString WRITE setOptionString NOTIFY optionStringChanged)
    // Names of the chosen delimiters, in the order they were chosen.
    Q_PROPERTY(QStringList selectedDelimiters READ selectedDelimiterValues NOTIFY
                   selectedDelimitersChanged)
    Q_PROPERTY(
        QString selectedDelimiterNames READ selectedDelimiterNames NOTIFY selectedDelimitersChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY selectedDelimitersChanged)
    Q_PROPERTY(int parsedOptionCount READ parsedOptionCount NOTIFY parsedOptionsChanged)
    // "3 options": the count as the navigation subtitle shows it.
    Q_PROPERTY(QString parsedOptionCountText READ parsedOptionCountText NOTIFY parsedOptionsChanged)
    // One entry per delimiter in picker order: {"value", "title", "selected"}.
    Q_PROPERTY(QVariantList delimiterRows READ delimiterRows NOTIFY selectedDelimitersChanged)

public:
    static constexpr const char *storageKey = "com.larkfen.zerezozu.editor.delimiters";

    explicit ZerezozuQuickEditorModel(QObject *parent = nullptr);
    ZerezozuQuickEditorModel(Platform::UserDefaults userDefaults, QObject *parent = nullptr);

    // The pieces of `text` cut at every separator of the chosen delimiters, in order, empty
    // pieces included; the whole text as one piece when no delimiter is chosen.
    static QStringList splitComponents(const QString &text,
                                       const std::vector<ImportDelimiter> &delimiters);
    // The option names in `text`: the pieces trimmed of white space and line breaks at both
    // ends, empty ones dropped. Repeated names all stay.
    static QStringList parsedOptionNames(const QString &text,
                                         const std::vector<ImportDelimiter> &delimiters);

    QString optionString() const { return m_optionString; }
    void setOptionString(const QString &text);

    const std::vector<ImportDelimiter> &selection() const { return m_selectedDelimiters; }
    void setSelection(std::vector<ImportDelimiter> delimiters);
    QStringList selectedDelimiterValues() const;
    QString selectedDelimiterNames() const;
    QString placeholderText() const;
    int parsedOptionCount() const;
    QString parsedOptionCountText() const;
    QVariantList delimiterRows() const;

    // The screen came into view: the stored choice comes back.
    Q_INVOKABLE void appear();
    // The picker's row for `value` was tapped: chooses it, or drops it unless it is the last.
    Q_INVOKABLE void toggle(const QString &value);
    // The confirm button: reports the parsed names through saved() (possibly none).
    Q_INVOKABLE void saveOptions();

signals:
    void optionStringChanged();
    void selectedDelimitersChanged();
    void parsedOptionsChanged();
    void saved(const QStringList &names);

private:
    Storage<std::vector<ImportDelimiter>> m_storedDelimiters;
    QString m_optionString;
    std::vector<ImportDelimiter> m_selectedDelimiters{ImportDelimiter::newline};
};
