#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

class PreferenceStore;
class ZerezozuStore;
class ZerezozuEditorViewModel;

// The screen side of one open editor, beside its view model: which field has the keyboard,
// the queued one-shot requests carried out (focus, toast, haptic), delayed focus, the cancel
// and save flow with the unsaved-changes question, the fill-empty-weights alert, the commands
// that clear the focus first, and the values the screen frame shows (section header, counts,
// palette colours). The view model keeps the decision; this keeps what only the screen knows.
//
// A focused field is named by a text: "name", "optionName:<option id>",
// "optionWeight:<option id>", or "" for none. Main thread only.
class ZerezozuEditorViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZerezozuEditorViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   preferenceStoreChanged)
    Q_PROPERTY(
        QString focusedField READ focusedField WRITE setFocusedField NOTIFY focusedFieldChanged)
    Q_PROPERTY(
        bool isPresentingSaveAlert READ isPresentingSaveAlert NOTIFY isPresentingSaveAlertChanged)
    // The text of the fill-empty-weights alert's field; kept for the next time it opens.
    Q_PROPERTY(
        QString defaultWeight READ defaultWeight WRITE setDefaultWeight NOTIFY defaultWeightChanged)
    // While the bulk entry screen is shown, the sheet cannot be swiped away.
    Q_PROPERTY(bool isQuickEditorShown READ isQuickEditorShown WRITE setQuickEditorShown NOTIFY
                   dismissabilityChanged)
    Q_PROPERTY(
        bool canDismissInteractively READ canDismissInteractively NOTIFY dismissabilityChanged)
    Q_PROPERTY(QString optionsHeader READ optionsHeader NOTIFY countsChanged)
    // The bottom bar's count of valid options (systems before 26); empty without any.
    Q_PROPERTY(QString optionCountText READ optionCountText NOTIFY countsChanged)
    Q_PROPERTY(bool showsScrollToLast READ showsScrollToLast NOTIFY countsChanged)
    // The toolbar of systems 26 and later (separate bottom-bar items, the count in the header).
    Q_PROPERTY(bool usesNewToolbar READ usesNewToolbar CONSTANT)

public:
    // More shown options than this bring the scroll-to-last button.
    static constexpr int kOptionCountThreshold = 20;
    static constexpr const char *kLastRowID = "lastRowID";

    explicit ZerezozuEditorViewState(QObject *parent = nullptr);
    ~ZerezozuEditorViewState() override;

    ZerezozuEditorViewModel *viewModel() const;
    void setViewModel(ZerezozuEditorViewModel *viewModel);
    PreferenceStore *preferenceStore() const;
    void setPreferenceStore(PreferenceStore *preferenceStore);
    // The user's tags, which the tag chooser's result is checked against.
    void setZerezozuStore(ZerezozuStore *store);

    QString focusedField() const { return m_focusedField; }
    void setFocusedField(const QString &field);
    bool isPresentingSaveAlert() const { return m_isPresentingSaveAlert; }
    QString defaultWeight() const { return m_defaultWeight; }
    void setDefaultWeight(const QString &text);
    bool isQuickEditorShown() const { return m_isQuickEditorShown; }
    void setQuickEditorShown(bool shown);

    // The unsaved-changes rule of the sheet: a swipe may close it only while the decision is
    // as it was opened (`opened` none counts as unchanged), no search is presented or typed
    // and the bulk entry screen is not shown.
    static bool canDismiss(bool hasUnsavedChanges, bool isSearchPresented, bool isSearching,
                           bool isQuickEditorShown);
    bool canDismissInteractively() const;

    QString optionsHeader() const;
    QString optionCountText() const;
    bool showsScrollToLast() const;
    static bool usesNewToolbar();

    // The fill-empty-weights alert's text as a weight: a number as a whole, with a decimal
    // point and optionally an exponent; none for anything else (spaces, a comma, empty).
    static std::optional<float> parseWeight(const QString &text);

    // Focus requests of the screen: `field` 0.5 s from now; an option's field only if the
    // option still exists then.
    Q_INVOKABLE void focusAfterDelay(const QString &field);
    // Carries out the view model's queued requests in order and empties the queue.
    Q_INVOKABLE void handleUIActions();

    // Toolbar.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void discardChanges();
    Q_INVOKABLE void continueEditing();
    // Escape on the editor's form, wherever the focus is: answers the unsaved-changes question
    // with "continue editing", else ends the option search, else cancels as the toolbar does.
    Q_INVOKABLE void escape();
    Q_INVOKABLE void save();
    Q_INVOKABLE void share();
    // Options menu.
    Q_INVOKABLE void removeDuplicatedOptions();
    Q_INVOKABLE void shuffleOptions();
    Q_INVOKABLE void sortOptions();
    Q_INVOKABLE void confirmFillEmptyWeights();
    Q_INVOKABLE void cancelFillEmptyWeights();
    // Options section.
    Q_INVOKABLE void addOption();
    Q_INVOKABLE void deleteOption(const QString &optionId);
    Q_INVOKABLE void submitOptionName(const QString &optionId);
    Q_INVOKABLE void openQuickEditor();
    Q_INVOKABLE void importOptions(const QStringList &names);
    // Name section.
    Q_INVOKABLE void nameFieldAppeared();
    Q_INVOKABLE void submitName();
    Q_INVOKABLE void generate();
    // Others section.
    Q_INVOKABLE void openTags();
    Q_INVOKABLE void completeTags(const QStringList &tagIds);
    // The weight tip.
    Q_INVOKABLE void openWeightHelp();
    Q_INVOKABLE void dismissWeightTip();
    // The default colour of the option at `index` among `count`: the chosen palette's slice
    // colour.
    Q_INVOKABLE QColor themeColor(int index, int count) const;
    // What the option's colour well shows: the option's own colour when `hex` reads as one,
    // else the palette's colour for the option's slice. `row` and `count` only make QML
    // bindings follow reordering.
    Q_INVOKABLE QColor wellColor(const QString &optionId, const QString &hex, int row = 0,
                                 int count = 0) const;
    // A picked colour as the option stores it: "#" and six lower-case hex digits.
    Q_INVOKABLE QString hexString(const QColor &color) const;
    // The option's debug text for log lines; empty for an unknown id.
    QString optionDescription(const QString &optionId) const;

signals:
    void viewModelChanged();
    void preferenceStoreChanged();
    void focusedFieldChanged();
    void isPresentingSaveAlertChanged();
    void defaultWeightChanged();
    void dismissabilityChanged();
    void countsChanged();
    // Navigation of the editor's own stack.
    void quickEditorRequested();
    void tagsRequested();
    // The editor closes (save, discard, cancel without changes).
    void dismissRequested();
    // Scroll the row of the option to the centre (after a generation).
    void scrollToOptionRequested(const QString &optionId);

private:
    void setPresentingSaveAlert(bool presenting);
    void onFirstGeneratedOptionChanged();

    QPointer<ZerezozuEditorViewModel> m_viewModel;
    QPointer<PreferenceStore> m_preferenceStore;
    QPointer<ZerezozuStore> m_zerezozuStore;
    QString m_focusedField;
    bool m_isPresentingSaveAlert = false;
    QString m_defaultWeight;
    bool m_isQuickEditorShown = false;
};
