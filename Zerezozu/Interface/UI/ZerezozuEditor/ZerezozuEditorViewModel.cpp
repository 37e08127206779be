#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/LanguageModel/LanguageModelError.h"
#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EditorLanguageModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/OptionOperations.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/OptionWeightField.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/ZerezozuEditorOptionListModel.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/SecureRandom.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Uuid.h"

#include <QCoreApplication>
#include <algorithm>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

void logEvent(const char *name, Platform::Analytics::Parameters parameters = {}) {
    Platform::Analytics::logEvent(name, std::move(parameters));
}

Zerezozu newEmptyDecision() {
    return Zerezozu({.name = "", .options = {Option({.name = ""}), Option({.name = ""})}});
}

std::optional<bool> optionalBool(const QVariant &value) {
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toBool();
}

QVariant variant(const std::optional<bool> &value) {
    return value ? QVariant(*value) : QVariant();
}

// The option with its weight replaced; none unsets it, which the record's setter cannot.
Option withWeight(const Option &option, std::optional<float> weight) {
    return Option({.id = option.id(),
                   .name = option.name(),
                   .enabled = option.enabledAsSet(),
                   .weight = weight,
                   .color = option.color()});
}

QString trimmed(const QString &text) {
    return text.trimmed();
}

} // namespace

// ---- UI actions ----------------------------------------------------------------------------

ZerezozuEditorViewModel::UIAction
ZerezozuEditorViewModel::UIAction::focusOption(const std::string &id) {
    return {Kind::setFocusToOption, QString::fromStdString(id)};
}

ZerezozuEditorViewModel::UIAction ZerezozuEditorViewModel::UIAction::hud(QString text) {
    return {Kind::showHUD, std::move(text)};
}

ZerezozuEditorViewModel::UIAction
ZerezozuEditorViewModel::UIAction::triggerHaptic(HapticType haptic) {
    return {Kind::triggerHaptic, QString(), haptic};
}

ZerezozuEditorViewModel::UIAction ZerezozuEditorViewModel::UIAction::focusName() {
    return {Kind::setFocusToName};
}

// ---- creation ------------------------------------------------------------------------------

ZerezozuEditorViewModel::ZerezozuEditorViewModel(QObject *parent)
    : QObject(parent)
    , m_zerezozu(newEmptyDecision())
    , m_optionsModel(new ZerezozuEditorOptionListModel(this)) {}

ZerezozuEditorViewModel::ZerezozuEditorViewModel(Init init, QObject *parent)
    : QObject(parent)
    , m_zerezozu(newEmptyDecision())
    , m_zerezozuSaving(init.zerezozuSaving)
    , m_languageModel(init.languageModel)
    , m_userDefaults(std::move(init.userDefaults))
    , m_onSave(std::move(init.onSave))
    , m_regionResolver(init.regionResolver)
    , m_optionsModel(new ZerezozuEditorOptionListModel(this)) {
    start(std::move(init.decision));
}

ZerezozuEditorViewModel::~ZerezozuEditorViewModel() {
    *m_alive = false;
}

void ZerezozuEditorViewModel::componentComplete() {
    if (m_started) {
        return;
    }
    std::optional<Zerezozu> decision;
    const ZerezozuStore *store = m_store.data();
    if (!m_initialDecisionId.isEmpty() && store != nullptr) {
        const std::string id = m_initialDecisionId.toStdString();
        for (const Zerezozu &stored : store->userData().zerezozuList()) {
            if (stored.id() == id) {
                decision = stored;
                break;
            }
        }
    }
    if (!decision && !m_initialDecisionJson.isEmpty()) {
        try {
            decision =
                ZerezozuCore::JsonDecoder{}.decode<Zerezozu>(m_initialDecisionJson.toStdString());
        } catch (const std::exception &error) {
            Log::error("Failed to read the decision to edit", &error);
        }
    }
    start(std::move(decision));
}

