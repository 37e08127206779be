#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewState.h"

#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Platform/Analytics/Analytics.h"
#include "Platform/Haptics/HapticFeedback.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Extensions/UIColor+Utils.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "Zerezozu/Interface/UI/Tag/TagIDList.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/ZerezozuEditorOptionListModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "ZerezozuCore/Scheduler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto focusDelay = 500ms;
constexpr auto scrollDelay = 100ms;

const QString nameField = QStringLiteral("name");
const QString optionNamePrefix = QStringLiteral("optionName:");
const QString optionWeightPrefix = QStringLiteral("optionWeight:");

// The option id of an option field's name; empty for the name field and for none.
QString optionIdOf(const QString &field) {
    if (field.startsWith(optionNamePrefix)) {
        return field.mid(optionNamePrefix.size());
    }
    if (field.startsWith(optionWeightPrefix)) {
        return field.mid(optionWeightPrefix.size());
    }
    return {};
}

} // namespace

ZerezozuEditorViewState::ZerezozuEditorViewState(QObject *parent)
    : QObject(parent) {}

ZerezozuEditorViewState::~ZerezozuEditorViewState() = default;

ZerezozuEditorViewModel *ZerezozuEditorViewState::viewModel() const {
    return m_viewModel;
}

PreferenceStore *ZerezozuEditorViewState::preferenceStore() const {
    return m_preferenceStore;
}

void ZerezozuEditorViewState::setZerezozuStore(ZerezozuStore *store) {
    m_zerezozuStore = store;
}

void ZerezozuEditorViewState::setViewModel(ZerezozuEditorViewModel *viewModel) {
    if (m_viewModel == viewModel) {
        return;
    }
    if (m_viewModel) {
        disconnect(m_viewModel, nullptr, this, nullptr);
    }
    m_viewModel = viewModel;
    if (viewModel) {
        // Requests are carried out as they arrive, in the order they were queued.
        connect(viewModel, &ZerezozuEditorViewModel::pendingUIActionsChanged, this,
                &ZerezozuEditorViewState::handleUIActions);
        connect(viewModel, &ZerezozuEditorViewModel::dismissabilityChanged, this,
                &ZerezozuEditorViewState::dismissabilityChanged);
        connect(viewModel, &ZerezozuEditorViewModel::zerezozuChanged, this,
                &ZerezozuEditorViewState::countsChanged);
        connect(viewModel, &ZerezozuEditorViewModel::shownOptionsChanged, this,
                &ZerezozuEditorViewState::countsChanged);
        connect(viewModel->optionsModel(), &ZerezozuEditorOptionListModel::countChanged, this,
                &ZerezozuEditorViewState::countsChanged);
        connect(viewModel, &ZerezozuEditorViewModel::firstGeneratedOptionIDChanged, this,
                &ZerezozuEditorViewState::onFirstGeneratedOptionChanged);
    }
    emit viewModelChanged();
    emit dismissabilityChanged();
    emit countsChanged();
    handleUIActions();
}

void ZerezozuEditorViewState::setPreferenceStore(PreferenceStore *preferenceStore) {
    if (m_preferenceStore == preferenceStore) {
        return;
    }
    m_preferenceStore = preferenceStore;
    emit preferenceStoreChanged();
}

void ZerezozuEditorViewState::setFocusedField(const QString &field) {
    if (m_focusedField == field) {
        return;
    }
    m_focusedField = field;
    // The kind of field with the keyboard drives the weight tip.
    if (m_viewModel) {
        if (field.startsWith(optionNamePrefix)) {
            m_viewModel->setInputType(ZerezozuEditorViewModel::InputType::optionName);
        } else if (field.startsWith(optionWeightPrefix)) {
            m_viewModel->setInputType(ZerezozuEditorViewModel::InputType::optionWeight);
        } else {
            m_viewModel->setInputType(std::nullopt);
        }
    }
    emit focusedFieldChanged();
}

void ZerezozuEditorViewState::setDefaultWeight(const QString &text) {
    if (m_defaultWeight == text) {
        return;
    }
    m_defaultWeight = text;
    emit defaultWeightChanged();
}

void ZerezozuEditorViewState::setQuickEditorShown(bool shown) {
    if (m_isQuickEditorShown == shown) {
        return;
    }
    m_isQuickEditorShown = shown;
    emit dismissabilityChanged();
}

