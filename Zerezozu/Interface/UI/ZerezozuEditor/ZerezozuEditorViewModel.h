#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/LanguageModel/LanguageModel.h"
#include "Zerezozu/Domain/Store/ZerezozuSaving.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EditorShareItem.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class RegionResolver;
class ZerezozuStore;
class ZerezozuEditorOptionListModel;

// The state of one open decision editor, and every change the editor makes to the decision it
// edits. The decision is a private copy: nothing reaches the store before save() succeeds.
// One-shot requests to the screen (focus, toast, haptic) are queued in pendingUIActions, which
// the screen drains and then empties with clearPendingUIActions().
//
// Made in C++ with an Init, or in QML (`ZerezozuEditorViewModel { store: ...;
// initialDecisionId: ... }`), where the decision is taken when the object is complete: the
// stored decision of initialDecisionId, else the decision in initialDecisionJson, else a new
// empty one. Main thread.
class ZerezozuEditorViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // --- set up (QML) ---
    // Where save() sends the decision.
    Q_PROPERTY(ZerezozuStore *store READ store WRITE setStore NOTIFY storeChanged)
    // Read when the object is complete; later writes are ignored.
    Q_PROPERTY(QString initialDecisionId READ initialDecisionId WRITE setInitialDecisionId NOTIFY
                   initialDecisionChanged)
    Q_PROPERTY(QString initialDecisionJson READ initialDecisionJson WRITE setInitialDecisionJson
                   NOTIFY initialDecisionChanged)

    // --- the edited decision ---
    Q_PROPERTY(QString zerezozuId READ zerezozuId NOTIFY zerezozuChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY zerezozuChanged)
    // The decision's own icon; "" when it has none. Writing "" removes it.
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY zerezozuChanged)
    // The icon, or the default icon when there is none.
    Q_PROPERTY(QString displayIcon READ displayIcon NOTIFY zerezozuChanged)
    // Tag ids. Writing an empty list to a decision without tags leaves it without tags.
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY zerezozuChanged)
    // Own wheel settings: undefined when the global preference applies, else true or false.
    Q_PROPERTY(QVariant allowRepeats READ allowRepeats WRITE setAllowRepeats NOTIFY zerezozuChanged)
    Q_PROPERTY(QVariant hideWeights READ hideWeights WRITE setHideWeights NOTIFY zerezozuChanged)
    // The rows the options section shows: filteredOptions (every option while not searching).
    // Roles: optionId, name, weight (undefined when unset), weightText, color ("" when none),
    // enabled, isValid, probability (undefined when no share is shown), shareText, source
    // ("user" or "ai"), index (position among all options).
    Q_PROPERTY(ZerezozuEditorOptionListModel *optionsModel READ optionsModel CONSTANT)
    Q_PROPERTY(int optionCount READ optionCount NOTIFY zerezozuChanged)
    // Valid options among those shown (the options section's header count).
    Q_PROPERTY(int validShownCount READ validShownCount NOTIFY shownOptionsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY zerezozuChanged)

    // --- generation ---
    // "normal", "generating" or "previewGeneration".
    Q_PROPERTY(QString editorState READ editorStateName NOTIFY editorStateChanged)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY editorStateChanged)
    Q_PROPERTY(bool isPreviewingGeneration READ isPreviewingGeneration NOTIFY editorStateChanged)
    // Whether the generate button is offered.
    Q_PROPERTY(
        bool isGenerationAvailable READ isGenerationAvailable NOTIFY generationAvailabilityChanged)
    // The first option of the last successful generation; "" before. Changes on every success.
    Q_PROPERTY(QString firstGeneratedOptionID READ firstGeneratedOptionIDText NOTIFY
                   firstGeneratedOptionIDChanged)

    // --- screen state ---
    // The queue of one-shot requests, oldest first; each a map with "type" and its payload:
    // {type: "setFocusToOption", optionId}, {type: "showHUD", text},
    // {type: "triggerHaptic", haptic: "impact" | "success" | "error"}, {type: "setFocusToName"}.
    Q_PROPERTY(
        QVariantList pendingUIActions READ pendingUIActionsList NOTIFY pendingUIActionsChanged)
    Q_PROPERTY(bool isWeightTipDismissed READ isWeightTipDismissed WRITE setWeightTipDismissed
                   NOTIFY weightTipDismissedChanged)
    // "" (none), "optionName" or "optionWeight": the kind of field with the keyboard focus.
    Q_PROPERTY(QString inputType READ inputTypeName WRITE setInputTypeName NOTIFY inputTypeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isSearchPresented READ isSearchPresented WRITE setSearchPresented NOTIFY
                   searchPresentedChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchTextChanged)
    // "" or "weight".
    Q_PROPERTY(QString currentTip READ currentTipName NOTIFY currentTipChanged)
    // The help page on weights on the current region's website; empty when the website
    // address gives none. Worked out on every read (the region follows the signed-in account),
    // so read it when the link is needed rather than binding to it.
    Q_PROPERTY(QUrl weightHelpUrl READ weightHelpUrl)
    // The decision differs from the one opened (every field, options in order).
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY zerezozuChanged)
    // Whether a swipe may close the sheet: no unsaved changes, no search presented or typed.
    Q_PROPERTY(
        bool canDismissInteractively READ canDismissInteractively NOTIFY dismissabilityChanged)
    Q_PROPERTY(int historyCount READ historyCount NOTIFY historyChanged)