void ZerezozuEditorViewModel::start(std::optional<Zerezozu> decision) {
    m_started = true;
    m_zerezozu = decision ? std::move(*decision) : newEmptyDecision();
    if (!m_languageModel) {
        m_languageModel = &EditorLanguageModel::shared();
    }
    if (!m_userDefaults) {
        m_userDefaults = Platform::UserDefaults::standard();
    }
    setWeightTipDismissed(m_userDefaults->boolean(weightTipDismissedKey).value_or(false));
    m_history.clear();
    snapshot();
    refreshShownOptions();
    emit zerezozuChanged();
    emit generationAvailabilityChanged();
}

// ---- state ---------------------------------------------------------------------------------

void ZerezozuEditorViewModel::setZerezozu(Zerezozu zerezozu) {
    publish(std::move(zerezozu));
}

void ZerezozuEditorViewModel::publish(Zerezozu zerezozu, bool fromWeightField) {
    // Rows whose stored weight changes by anything but their own field show the new weight.
    std::vector<std::pair<QString, QString>> resetTexts;
    if (!fromWeightField) {
        for (const Option &option : zerezozu.options()) {
            const auto before =
                std::find_if(m_zerezozu.options().begin(), m_zerezozu.options().end(),
                             [&](const Option &old) { return old.id() == option.id(); });
            if (before != m_zerezozu.options().end() &&
                OptionWeightField::textAfterWeightChange(before->weightAsSet(),
                                                         option.weightAsSet())) {
                resetTexts.emplace_back(QString::fromStdString(option.id()),
                                        OptionWeightField::textForWeight(option.weightAsSet()));
            }
        }
    }
    m_zerezozu = std::move(zerezozu);
    refreshShownOptions();
    emit zerezozuChanged();
    for (const auto &[id, text] : resetTexts) {
        emit weightTextReset(id, text);
    }
    const bool dismissable = canDismissInteractively();
    if (dismissable != m_wasDismissable) {
        m_wasDismissable = dismissable;
        emit dismissabilityChanged();
    }
}

void ZerezozuEditorViewModel::refreshShownOptions() {
    const std::vector<Option> shown = filteredOptions();
    const float total = m_zerezozu.totalWeight();
    std::vector<ZerezozuEditorOptionListModel::Row> rows;
    rows.reserve(shown.size());
    for (const Option &option : shown) {
        const auto position =
            std::find_if(m_zerezozu.options().begin(), m_zerezozu.options().end(),
                         [&](const Option &candidate) { return candidate.id() == option.id(); });
        rows.push_back({
            .option = option,
            .probability =
                OptionWeightField::probability(!option.name().empty(), option.weightAsSet(), total),
            .fromLanguageModel = optionSourceOf(option.id()) == OptionSource::ai,
            .index = int(position - m_zerezozu.options().begin()),
        });
    }
    m_optionsModel->setRows(std::move(rows));
    emit shownOptionsChanged();
}

ZerezozuEditorViewModel::OptionSource
ZerezozuEditorViewModel::optionSourceOf(const std::string &id) const {
    const auto found = m_optionSource.find(id);
    return found == m_optionSource.end() ? OptionSource::user : found->second;
}

void ZerezozuEditorViewModel::setInputType(std::optional<InputType> inputType) {
    if (m_inputType == inputType) {
        return;
    }
    m_inputType = inputType;
    emit inputTypeChanged();
    emit currentTipChanged();
}

std::optional<ZerezozuEditorViewModel::TipType> ZerezozuEditorViewModel::currentTip() const {
    if (m_inputType == InputType::optionWeight && !m_isWeightTipDismissed) {
        return TipType::weight;
    }
    return std::nullopt;
}

bool ZerezozuEditorViewModel::isSearching() const {
    return !trimmed(m_searchText).isEmpty();
}

std::vector<Option> ZerezozuEditorViewModel::filteredOptions() const {
    if (!isSearching()) {
        return m_zerezozu.options();
    }
    const std::string needle = trimmed(m_searchText).toStdString();
    std::vector<Option> matches;
    for (const Option &option : m_zerezozu.options()) {
        if (ZerezozuCore::Text::localizedStandardContains(option.name(), needle)) {
            matches.push_back(option);
        }
    }
    return matches;
}

