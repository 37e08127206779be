#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorSheet.h"

#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Share/ShareSheet.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewState.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QUrl editorViewUrl(QStringLiteral(
    "qrc:/qt-project.org/imports/Zerezozu/UI/ZerezozuEditor/ZerezozuEditorView.qml"));

// Asks the sheet whether the user's swipe may close the editor.
class DismissalVeto final : public PresentationDelegate {
public:
    explicit DismissalVeto(const ZerezozuEditorSheet &sheet)
        : m_sheet(sheet) {}

    bool presentationShouldDismiss(PresentedScreen *) override {
        return m_sheet.canDismissInteractively();
    }

private:
    const ZerezozuEditorSheet &m_sheet;
};

} // namespace

ZerezozuEditorSheet::ZerezozuEditorSheet(QObject *parent)
    : QObject(parent)
    , m_dismissalVeto(std::make_unique<DismissalVeto>(*this)) {}

ZerezozuEditorSheet::~ZerezozuEditorSheet() {
    if (m_screen) {
        disconnect(m_screen, nullptr, this, nullptr);
        m_screen->setDismissalDelegate(nullptr);
    }
}

ZerezozuStore *ZerezozuEditorSheet::zerezozuStore() const {
    if (m_store) {
        return m_store;
    }
    AppContainer *container = AppContainer::shared();
    return container ? container->zerezozuStore() : nullptr;
}

void ZerezozuEditorSheet::setZerezozuStore(ZerezozuStore *store) {
    if (m_store == store) {
        return;
    }
    m_store = store;
    emit storesChanged();
}

PreferenceStore *ZerezozuEditorSheet::preferenceStore() const {
    if (m_preferenceStore) {
        return m_preferenceStore;
    }
    AppContainer *container = AppContainer::shared();
    return container ? container->preferenceStore() : nullptr;
}

void ZerezozuEditorSheet::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    m_preferenceStore = store;
    emit storesChanged();
}

PresentationHost *ZerezozuEditorSheet::host() const {
    if (m_host) {
        return m_host;
    }
    const QList<PresentationHost *> hosts = PresentationHost::hosts();
    return hosts.isEmpty() ? nullptr : hosts.constFirst();
}

void ZerezozuEditorSheet::setHost(PresentationHost *host) {
    if (m_host == host) {
        return;
    }
    m_host = host;
    emit hostChanged();
}

bool ZerezozuEditorSheet::isPresented() const {
    return m_screen != nullptr;
}

ZerezozuEditorViewModel *ZerezozuEditorSheet::viewModel() const {
    return m_viewModel;
}

ZerezozuEditorViewState *ZerezozuEditorSheet::viewState() const {
    return m_viewState;
}

PresentedScreen *ZerezozuEditorSheet::screen() const {
    return m_screen;
}

QString ZerezozuEditorSheet::editingZerezozuId() const {
    return m_viewModel ? m_viewModel->zerezozuId() : QString();
}

bool ZerezozuEditorSheet::present(const std::optional<ZerezozuCore::Zerezozu> &zerezozu) {
    if (m_screen) {
        Log::warn("An editor is presented already");
        return false;
    }
    PresentationHost *const window = host();
    ZerezozuSaving *const saving = m_saving ? m_saving : zerezozuStore();
    if (window == nullptr || saving == nullptr) {
        Log::error("No window or store to present the editor with");
        return false;
    }

    // One view model per presentation, over a private copy of the decision.
    ZerezozuEditorViewModel::Init init;
    init.decision = zerezozu;
    init.zerezozuSaving = saving;
    init.onSave = [] {};
    init.regionResolver = m_regionResolver;
    auto viewModel = std::make_unique<ZerezozuEditorViewModel>(std::move(init));
    auto viewState = std::make_unique<ZerezozuEditorViewState>();
    viewState->setViewModel(viewModel.get());
    viewState->setPreferenceStore(preferenceStore());
    viewState->setZerezozuStore(zerezozuStore());

    auto screen = std::make_unique<PresentedScreen>(
        QStringLiteral("ZerezozuEditorView"), editorViewUrl,
        QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(viewModel.get())},
                    {QStringLiteral("viewState"), QVariant::fromValue(viewState.get())},
                    {QStringLiteral("zerezozuStore"), QVariant::fromValue(zerezozuStore())}});
    PresentedScreen *const presented = screen.get();
    presented->setDismissalDelegate(m_dismissalVeto.get());
    // They live exactly as long as the screen that shows them.
    ZerezozuEditorViewModel *const model = viewModel.get();
    ZerezozuEditorViewState *const state = viewState.get();
    viewModel.release()->setParent(presented);
    viewState.release()->setParent(presented);

    connect(model, &ZerezozuEditorViewModel::saved, this, [this] { m_saved = true; });
    connect(model, &ZerezozuEditorViewModel::shareItemReady, this, [this, model] {
        if (!model->lastShareItem()) {
            return;
        }
        const EditorShareItem &item = *model->lastShareItem();
        if (m_shareHandler) {
            m_shareHandler(item);
        } else {
            if (!m_shareSheet) {
                m_shareSheet = new ShareSheet(this);
            }
            m_shareSheet->setItem(ShareItem(item.data, ShareSource::editor));
        }
        emit shareRequested(QString::fromStdString(item.data.id()));
    });
    connect(state, &ZerezozuEditorViewState::dismissRequested, presented,
            [presented] { presented->dismiss(true); });

    m_saved = false;
    if (!window->present(std::move(screen), window->presenterForNewScreen(), true)) {
        Log::error("The editor could not be presented");
        return false;
    }
    m_screen = presented;
    m_viewModel = model;
    m_viewState = state;
    connect(presented, &PresentedScreen::releasing, this, &ZerezozuEditorSheet::onScreenReleasing);
    emit presentedChanged();
    return true;
}

bool ZerezozuEditorSheet::presentEditing(const QString &zerezozuId) {
    ZerezozuStore *const store = zerezozuStore();
    if (store == nullptr) {
        return false;
    }
    const auto &decisions = store->userData().zerezozuList();
    const std::string id = zerezozuId.toStdString();
    const auto found = std::find_if(decisions.begin(), decisions.end(),
                                    [&id](const auto &zerezozu) { return zerezozu.id() == id; });
    if (found == decisions.end()) {
        Log::warn(QStringLiteral("No decision to edit with id ") + zerezozuId);
        return false;
    }
    return present(*found);
}

bool ZerezozuEditorSheet::presentNew() {
    return present(std::nullopt);
}

bool ZerezozuEditorSheet::presentJson(const QString &zerezozuJson) {
    try {
        const ZerezozuCore::JsonDecoder decoder;
        return present(decoder.decode<ZerezozuCore::Zerezozu>(zerezozuJson.toStdString()));
    } catch (const std::exception &error) {
        Log::error("The decision to edit does not read", &error);
        return false;
    }
}

void ZerezozuEditorSheet::dismiss() {
    if (m_screen) {
        m_screen->dismiss(true);
    }
}

bool ZerezozuEditorSheet::canDismissInteractively() const {
    return !m_viewState || m_viewState->canDismissInteractively();
}

void ZerezozuEditorSheet::onScreenReleasing() {
    const bool saved = m_saved;
    m_screen = nullptr;
    // They go with the screen, which owns them.
    m_viewState = nullptr;
    m_viewModel = nullptr;
    emit presentedChanged();
    emit dismissed(saved);
}