bool ZerezozuEditorViewState::canDismiss(bool hasUnsavedChanges, bool isSearchPresented,
                                         bool isSearching, bool isQuickEditorShown) {
    return !hasUnsavedChanges && !isSearchPresented && !isSearching && !isQuickEditorShown;
}

bool ZerezozuEditorViewState::canDismissInteractively() const {
    const ZerezozuEditorViewModel *viewModel = m_viewModel.data();
    if (viewModel == nullptr) {
        return true;
    }
    return canDismiss(viewModel->hasUnsavedChanges(), viewModel->isSearchPresented(),
                      viewModel->isSearching(), m_isQuickEditorShown);
}

QString ZerezozuEditorViewState::optionsHeader() const {
    //% "Options"
    QString header = qtTrId("zerezozu_options");
    const int valid = m_viewModel ? m_viewModel->validShownCount() : 0;
    // From 26 on the count moves from the bottom bar into the header.
    if (usesNewToolbar() && valid > 0) {
        header += QStringLiteral(" (%1)").arg(valid);
    }
    return header;
}

QString ZerezozuEditorViewState::optionCountText() const {
    if (!m_viewModel) {
        return {};
    }
    const std::size_t valid = m_viewModel->zerezozu().validOptions().size();
    if (valid == 0) {
        return {};
    }
    return Strings::zerezozuOptionCount(static_cast<qint64>(valid));
}

bool ZerezozuEditorViewState::showsScrollToLast() const {
    const ZerezozuEditorViewModel *viewModel = m_viewModel.data();
    return viewModel != nullptr && viewModel->optionsModel()->rowCount() > kOptionCountThreshold;
}

bool ZerezozuEditorViewState::usesNewToolbar() {
    return Platform::PlatformInfo::isAtLeast(26);
}

std::optional<float> ZerezozuEditorViewState::parseWeight(const QString &text) {
    const std::string bytes = text.toStdString();
    const char *begin = bytes.data();
    const char *const end = begin + bytes.size();
    // A sign in front is part of a number; from_chars reads only the minus.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && (*begin == '-' || *begin == '+')) {
            return std::nullopt;
        }
    }
    if (begin == end) {
        return std::nullopt;
    }
    float value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

void ZerezozuEditorViewState::focusAfterDelay(const QString &field) {
    ZerezozuCore::mainScheduler().schedule(focusDelay, [guarded = QPointer(this), field] {
        ZerezozuEditorViewState *self = guarded.data();
        if (self == nullptr) {
            return;
        }
        const QString optionId = optionIdOf(field);
        const ZerezozuEditorViewModel *viewModel = self->m_viewModel.data();
        if (!optionId.isEmpty() && (viewModel == nullptr || !viewModel->hasOption(optionId))) {
            return; // the option went within the delay
        }
        self->setFocusedField(field);
    });
}

void ZerezozuEditorViewState::handleUIActions() {
    ZerezozuEditorViewModel *viewModel = m_viewModel.data();
    if (viewModel == nullptr || viewModel->pendingUIActions().empty()) {
        return;
    }
    using ActionKind = ZerezozuEditorViewModel::UIAction::Kind;
    using HapticType = ZerezozuEditorViewModel::HapticType;
    // A copy: carrying out a request may queue no new one, but must not see the queue change.
    const std::vector<ZerezozuEditorViewModel::UIAction> actions = viewModel->pendingUIActions();
    for (const auto &action : actions) {
        switch (action.kind) {
        case ActionKind::setFocusToOption:
            setFocusedField(optionNamePrefix + action.text);
            break;
        case ActionKind::showHUD:
            HUD::showText(action.text);
            break;
        case ActionKind::triggerHaptic:
            // Haptic asks the user's switch itself.
            switch (action.haptic) {
            case HapticType::impact:
                Haptic::impact(Platform::Haptics::ImpactFeedbackStyle::medium);
                break;
            case HapticType::success:
                Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
                break;
            case HapticType::error:
                Haptic::notification(Platform::Haptics::NotificationFeedbackType::error);
                break;
            }
            break;
        case ActionKind::setFocusToName:
            setFocusedField(nameField);
            break;
        }
    }
    // Looked up again: carrying out the requests may have closed the editor.
    if (ZerezozuEditorViewModel *still = m_viewModel.data()) {
        still->clearPendingUIActions();
    }
}