std::optional<Option> ZerezozuEditorViewModel::firstOptionWithEmptyName() const {
    for (const Option &option : m_zerezozu.options()) {
        if (option.name().empty()) {
            return option;
        }
    }
    return std::nullopt;
}

QUrl ZerezozuEditorViewModel::makeWeightHelpUrl(const QUrl &websiteUrl) {
    if (!websiteUrl.isValid() || websiteUrl.isEmpty()) {
        return {};
    }
    QUrl url = websiteUrl;
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    url.setPath(path + QStringLiteral("/faq"));
    url.setFragment(QStringLiteral("how-to-set-weights"));
    return url.isValid() ? url : QUrl();
}

QUrl ZerezozuEditorViewModel::weightHelpUrl() const {
    const RegionResolver &resolver =
        m_regionResolver ? *m_regionResolver : RegionResolver::shared();
    const Region region = resolver.region();
    return makeWeightHelpUrl(m_userDefaults ? websiteURL(region, *m_userDefaults)
                                            : websiteURL(region));
}

bool ZerezozuEditorViewModel::hasUnsavedChanges() const {
    return !m_history.empty() && !(m_history.front() == m_zerezozu);
}

bool ZerezozuEditorViewModel::canDismissInteractively() const {
    return !hasUnsavedChanges() && !m_isSearchPresented && !isSearching();
}

// ---- the queue of UI requests --------------------------------------------------------------

void ZerezozuEditorViewModel::append(UIAction action) {
    m_pendingUIActions.push_back(std::move(action));
    emit pendingUIActionsChanged();
}

void ZerezozuEditorViewModel::clearPendingUIActions() {
    if (m_pendingUIActions.empty()) {
        return;
    }
    m_pendingUIActions.clear();
    emit pendingUIActionsChanged();
}

QVariantList ZerezozuEditorViewModel::pendingUIActionsList() const {
    QVariantList list;
    for (const UIAction &action : m_pendingUIActions) {
        QVariantMap entry;
        switch (action.kind) {
        case UIAction::Kind::setFocusToOption:
            entry[QStringLiteral("type")] = QStringLiteral("setFocusToOption");
            entry[QStringLiteral("optionId")] = action.text;
            break;
        case UIAction::Kind::showHUD:
            entry[QStringLiteral("type")] = QStringLiteral("showHUD");
            entry[QStringLiteral("text")] = action.text;
            break;
        case UIAction::Kind::triggerHaptic:
            entry[QStringLiteral("type")] = QStringLiteral("triggerHaptic");
            entry[QStringLiteral("haptic")] =
                action.haptic == HapticType::impact    ? QStringLiteral("impact")
                : action.haptic == HapticType::success ? QStringLiteral("success")
                                                       : QStringLiteral("error");
            break;
        case UIAction::Kind::setFocusToName:
            entry[QStringLiteral("type")] = QStringLiteral("setFocusToName");
            break;
        }
        list.append(entry);
    }
    return list;
}

void ZerezozuEditorViewModel::showFeedback(const Feedback &feedback) {
    append(UIAction::triggerHaptic(HapticType::error));
    if (!feedback.validation) {
        append(UIAction::hud(feedback.message));
        return;
    }
    switch (*feedback.validation) {
    case Zerezozu::ValidateType::valid:
        break;
    case Zerezozu::ValidateType::emptyName:
        //% "Please enter a question"
        append(UIAction::hud(qtTrId("zerezozu_question_required")));
        append(UIAction::focusName());
        break;
    case Zerezozu::ValidateType::notEnoughOption:
        //% "Please add at least 2 options"
        append(UIAction::hud(qtTrId("zerezozu_2options_required")));
        if (const std::optional<Option> empty = firstOptionWithEmptyName()) {
            append(UIAction::focusOption(empty->id()));
        }
        break;
    }
}

// ---- saving and snapshots ------------------------------------------------------------------

