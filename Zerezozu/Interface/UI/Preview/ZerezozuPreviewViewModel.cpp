#include "Zerezozu/Interface/UI/Preview/ZerezozuPreviewViewModel.h"

#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/URL+Zerezozu.h"
#include "Zerezozu/Domain/Store/Zerezozu+Load.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <exception>
#include <functional>
#include <utility>

ZerezozuPreviewViewModel::ZerezozuPreviewViewModel(QObject *parent)
    : ZerezozuPreviewViewModel(Environment{}, parent) {}

ZerezozuPreviewViewModel::ZerezozuPreviewViewModel(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment)) {}

ZerezozuPreviewViewModel::~ZerezozuPreviewViewModel() = default;

void ZerezozuPreviewViewModel::setUrl(const QUrl &url) {
    if (url == m_url) {
        return;
    }
    m_url = url;
    emit urlChanged();
}

QString ZerezozuPreviewViewModel::zerezozuName() const {
    return m_zerezozu ? QString::fromStdString(m_zerezozu->name()) : QString();
}

QVariant ZerezozuPreviewViewModel::zerezozuValue() const {
    return m_zerezozu ? QVariant::fromValue(*m_zerezozu) : QVariant();
}

void ZerezozuPreviewViewModel::setZerezozuValue(const QVariant &zerezozu) {
    if (zerezozu.metaType() == QMetaType::fromType<ZerezozuCore::Zerezozu>()) {
        setZerezozu(*static_cast<const ZerezozuCore::Zerezozu *>(zerezozu.constData()));
    }
}

void ZerezozuPreviewViewModel::setZerezozu(ZerezozuCore::Zerezozu zerezozu) {
    if (m_state == State::closed) {
        return;
    }
    m_zerezozu = std::move(zerezozu);
    m_result.reset();
    setState(State::loaded);
    emit stateChanged();
    emit surfaceChanged();
}

void ZerezozuPreviewViewModel::setZerezozuStore(ZerezozuStore *store) {
    if (store != m_zerezozuStore) {
        m_zerezozuStore = store;
        emit zerezozuStoreChanged();
    }
}

void ZerezozuPreviewViewModel::save() {
    if (!m_zerezozu || m_state != State::loaded) {
        return;
    }
    const std::string sourceID = m_zerezozu->id();
    const ZerezozuCore::Zerezozu copy = m_zerezozu->copy();
    if (ZerezozuStore *store = m_zerezozuStore.data()) {
        store->save(copy, false);
        try {
            store->dispatch(ZerezozuStoreAction::makeKeyZerezozu(copy.id()),
                            ZerezozuStoreActionSource::user);
        } catch (...) {
            // The copy is saved either way; which decision is the key one is of no consequence.
        }
    }
    //% "Saved to your decisions"
    HUD::showText(qtTrId("wheel_gallery_saved"));
    // Keep what the report needs: closing may destroy this view model.
    auto report = m_environment.saveZerezozu;
    close();
    [](std::function<QCoro::Task<void>(std::string)> saveZerezozu,
       std::string id) -> QCoro::Task<void> {
        try {
            if (saveZerezozu) {
                co_await saveZerezozu(std::move(id));
            } else {
                co_await ZerezozuService::sharedPointer()->saveZerezozu(std::move(id));
            }
        } catch (const std::exception &error) {
            Log::error("Failed to save decision", &error);
        } catch (...) {
            Log::error("Failed to save decision");
        }
    }(std::move(report), sourceID);
}

void ZerezozuPreviewViewModel::setPreferenceStore(PreferenceStore *store) {
    if (store == m_preferenceStore) {
        return;
    }
    disconnect(m_preferenceConnection);
    m_preferenceStore = store;
    if (store) {
        // The wheel follows the user's theme and palette as they change.
        m_preferenceConnection = connect(store, &PreferenceStore::preferenceChanged, this,
                                         &ZerezozuPreviewViewModel::surfaceChanged);
    }
    emit surfaceChanged();
}

ZerezozuWheelSurface ZerezozuPreviewViewModel::surface() const {
    if (!m_zerezozu) {
        return {};
    }
    const PreferenceStore *store = m_preferenceStore.data();
    return ZerezozuWheelSurface::zerezozu(*m_zerezozu, m_result,
                                          store != nullptr ? store->preference() : Preference());
}

void ZerezozuPreviewViewModel::handleResultChange(const QString &optionID) {
    m_result.reset();
    if (m_zerezozu) {
        for (const ZerezozuCore::Option &option : m_zerezozu->options()) {
            if (QString::fromStdString(option.id()) == optionID) {
                m_result = option;
                break;
            }
        }
    }
    emit surfaceChanged();
}

void ZerezozuPreviewViewModel::setState(State state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    emit stateChanged();
}

void ZerezozuPreviewViewModel::load() {
    if (m_zerezozu || m_loadRunning || m_state == State::closed) {
        return;
    }
    // Nothing to load from: the preview stays on its spinner until it is closed.
    if (!URL::isZerezozuFile(m_url) && !URL::isZerezozuLink(m_url)) {
        return;
    }
    m_loadRunning = true;
    runLoad(QPointer<ZerezozuPreviewViewModel>(this), m_url, m_environment.service);
}

QCoro::Task<void>
ZerezozuPreviewViewModel::runLoad(QPointer<ZerezozuPreviewViewModel> self, QUrl url,
                                  std::shared_ptr<ZerezozuDetailFetching> service) {
    std::optional<ZerezozuCore::Zerezozu> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await loadZerezozu(url, std::move(service));
    } catch (...) {
        failure = std::current_exception();
    }
    // The screen may have gone while the decision loaded.
    ZerezozuPreviewViewModel *const model = self.data();
    if (model == nullptr) {
        co_return;
    }
    model->m_loadRunning = false;
    if (loaded) {
        model->m_zerezozu = std::move(loaded);
        model->setState(State::loaded);
        emit model->surfaceChanged();
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        Log::error(QStringLiteral("Error loading decision: ") + url.toString(), &error);
        // Keep what the alert needs: closing may destroy this view model.
        const auto showAlert = model->m_environment.showErrorAlert;
        const std::runtime_error shown(failureMessage(error, url).toStdString());
        model->close();
        if (showAlert) {
            showAlert(shown);
        } else {
            UIHelper::showErrorAlert(shown);
        }
    } catch (...) {
        Log::error(QStringLiteral("Error loading decision: ") + url.toString());
        model->close();
    }
}

QString ZerezozuPreviewViewModel::failureMessage(const std::exception &error, const QUrl &url) {
    if (URL::isZerezozuFile(url)) {
        return UIHelper::fileErrorMessage(error, url, UIHelper::FileKind::sharedDecision);
    }
    if (const auto *const backendError = dynamic_cast<const ZerezozuError *>(&error)) {
        if (backendError->code() == ZerezozuError::ErrorCode::notFound) {
            //% "This decision does not exist, or it is no longer shared."
            return qtTrId("zerezozu_preview_not_found");
        }
        if (backendError->code() == ZerezozuError::ErrorCode::invalidURL) {
            //% "This link does not lead to a decision."
            return qtTrId("zerezozu_preview_invalid_link");
        }
    }
    return UIHelper::errorMessage(error);
}

void ZerezozuPreviewViewModel::close() {
    setState(State::closed);
    // Also when closed already: the close button ends a preview whose failed load could not.
    emit closeRequested();
}