void ZerezozuEditorViewState::cancel() {
    Platform::Analytics::logEvent("zerezozu_editor_cancelled");
    setFocusedField({});
    if (m_viewModel && m_viewModel->hasUnsavedChanges()) {
        setPresentingSaveAlert(true);
        return;
    }
    emit dismissRequested();
}

void ZerezozuEditorViewState::discardChanges() {
    Log::info("Discard changes");
    setPresentingSaveAlert(false);
    emit dismissRequested();
}

void ZerezozuEditorViewState::continueEditing() {
    Log::info("Continue editing");
    setPresentingSaveAlert(false);
}

void ZerezozuEditorViewState::escape() {
    if (m_isPresentingSaveAlert) {
        continueEditing();
    } else if (m_viewModel && m_viewModel->isSearchPresented()) {
        m_viewModel->setSearchText({});
        m_viewModel->setSearchPresented(false);
    } else {
        cancel();
    }
}

void ZerezozuEditorViewState::save() {
    setFocusedField({});
    if (m_viewModel && m_viewModel->save()) {
        emit dismissRequested();
    }
}

void ZerezozuEditorViewState::share() {
    setFocusedField({});
    if (m_viewModel) {
        m_viewModel->share();
    }
}

void ZerezozuEditorViewState::removeDuplicatedOptions() {
    setFocusedField({});
    if (m_viewModel) {
        m_viewModel->removeDuplicatedOptions();
    }
}

void ZerezozuEditorViewState::shuffleOptions() {
    setFocusedField({});
    if (m_viewModel) {
        m_viewModel->shuffleOptions();
    }
}

void ZerezozuEditorViewState::sortOptions() {
    setFocusedField({});
    if (m_viewModel) {
        m_viewModel->sortOptions();
    }
}

void ZerezozuEditorViewState::confirmFillEmptyWeights() {
    Log::info(QStringLiteral("Set empty weight: ") + m_defaultWeight);
    const std::optional<float> weight = parseWeight(m_defaultWeight);
    if (!weight) {
        return; // the text stays for another try
    }
    if (m_viewModel) {
        m_viewModel->setEmptyWeight(*weight);
    }
    setDefaultWeight({});
}

void ZerezozuEditorViewState::cancelFillEmptyWeights() {
    Log::info("Cancel set empty weight");
}

void ZerezozuEditorViewState::addOption() {
    if (!m_viewModel) {
        return;
    }
    const QString id = m_viewModel->addOptionId();
    focusAfterDelay(optionNamePrefix + id);
}

void ZerezozuEditorViewState::deleteOption(const QString &optionId) {
    Log::info(QStringLiteral("Delete option: ") + optionDescription(optionId));
    if (optionIdOf(m_focusedField) == optionId) {
        setFocusedField({});
    }
    if (m_viewModel) {
        m_viewModel->deleteOption(optionId);
    }
}

void ZerezozuEditorViewState::submitOptionName(const QString &optionId) {
    if (!m_viewModel) {
        return;
    }
    const auto &options = m_viewModel->zerezozu().options();
    const std::string id = optionId.toStdString();
    const auto submitted = std::find_if(options.begin(), options.end(),
                                        [&id](const auto &option) { return option.id() == id; });
    if (submitted == options.end()) {
        return;
    }
    const std::optional<ZerezozuCore::Option> next = m_viewModel->nextOption(*submitted);
    if (next && next->name().empty()) {
        setFocusedField(optionNamePrefix + QString::fromStdString(next->id()));
    }
}

void ZerezozuEditorViewState::openQuickEditor() {
    Platform::Analytics::logEvent("zerezozu_editor_open_quick_editor");
    emit quickEditorRequested();
}

void ZerezozuEditorViewState::importOptions(const QStringList &names) {
    if (m_viewModel) {
        m_viewModel->importOptionNames(names);
    }
}

void ZerezozuEditorViewState::nameFieldAppeared() {
    if (m_viewModel && m_viewModel->zerezozu().isEmpty()) {
        focusAfterDelay(nameField);
    }
}

void ZerezozuEditorViewState::submitName() {
    const ZerezozuEditorViewModel *viewModel = m_viewModel.data();
    if (viewModel == nullptr) {
        return;
    }
    const auto &options = viewModel->zerezozu().options();
    if (!options.empty() && options.front().name().empty()) {
        setFocusedField(optionNamePrefix + QString::fromStdString(options.front().id()));
    }
}