bool ZerezozuEditorViewModel::save() {
    Log::info("Save");
    logEvent("zerezozu_editor_save");
    if (!m_zerezozu.isValid()) {
        showFeedback({.validation = m_zerezozu.validateType()});
        return false;
    }
    if (std::optional<Zerezozu> normalized = m_zerezozu.normalized()) {
        // Handed over on the next turn of the main loop, as a copy taken now: later edits do
        // not change what is saved. The saver outlives the editor (the store, or a test's).
        ZerezozuSaving *saving =
            m_store ? static_cast<ZerezozuSaving *>(m_store.data()) : m_zerezozuSaving;
        if (saving) {
            QPointer<ZerezozuStore> store = m_store;
            const bool viaStore = m_store != nullptr;
            ZerezozuCore::mainScheduler().schedule(
                ZerezozuCore::Scheduler::Duration::zero(),
                [saving, store, viaStore, decision = std::move(*normalized)] {
                    if (viaStore && !store) {
                        return;
                    }
                    saving->save(decision);
                });
        } else {
            Log::warn("No store to save the decision to");
        }
    }
    if (m_onSave) {
        m_onSave();
    }
    emit saved();
    return true;
}

void ZerezozuEditorViewModel::snapshot() {
    Log::info("Snapshot");
    m_history.push_back(m_zerezozu);
    emit historyChanged();
}

void ZerezozuEditorViewModel::undo() {
    Log::info("Undo");
    if (m_history.size() < 2) {
        return;
    }
    Zerezozu previous = m_history.back();
    m_history.pop_back();
    emit historyChanged();
    publish(std::move(previous));
}

// ---- options -------------------------------------------------------------------------------

Option ZerezozuEditorViewModel::addOption() {
    Log::info("Add new option");
    logEvent("zerezozu_editor_add_option");
    Option option({.name = ""});
    Zerezozu changed = m_zerezozu;
    std::vector<Option> options = changed.options();
    options.push_back(option);
    changed.setOptions(std::move(options));
    publish(std::move(changed));
    return option;
}

void ZerezozuEditorViewModel::deleteOption(const QString &id) {
    const std::string optionId = id.toStdString();
    Log::info("Delete option: " + optionId);
    logEvent("zerezozu_editor_delete_option");
    std::vector<Option> options = m_zerezozu.options();
    std::erase_if(options, [&](const Option &option) { return option.id() == optionId; });
    if (options.size() == m_zerezozu.options().size()) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed));
}

void ZerezozuEditorViewModel::updateOption(const std::string &id, const Option &option) {
    std::vector<Option> options = m_zerezozu.options();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const Option &candidate) { return candidate.id() == id; });
    if (found == options.end()) {
        Log::error("Option not found for ID: " + id);
        return;
    }
    *found = option;
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed));
}

std::optional<Option> ZerezozuEditorViewModel::nextOption(const Option &after) {
    if (after.name().empty()) {
        return std::nullopt;
    }
    const std::vector<Option> &options = m_zerezozu.options();
    const auto found = std::find_if(options.begin(), options.end(), [&](const Option &option) {
        return option.id() == after.id();
    });
    if (found != options.end() && std::next(found) != options.end()) {
        return *std::next(found);
    }
    // The last option (or one no longer listed): a new empty row, without log or event.
    Option option({.name = ""});
    Zerezozu changed = m_zerezozu;
    std::vector<Option> appended = options;
    appended.push_back(option);
    changed.setOptions(std::move(appended));
    publish(std::move(changed));
    return option;
}

QString ZerezozuEditorViewModel::nextOptionId(const QString &id) {
    const std::string optionId = id.toStdString();
    for (const Option &option : m_zerezozu.options()) {
        if (option.id() == optionId) {
            const std::optional<Option> next = nextOption(option);
            return next ? QString::fromStdString(next->id()) : QString();
        }
    }
    return {};
}

void ZerezozuEditorViewModel::removeTrailingEmptyOptions() {
    Log::info("Remove trailing empty options");
    std::vector<Option> options = m_zerezozu.options();
    OptionOperations::removeTrailingEmpty(options);
    if (options.size() != m_zerezozu.options().size()) {
        Zerezozu changed = m_zerezozu;
        changed.setOptions(std::move(options));
        publish(std::move(changed));
    }
}

