#pragma once

#include "Zerezozu/Domain/Models/RandomNumberConfig.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>

class PresentationDelegate;

// The working copy of the number tool's range editor: the range, the count and the repeat rule
// as typed, compared with what the editor was given, with the error marks of its fields.
// Nothing invalid leaves it: canSave is false for an invalid copy. Given the sheet it is shown
// in, it refuses the sheet's interactive dismissal while the copy has changes. Main thread only.
class NumberEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Numbers for QML (doubles): every value up to 4294967295 is exact in one, and 64-bit
    // integers are a type QML's tools cannot check.
    Q_PROPERTY(double lowBound READ qmlLowBound WRITE setQmlLowBound NOTIFY changed)
    Q_PROPERTY(double highBound READ qmlHighBound WRITE setQmlHighBound NOTIFY changed)
    Q_PROPERTY(double count READ qmlCount WRITE setQmlCount NOTIFY changed)
    Q_PROPERTY(bool allowRepeat READ allowRepeat WRITE setAllowRepeat NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsRepeatRow READ showsRepeatRow NOTIFY changed)
    Q_PROPERTY(bool lowBoundInvalid READ lowBoundInvalid NOTIFY changed)
    Q_PROPERTY(bool highBoundInvalid READ highBoundInvalid NOTIFY changed)
    Q_PROPERTY(bool countInvalid READ countInvalid NOTIFY changed)
    // Why a field is marked and the copy cannot be saved: a typed number above the largest
    // one, a count outside 1…100, a reversed range, or a range with fewer numbers than a draw
    // without repeats takes. Empty while the copy can be saved.
    Q_PROPERTY(QString inputError READ inputError NOTIFY changed)
    Q_PROPERTY(PresentedScreen *presentedScreen READ presentedScreen WRITE setPresentedScreen NOTIFY
                   presentedScreenChanged)

public:
    explicit NumberEditorModel(QObject *parent = nullptr);
    ~NumberEditorModel() override;

    PresentedScreen *presentedScreen() const { return m_presentedScreen; }
    void setPresentedScreen(PresentedScreen *screen);

    // Starts over from `config`: working copy and original alike.
    Q_INVOKABLE void begin(qint64 lowBound, qint64 highBound, qint64 count, bool allowRepeat);
    void begin(const RandomNumberConfig &config);

    qint64 lowBound() const { return m_config.lowBound(); }
    qint64 highBound() const { return m_config.highBound(); }
    qint64 count() const { return m_config.count(); }
    bool allowRepeat() const { return m_config.allowRepeat(); }
    void setLowBound(qint64 value);
    void setHighBound(qint64 value);
    void setCount(qint64 value);
    void setAllowRepeat(bool allowRepeat);

    const RandomNumberConfig &config() const { return m_config; }
    bool hasChanges() const { return !(m_config == m_original); }
    bool canSave() const { return m_config.isValid() && m_tooLarge.empty(); }
    // Only for a count of 2 or more; the flag keeps its value while the row is hidden.
    bool showsRepeatRow() const { return m_config.count() >= 2; }
    // Each field is marked while its typed text is above the largest number; besides that:
    // the low bound never,
    bool lowBoundInvalid() const;
    // the high bound for a reversed range while the count is acceptable,
    bool highBoundInvalid() const;
    // the count outside 1…100, or with too few numbers in a sound range for a draw without
    // repeats.
    bool countInvalid() const;
    QString inputError() const;

    // What a numeric field holds after its text became `text`: the characters with the Unicode
    // numeric property are kept and read as an unsigned 32-bit decimal of ASCII digits; nothing
    // kept, another script's digit or a value above 4294967295 reads as 0.
    static std::uint32_t parsedNumber(const QString &text);
    Q_INVOKABLE qint64 parsedText(const QString &text) const { return parsedNumber(text); }
    // Whether the text's digits, all ASCII, make a number above 4294967295.
    static bool exceedsLargestNumber(const QString &text);
    struct FieldEdit {
        std::uint32_t number;
        // What the field then shows: the text as typed when it is above the largest number
        // (so that the person sees what they typed, marked), else the new number's decimal
        // text when the number changed, else the text as typed.
        QString text;
        bool tooLarge = false;
    };
    static FieldEdit editField(const QString &text, std::uint32_t number);

    // The editor's actions. cancel() closes at once without changes and asks for the
    // confirmation with them; discardChanges() closes and hands back none; save() closes and
    // hands back the copy, when it is valid.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void discardChanges();
    Q_INVOKABLE void continueEditing();
    Q_INVOKABLE void save();

    // For the field bound to `field` ("lowBound", "highBound", "count"): takes the typed text
    // and gives back what the field shows.
    Q_INVOKABLE QString editText(const QString &field, const QString &text);

signals:
    void changed();
    void presentedScreenChanged();
    // The sheet is to close.
    void closeRequested();
    // The unsaved-changes confirmation is to show.
    void confirmationRequested();
    // The outcome, after closeRequested(): the working copy saved, or none (discarded).
    void saved();
    void discarded();

private:
    double qmlLowBound() const { return static_cast<double>(lowBound()); }
    double qmlHighBound() const { return static_cast<double>(highBound()); }
    double qmlCount() const { return static_cast<double>(count()); }
    void setQmlLowBound(double value);
    void setQmlHighBound(double value);
    void setQmlCount(double value);

    void change(const RandomNumberConfig &config);

    RandomNumberConfig m_config;
    RandomNumberConfig m_original;
    // The fields ("lowBound", "highBound", "count") whose typed text is above the largest number.
    QSet<QString> m_tooLarge;
    QPointer<PresentedScreen> m_presentedScreen;
    std::unique_ptr<PresentationDelegate> m_dismissalVeto;
};