public:
    enum class EditorState { normal, generating, previewGeneration };
    Q_ENUM(EditorState)
    enum class OptionSource { user, ai };
    Q_ENUM(OptionSource)
    enum class InputType { optionName, optionWeight };
    Q_ENUM(InputType)
    enum class HapticType { impact, success, error };
    Q_ENUM(HapticType)
    enum class TipType { weight };
    Q_ENUM(TipType)

    // One request to the screen.
    struct UIAction {
        enum class Kind { setFocusToOption, showHUD, triggerHaptic, setFocusToName };
        Kind kind;
        // The option id of setFocusToOption, the text of showHUD.
        QString text{};
        // The haptic of triggerHaptic.
        HapticType haptic = HapticType::impact;

        static UIAction focusOption(const std::string &id);
        static UIAction hud(QString text);
        static UIAction triggerHaptic(HapticType haptic);
        static UIAction focusName();

        friend bool operator==(const UIAction &, const UIAction &) = default;
    };

    // What showFeedback() reports: a validation result or a message.
    struct Feedback {
        std::optional<ZerezozuCore::Zerezozu::ValidateType> validation{};
        QString message{};
    };

    // What a C++ caller gives; none of it is required. Without a language model the shared
    // manager is used (with the app's suggestion data), without defaults the standard suite.
    struct Init {
        std::optional<ZerezozuCore::Zerezozu> decision{};
        ZerezozuSaving *zerezozuSaving = nullptr;
        Platform::LanguageModel *languageModel = nullptr;
        std::optional<Platform::UserDefaults> userDefaults{};
        std::function<void()> onSave{};
        // Whose region picks the website of the weight help; none: the process's shared one.
        // Outlives the view model.
        RegionResolver *regionResolver = nullptr;
    };

    static constexpr const char *weightTipDismissedKey = "com.larkfen.zerezozu.weightTipDismissed";

    // For QML: the decision is taken in componentComplete().
    explicit ZerezozuEditorViewModel(QObject *parent = nullptr);
    explicit ZerezozuEditorViewModel(Init init, QObject *parent = nullptr);
    ~ZerezozuEditorViewModel() override;

    // ---- state (C++) ----
    const ZerezozuCore::Zerezozu &zerezozu() const { return m_zerezozu; }
    // The screen's bindings write here (name, icon, tags, own settings).
    void setZerezozu(ZerezozuCore::Zerezozu zerezozu);
    EditorState editorState() const { return m_editorState; }
    const std::optional<std::string> &firstGeneratedOptionID() const {
        return m_firstGeneratedOptionID;
    }
    const std::map<std::string, OptionSource> &optionSource() const { return m_optionSource; }
    OptionSource optionSourceOf(const std::string &id) const;
    const std::vector<UIAction> &pendingUIActions() const { return m_pendingUIActions; }
    const std::vector<ZerezozuCore::Zerezozu> &history() const { return m_history; }
    std::optional<InputType> inputType() const { return m_inputType; }
    void setInputType(std::optional<InputType> inputType);
    std::optional<TipType> currentTip() const;
    std::vector<ZerezozuCore::Option> filteredOptions() const;
    std::optional<ZerezozuCore::Option> firstOptionWithEmptyName() const;
    Platform::LanguageModel &languageModel() const { return *m_languageModel; }
    // The share item made by the last successful makeShareItem().
    const std::optional<EditorShareItem> &lastShareItem() const { return m_lastShareItem; }

    // The help page on weights under a website address: "/faq" appended, fragment
    // "how-to-set-weights"; empty for an address that gives no URL.
    static QUrl makeWeightHelpUrl(const QUrl &websiteUrl);

    // ---- operations (C++ and QML) ----
    // Validates; on success hands a normalised copy to the store, calls onSave and emits
    // saved(). Returns whether the editor may close.
    Q_INVOKABLE bool save();
    void snapshot();
    Q_INVOKABLE void undo();
    void showFeedback(const Feedback &feedback);

    // Options.
    ZerezozuCore::Option addOption();
    Q_INVOKABLE QString addOptionId() { return QString::fromStdString(addOption().id()); }
    Q_INVOKABLE void deleteOption(const QString &id);
    void updateOption(const std::string &id, const ZerezozuCore::Option &option);
    std::optional<ZerezozuCore::Option> nextOption(const ZerezozuCore::Option &after);
    // The next option to focus after the name field of `id` was submitted; "" for none.
    Q_INVOKABLE QString nextOptionId(const QString &id);
    void importOptions(const std::vector<ZerezozuCore::Option> &options);
    // One new option per name, in order (the quick editor's result).
    Q_INVOKABLE void importOptionNames(const QStringList &names);
    void removeTrailingEmptyOptions();
    Q_INVOKABLE void setEmptyWeight(float value);
    Q_INVOKABLE void removeDuplicatedOptions();
    Q_INVOKABLE void sortOptions();
    Q_INVOKABLE void shuffleOptions();
    std::optional<EditorShareItem> makeShareItem();
    // makeShareItem() for the screen: emits shareItemReady() and returns true when there is one.
    Q_INVOKABLE bool share();

    // Row edits (QML): each goes through updateOption().
    Q_INVOKABLE void setOptionName(const QString &id, const QString &name);
    // Applies the weight field's text to the option; returns the text the field shows then.
    Q_INVOKABLE QString setOptionWeightText(const QString &id, const QString &text);
    // Whether a key typing `text` with `modifiers` may go into a weight field (digits only).
    Q_INVOKABLE bool acceptsWeightKey(const QString &text, int modifiers) const;
    // Stores the weight as given (undefined or null: unset), without the field's rules.
    Q_INVOKABLE void setOptionWeight(const QString &id, const QVariant &weight);
    // Stores a picked colour ("#rrggbb"); the option normalises it.
    Q_INVOKABLE void setOptionColor(const QString &id, const QString &color);
    Q_INVOKABLE bool hasOption(const QString &id) const;
    // The field text for the option's stored weight ("" when unset or unknown).
    Q_INVOKABLE QString weightTextFor(const QString &id) const;

    // Generation.
    Q_INVOKABLE void generateZerezozu();
    Q_INVOKABLE void cancelGeneration();
    Q_INVOKABLE void acceptGeneration();
    Q_INVOKABLE void rejectGeneration();

    Q_INVOKABLE void clearPendingUIActions();

    // ---- property accessors ----
    ZerezozuStore *store() const;
    void setStore(ZerezozuStore *store);
    QString initialDecisionId() const { return m_initialDecisionId; }
    void setInitialDecisionId(const QString &id);
    QString initialDecisionJson() const { return m_initialDecisionJson; }
    void setInitialDecisionJson(const QString &json);
    QString zerezozuId() const;
    QString name() const;
    void setName(const QString &name);
    QString icon() const;
    void setIcon(const QString &icon);
    QString displayIcon() const;
    QStringList tags() const;
    void setTags(const QStringList &tags);
    QVariant allowRepeats() const;
    void setAllowRepeats(const QVariant &value);
    QVariant hideWeights() const;
    void setHideWeights(const QVariant &value);
    ZerezozuEditorOptionListModel *optionsModel() const { return m_optionsModel; }
    int optionCount() const { return int(m_zerezozu.options().size()); }
    int validShownCount() const;
    bool isEmpty() const { return m_zerezozu.isEmpty(); }
    QString editorStateName() const;
    bool isGenerating() const { return m_editorState == EditorState::generating; }
    bool isPreviewingGeneration() const { return m_editorState == EditorState::previewGeneration; }
    bool isGenerationAvailable() const;
    QString firstGeneratedOptionIDText() const;
    QVariantList pendingUIActionsList() const;
    bool isWeightTipDismissed() const { return m_isWeightTipDismissed; }
    void setWeightTipDismissed(bool dismissed);
    QString inputTypeName() const;
    void setInputTypeName(const QString &name);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool isSearchPresented() const { return m_isSearchPresented; }
    void setSearchPresented(bool presented);
    bool isSearching() const;
    QString currentTipName() const;
    QUrl weightHelpUrl() const;
    bool hasUnsavedChanges() const;
    bool canDismissInteractively() const;
    int historyCount() const { return int(m_history.size()); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storeChanged();
    void initialDecisionChanged();
    void zerezozuChanged();
    void shownOptionsChanged();
    void editorStateChanged();
    void generationAvailabilityChanged();
    void firstGeneratedOptionIDChanged();
    void pendingUIActionsChanged();
    void weightTipDismissedChanged();
    void inputTypeChanged();
    void searchTextChanged();
    void searchPresentedChanged();
    void currentTipChanged();
    void dismissabilityChanged();
    void historyChanged();
    // After a successful save().
    void saved();
    // After share() made an item (lastShareItem()).
    void shareItemReady();
    // The stored weight of an option changed by something other than its own field (filling
    // empty weights, a generation, undo): the field shows `text` now.
    void weightTextReset(const QString &optionId, const QString &text);

private:
    void start(std::optional<ZerezozuCore::Zerezozu> decision);
    void publish(ZerezozuCore::Zerezozu zerezozu, bool fromWeightField = false);
    void setEditorState(EditorState state);
    void append(UIAction action);
    void refreshShownOptions();
    void onGenerationSuccess(const ZerezozuCore::Zerezozu &generated);
    void onGenerationFailure(const std::exception_ptr &error);

    ZerezozuCore::Zerezozu m_zerezozu;
    EditorState m_editorState = EditorState::normal;
    std::optional<std::string> m_firstGeneratedOptionID;
    std::map<std::string, OptionSource> m_optionSource;
    std::vector<UIAction> m_pendingUIActions;
    bool m_isWeightTipDismissed = false;
    std::optional<InputType> m_inputType;
    QString m_searchText;
    bool m_isSearchPresented = false;
    ZerezozuSaving *m_zerezozuSaving = nullptr;
    Platform::LanguageModel *m_languageModel = nullptr;
    std::optional<Platform::UserDefaults> m_userDefaults;
    std::vector<ZerezozuCore::Zerezozu> m_history;
    // The running generation: its token, and its number, which tells a late outcome of a
    // cancelled or superseded generation apart from the current one.
    std::optional<Platform::CancellationToken> m_generationTask;
    std::uint64_t m_generationNumber = 0;
    std::function<void()> m_onSave;
    RegionResolver *m_regionResolver = nullptr;

    QPointer<ZerezozuStore> m_store;
    QString m_initialDecisionId;
    QString m_initialDecisionJson;
    bool m_started = false;
    bool m_wasDismissable = true;
    std::optional<EditorShareItem> m_lastShareItem;
    ZerezozuEditorOptionListModel *m_optionsModel = nullptr;
    // Lives as long as the view model; generations that finish after it hold only this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