void ZerezozuEditorViewModel::importOptions(const std::vector<Option> &options) {
    std::string ids = "[";
    for (std::size_t index = 0; index < options.size(); ++index) {
        ids += (index > 0 ? ", \"" : "\"") + options[index].id() + "\"";
    }
    ids += "]";
    Log::info("Add options: " + ids);
    logEvent("zerezozu_editor_import_options", {{"count", std::int64_t(options.size())}});
    removeTrailingEmptyOptions();
    if (options.empty()) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    std::vector<Option> appended = changed.options();
    appended.insert(appended.end(), options.begin(), options.end());
    changed.setOptions(std::move(appended));
    publish(std::move(changed));
    append(UIAction::hud(Strings::zerezozuImportOptionSuccessfully(qint64(options.size()))));
}

void ZerezozuEditorViewModel::importOptionNames(const QStringList &names) {
    std::vector<Option> options;
    options.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        options.emplace_back(Option::Init{.name = name.toStdString()});
    }
    importOptions(options);
}

void ZerezozuEditorViewModel::setEmptyWeight(float value) {
    Log::info("Set empty weight: " + QString::number(double(value)));
    logEvent("zerezozu_editor_set_empty_weight");
    std::vector<Option> options = m_zerezozu.options();
    if (!OptionOperations::setEmptyWeight(options, value)) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed));
}

void ZerezozuEditorViewModel::removeDuplicatedOptions() {
    Log::info("Remove duplicated options");
    logEvent("zerezozu_editor_remove_duplicated_options");
    std::vector<Option> options = m_zerezozu.options();
    const std::size_t dropped = OptionOperations::removeDuplicates(options);
    if (dropped == 0) {
        //% "No duplicated options"
        append(UIAction::hud(qtTrId("zerezozu_option_no_duplicated")));
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed));
    append(UIAction::hud(Strings::zerezozuOptionRemovedDuplicated(qint64(dropped))));
}

void ZerezozuEditorViewModel::sortOptions() {
    Log::info("Sort options");
    logEvent("zerezozu_editor_sort_options");
    std::vector<Option> options = m_zerezozu.options();
    OptionOperations::sortByName(options);
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed));
}

void ZerezozuEditorViewModel::shuffleOptions() {
    Log::info("Shuffle options");
    logEvent("zerezozu_editor_shuffle_options");
    std::vector<Option> options = m_zerezozu.options();
    if (options.size() < 2) {
        return;
    }
    ZerezozuCore::shuffle(options);
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed));
}

std::optional<EditorShareItem> ZerezozuEditorViewModel::makeShareItem() {
    if (!save()) {
        return std::nullopt;
    }
    logEvent("zerezozu_editor_share");
    Log::info("Share decision");
    m_lastShareItem = EditorShareItem{.id = ZerezozuCore::makeUuidString(), .data = m_zerezozu};
    return m_lastShareItem;
}

bool ZerezozuEditorViewModel::share() {
    if (!makeShareItem()) {
        return false;
    }
    emit shareItemReady();
    return true;
}

// ---- row edits -----------------------------------------------------------------------------