void ZerezozuEditorViewState::generate() {
    setFocusedField({});
    if (m_viewModel) {
        m_viewModel->generateZerezozu();
    }
}

void ZerezozuEditorViewState::openTags() {
    Platform::Analytics::logEvent("zerezozu_editor_open_tag_editor");
    emit tagsRequested();
}

void ZerezozuEditorViewState::completeTags(const QStringList &tagIds) {
    Platform::Analytics::logEvent("zerezozu_editor_update_tags",
                                  {{"tag_count", static_cast<std::int64_t>(tagIds.size())}});
    if (!m_viewModel) {
        return;
    }
    // An empty choice is stored as an empty list, never as "no tags". With the user's tags at
    // hand the list follows their order and drops tags deleted meanwhile.
    std::vector<std::string> tags;
    if (m_zerezozuStore) {
        tags = tagIDList(tagIds, m_zerezozuStore->userData());
    } else {
        for (const QString &id : tagIds) {
            if (std::find(tags.begin(), tags.end(), id.toStdString()) == tags.end()) {
                tags.push_back(id.toStdString());
            }
        }
    }
    ZerezozuCore::Zerezozu zerezozu = m_viewModel->zerezozu();
    zerezozu.setTags(std::move(tags));
    m_viewModel->setZerezozu(std::move(zerezozu));
}

void ZerezozuEditorViewState::openWeightHelp() {
    if (!m_viewModel) {
        return;
    }
    const QUrl url = m_viewModel->weightHelpUrl();
    if (url.isValid() && !url.isEmpty()) {
        UIHelper::openLink(url);
    }
}

void ZerezozuEditorViewState::dismissWeightTip() {
    if (m_viewModel) {
        m_viewModel->setWeightTipDismissed(true);
    }
}

QColor ZerezozuEditorViewState::themeColor(int index, int count) const {
    std::optional<std::string> paletteId;
    if (m_preferenceStore) {
        paletteId = m_preferenceStore->preference().wheelPaletteID();
    }
    const SpinWheel::WheelPalette palette =
        SpinWheel::WheelPalette::palette(paletteId).value_or(SpinWheel::WheelPalette::vibrant());
    return palette.colorForSlice(std::max(0, index), std::max(1, count),
                                 SpinWheel::WheelSliceState::normal);
}

QColor ZerezozuEditorViewState::wellColor(const QString &optionId, const QString &hex, int,
                                          int) const {
    if (const std::optional<QColor> own = UIColor::fromHex(hex, 1.0)) {
        return *own;
    }
    int index = 0;
    int count = 0;
    if (m_viewModel) {
        const auto &options = m_viewModel->zerezozu().options();
        const std::string id = optionId.toStdString();
        const auto found = std::find_if(options.begin(), options.end(),
                                        [&id](const auto &option) { return option.id() == id; });
        index = found == options.end() ? 0 : static_cast<int>(found - options.begin());
        count = static_cast<int>(options.size());
    }
    return themeColor(index, count);
}

QString ZerezozuEditorViewState::hexString(const QColor &color) const {
    return UIColor::hexString(color);
}

QString ZerezozuEditorViewState::optionDescription(const QString &optionId) const {
    const ZerezozuEditorViewModel *viewModel = m_viewModel.data();
    if (viewModel == nullptr) {
        return {};
    }
    const std::string id = optionId.toStdString();
    for (const auto &option : viewModel->zerezozu().options()) {
        if (option.id() == id) {
            return QString::fromStdString(option.description());
        }
    }
    return {};
}

void ZerezozuEditorViewState::setPresentingSaveAlert(bool presenting) {
    if (m_isPresentingSaveAlert == presenting) {
        return;
    }
    m_isPresentingSaveAlert = presenting;
    emit isPresentingSaveAlertChanged();
}

void ZerezozuEditorViewState::onFirstGeneratedOptionChanged() {
    const ZerezozuEditorViewModel *viewModel = m_viewModel.data();
    if (viewModel == nullptr || !viewModel->firstGeneratedOptionID()) {
        return;
    }
    const QString id = QString::fromStdString(*viewModel->firstGeneratedOptionID());
    ZerezozuCore::mainScheduler().schedule(scrollDelay, [self = QPointer(this), id] {
        if (self) {
            emit self->scrollToOptionRequested(id);
        }
    });
}