namespace {

const Option *findOption(const Zerezozu &zerezozu, const std::string &id) {
    for (const Option &option : zerezozu.options()) {
        if (option.id() == id) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

void ZerezozuEditorViewModel::setOptionName(const QString &id, const QString &name) {
    const std::string optionId = id.toStdString();
    const Option *found = findOption(m_zerezozu, optionId);
    if (!found) {
        Log::error("Option not found for ID: " + optionId);
        return;
    }
    if (found->name() == name.toStdString()) {
        return;
    }
    Option option = *found;
    option.setName(name.toStdString());
    updateOption(optionId, option);
}

bool ZerezozuEditorViewModel::acceptsWeightKey(const QString &text, int modifiers) const {
    return OptionWeightField::acceptsTypedKey(text, Qt::KeyboardModifiers(modifiers));
}

QString ZerezozuEditorViewModel::setOptionWeightText(const QString &id, const QString &text) {
    const std::string optionId = id.toStdString();
    const Option *found = findOption(m_zerezozu, optionId);
    if (!found) {
        Log::error("Option not found for ID: " + optionId);
        return text;
    }
    const OptionWeightField::Edit edit = OptionWeightField::edit(text);
    const std::optional<float> before = found->weightAsSet();
    const Option option = withWeight(*found, edit.weight);
    std::vector<Option> options = m_zerezozu.options();
    for (Option &candidate : options) {
        if (candidate.id() == optionId) {
            candidate = option;
            break;
        }
    }
    Zerezozu changed = m_zerezozu;
    changed.setOptions(std::move(options));
    publish(std::move(changed), true);
    if (edit.correctedText) {
        return *edit.correctedText;
    }
    return OptionWeightField::textAfterWeightChange(before, edit.weight).value_or(text);
}

void ZerezozuEditorViewModel::setOptionWeight(const QString &id, const QVariant &weight) {
    const std::string optionId = id.toStdString();
    const Option *found = findOption(m_zerezozu, optionId);
    if (!found) {
        Log::error("Option not found for ID: " + optionId);
        return;
    }
    const std::optional<float> value = weight.isValid() && !weight.isNull()
                                           ? std::optional<float>(weight.toFloat())
                                           : std::nullopt;
    updateOption(optionId, withWeight(*found, value));
}

void ZerezozuEditorViewModel::setOptionColor(const QString &id, const QString &color) {
    const std::string optionId = id.toStdString();
    const Option *found = findOption(m_zerezozu, optionId);
    if (!found) {
        Log::error("Option not found for ID: " + optionId);
        return;
    }
    Option option = *found;
    option.setColor(color.toStdString());
    updateOption(optionId, option);
}

bool ZerezozuEditorViewModel::hasOption(const QString &id) const {
    return findOption(m_zerezozu, id.toStdString()) != nullptr;
}

QString ZerezozuEditorViewModel::weightTextFor(const QString &id) const {
    const Option *found = findOption(m_zerezozu, id.toStdString());
    return found ? OptionWeightField::textForWeight(found->weightAsSet()) : QString();
}

// ---- generation ----------------------------------------------------------------------------

void ZerezozuEditorViewModel::setEditorState(EditorState state) {
    if (m_editorState == state) {
        return;
    }
    m_editorState = state;
    emit editorStateChanged();
}

void ZerezozuEditorViewModel::generateZerezozu() {
    logEvent("zerezozu_editor_generate_zerezozu");
    if (m_editorState == EditorState::generating) {
        cancelGeneration();
    } else if (m_editorState == EditorState::previewGeneration) {
        rejectGeneration();
    }
    if (m_zerezozu.name().empty()) {
        logEvent("ai_generation_validation_failed");
        showFeedback({.validation = Zerezozu::ValidateType::emptyName});
        return;
    }
    Log::info("Generating decision");
    logEvent("ai_generation_started");

    // The task starts at once: the state and the haptic belong to pressing the button.
    const Platform::CancellationToken token;
    m_generationTask = token;
    const std::uint64_t number = ++m_generationNumber;
    setEditorState(EditorState::generating);
    append(UIAction::triggerHaptic(HapticType::impact));

    std::weak_ptr<bool> alive = m_alive;
    m_languageModel->generate(m_zerezozu, std::nullopt, token,
                              [this, alive, token, number](Platform::GenerationResult result) {
                                  // A cancelled or superseded generation's outcome is dropped: no
                                  // proposal, no toast, no state change. So is one that ends after
                                  // the editor closed.
                                  const std::shared_ptr<bool> living = alive.lock();
                                  if (!living || !*living || token.isCancelled() ||
                                      number != m_generationNumber) {
                                      return;
                                  }
                                  if (auto *generated = std::get_if<Zerezozu>(&result)) {
                                      onGenerationSuccess(*generated);
                                  } else {
                                      onGenerationFailure(std::get<std::exception_ptr>(result));
                                  }
                              });
}

void ZerezozuEditorViewModel::onGenerationSuccess(const Zerezozu &generated) {
    Log::info("Generated decision: " + generated.description());
    logEvent("ai_generation_success",
             {{"generated_options_count", std::int64_t(generated.options().size())}});
    snapshot();
    for (const Option &option : generated.options()) {
        m_optionSource[option.id()] = OptionSource::ai;
    }
    Zerezozu changed = m_zerezozu;
    changed.setIcon(generated.icon());
    changed.setName(generated.name());
    std::vector<Option> options = changed.validOptions();
    for (const Option &option : generated.validOptions()) {
        options.push_back(option);
    }
    changed.setOptions(std::move(options));
    publish(std::move(changed));
    m_firstGeneratedOptionID = generated.options().empty()
                                   ? std::nullopt
                                   : std::optional<std::string>(generated.options().front().id());
    emit firstGeneratedOptionIDChanged();
    setEditorState(EditorState::previewGeneration);
    append(UIAction::triggerHaptic(HapticType::success));
}

void ZerezozuEditorViewModel::onGenerationFailure(const std::exception_ptr &error) {
    logEvent("ai_generation_failed");
    showFeedback({.message = Platform::localizedDescription(error)});
    setEditorState(EditorState::normal);
}

void ZerezozuEditorViewModel::cancelGeneration() {
    Log::info("Cancel generation");
    logEvent("ai_generation_cancelled");
    setEditorState(EditorState::normal);
    if (m_generationTask) {
        m_generationTask->cancel();
        m_generationTask.reset();
    }
}

void ZerezozuEditorViewModel::acceptGeneration() {
    Log::info("Accept generation");
    logEvent("zerezozu_editor_accept_generation");
    m_optionSource.clear();
    setEditorState(EditorState::normal);
    refreshShownOptions();
}

void ZerezozuEditorViewModel::rejectGeneration() {
    Log::info("Reject generation");
    logEvent("zerezozu_editor_reject_generation");
    logEvent("ai_generation_rejected");
    m_optionSource.clear();
    undo();
    setEditorState(EditorState::normal);
    refreshShownOptions();
}

// ---- property accessors --------------------------------------------------------------------

ZerezozuStore *ZerezozuEditorViewModel::store() const {
    return m_store.data();
}

void ZerezozuEditorViewModel::setStore(ZerezozuStore *store) {
    if (m_store == store) {
        return;
    }
    m_store = store;
    emit storeChanged();
}

void ZerezozuEditorViewModel::setInitialDecisionId(const QString &id) {
    if (m_started || m_initialDecisionId == id) {
        return;
    }
    m_initialDecisionId = id;
    emit initialDecisionChanged();
}

void ZerezozuEditorViewModel::setInitialDecisionJson(const QString &json) {
    if (m_started || m_initialDecisionJson == json) {
        return;
    }
    m_initialDecisionJson = json;
    emit initialDecisionChanged();
}

QString ZerezozuEditorViewModel::zerezozuId() const {
    return QString::fromStdString(m_zerezozu.id());
}

QString ZerezozuEditorViewModel::name() const {
    return QString::fromStdString(m_zerezozu.name());
}

void ZerezozuEditorViewModel::setName(const QString &name) {
    if (name.toStdString() == m_zerezozu.name()) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setName(name.toStdString());
    publish(std::move(changed));
}

QString ZerezozuEditorViewModel::icon() const {
    return m_zerezozu.icon() ? QString::fromStdString(*m_zerezozu.icon()) : QString();
}

void ZerezozuEditorViewModel::setIcon(const QString &icon) {
    const std::optional<std::string> value =
        icon.isEmpty() ? std::nullopt : std::optional<std::string>(icon.toStdString());
    if (value == m_zerezozu.icon()) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setIcon(value);
    publish(std::move(changed));
}

QString ZerezozuEditorViewModel::displayIcon() const {
    return m_zerezozu.icon() && !m_zerezozu.icon()->empty()
               ? QString::fromStdString(*m_zerezozu.icon())
               : QString::fromUtf8(Zerezozu::defaultIcon.data(),
                                   qsizetype(Zerezozu::defaultIcon.size()));
}

QStringList ZerezozuEditorViewModel::tags() const {
    QStringList list;
    for (const std::string &tag : m_zerezozu.tags().value_or(std::vector<std::string>{})) {
        list.append(QString::fromStdString(tag));
    }
    return list;
}

void ZerezozuEditorViewModel::setTags(const QStringList &tags) {
    std::vector<std::string> ids;
    for (const QString &tag : tags) {
        ids.push_back(tag.toStdString());
    }
    // A chooser closed without a choice must not turn "no tags" into "an empty tag list".
    if (ids.empty() && (!m_zerezozu.tags() || m_zerezozu.tags()->empty())) {
        return;
    }
    if (m_zerezozu.tags() == ids) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setTags(std::move(ids));
    publish(std::move(changed));
}

QVariant ZerezozuEditorViewModel::allowRepeats() const {
    return variant(m_zerezozu.allowRepeats());
}

void ZerezozuEditorViewModel::setAllowRepeats(const QVariant &value) {
    const std::optional<bool> flag = optionalBool(value);
    if (flag == m_zerezozu.allowRepeats()) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setAllowRepeats(flag);
    publish(std::move(changed));
}

QVariant ZerezozuEditorViewModel::hideWeights() const {
    return variant(m_zerezozu.hideWeights());
}

void ZerezozuEditorViewModel::setHideWeights(const QVariant &value) {
    const std::optional<bool> flag = optionalBool(value);
    if (flag == m_zerezozu.hideWeights()) {
        return;
    }
    Zerezozu changed = m_zerezozu;
    changed.setHideWeights(flag);
    publish(std::move(changed));
}

int ZerezozuEditorViewModel::validShownCount() const {
    const std::vector<Option> shown = filteredOptions();
    return int(std::count_if(shown.begin(), shown.end(),
                             [](const Option &option) { return option.isValid(); }));
}

QString ZerezozuEditorViewModel::editorStateName() const {
    switch (m_editorState) {
    case EditorState::normal:
        return QStringLiteral("normal");
    case EditorState::generating:
        return QStringLiteral("generating");
    case EditorState::previewGeneration:
        return QStringLiteral("previewGeneration");
    }
    return QStringLiteral("normal");
}

bool ZerezozuEditorViewModel::isGenerationAvailable() const {
    return m_languageModel && m_languageModel->isAvailable();
}

QString ZerezozuEditorViewModel::firstGeneratedOptionIDText() const {
    return m_firstGeneratedOptionID ? QString::fromStdString(*m_firstGeneratedOptionID) : QString();
}

void ZerezozuEditorViewModel::setWeightTipDismissed(bool dismissed) {
    const bool changed = m_isWeightTipDismissed != dismissed;
    m_isWeightTipDismissed = dismissed;
    if (m_userDefaults) {
        m_userDefaults->set(weightTipDismissedKey, dismissed);
    }
    if (changed) {
        emit weightTipDismissedChanged();
        emit currentTipChanged();
    }
}

QString ZerezozuEditorViewModel::inputTypeName() const {
    if (!m_inputType) {
        return {};
    }
    return *m_inputType == InputType::optionName ? QStringLiteral("optionName")
                                                 : QStringLiteral("optionWeight");
}

void ZerezozuEditorViewModel::setInputTypeName(const QString &name) {
    if (name == QLatin1String("optionName")) {
        setInputType(InputType::optionName);
    } else if (name == QLatin1String("optionWeight")) {
        setInputType(InputType::optionWeight);
    } else {
        setInputType(std::nullopt);
    }
}

void ZerezozuEditorViewModel::setSearchText(const QString &text) {
    if (m_searchText == text) {
        return;
    }
    m_searchText = text;
    refreshShownOptions();
    emit searchTextChanged();
    emit dismissabilityChanged();
}

void ZerezozuEditorViewModel::setSearchPresented(bool presented) {
    if (m_isSearchPresented == presented) {
        return;
    }
    m_isSearchPresented = presented;
    emit searchPresentedChanged();
    emit dismissabilityChanged();
}

QString ZerezozuEditorViewModel::currentTipName() const {
    return currentTip() ? QStringLiteral("weight") : QString();
}
