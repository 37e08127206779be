#include "Zerezozu/Interface/UI/Settings/BackupDetailViewModel.h"

#include "Zerezozu/Domain/Store/ImportAction.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Utilities/Background.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QLocale>
#include <QScopeGuard>
#include <QThreadPool>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::string_view backupDetailViewModelLog = "BackupDetailView";

} // namespace

BackupDetailViewModel::BackupDetailViewModel(QObject *parent)
    : QObject(parent)
    , showErrorAlert(
          [](const std::exception &error) { UIHelper::showErrorAlert(error, QString()); })
    , m_shareSheet(new ShareSheet(this)) {}

void BackupDetailViewModel::setUrl(const QUrl &url) {
    if (m_url == url) {
        return;
    }
    m_url = url;
    m_loadStarted = false;
    m_backupItem.reset();
    m_userData.reset();
    m_failed = false;
    m_errorText.clear();
    emit urlChanged();
    emit stateChanged();
}

BackupDetailViewModel::State BackupDetailViewModel::state() const {
    if (m_failed) {
        return State::Failed;
    }
    if (!m_backupItem) {
        return State::Loading;
    }
    return m_userData ? State::Ready : State::FileRead;
}

QString BackupDetailViewModel::fileName() const {
    return m_backupItem ? QString::fromStdString(m_backupItem->fileName) : QString();
}

QString BackupDetailViewModel::createdAtText() const {
    if (!m_backupItem) {
        return {};
    }
    return UIHelper::dateTimeText(m_backupItem->createdAt);
}

QString BackupDetailViewModel::byteCountText(std::int64_t bytes) {
    if (bytes <= 0) {
        //% "Zero kB"
        return qtTrId("backup_file_size_zero");
    }
    if (bytes == 1) {
        //% "1 byte"
        return qtTrId("backup_file_size_one_byte");
    }
    if (bytes < 1000) {
        //% "%1 bytes"
        return qtTrId("backup_file_size_bytes").arg(QLocale().toString(qlonglong(bytes)));
    }
    // Decimal units as a file manager counts them, each with the precision it needs: whole
    // kilobytes, megabytes to a tenth, larger units to a hundredth.
    static constexpr std::array<const char *, 6> units{"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    const auto digits = [](std::size_t index) { return index == 0 ? 0 : index == 1 ? 1 : 2; };
    const auto rounded = [&digits](double number, std::size_t index) {
        const double scale = std::pow(10.0, digits(index));
        return std::round(number * scale) / scale;
    };
    while (unit + 1 < units.size() && rounded(value, unit) >= 1000) {
        value /= 1000;
        ++unit;
    }
    // The shortest digits that give the rounded value back: "1 MB", not "1.0 MB".
    const QString number =
        QLocale().toString(rounded(value, unit), 'f', QLocale::FloatingPointShortest);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString BackupDetailViewModel::fileSizeText() const {
    return m_backupItem ? byteCountText(m_backupItem->fileSize) : QString();
}

QString BackupDetailViewModel::wheelCountText() const {
    return QString::number(m_userData ? m_userData->zerezozuList().size() : 0);
}

QString BackupDetailViewModel::tagCountText() const {
    return QString::number(m_userData ? m_userData->tags().size() : 0);
}

void BackupDetailViewModel::load() {
    if (m_loadStarted || m_url.isEmpty()) {
        return;
    }
    m_loadStarted = true;
    loadBackup(m_url);
}

void BackupDetailViewModel::fail(const std::exception &error) {
    m_backupItem.reset();
    m_userData.reset();
    m_failed = true;
    m_errorText = UIHelper::fileErrorMessage(error, m_url, UIHelper::FileKind::backup);
    emit stateChanged();
}

QCoro::Task<void> BackupDetailViewModel::loadBackup(QUrl url) {
    const QPointer<BackupDetailViewModel> self = this;
    const std::filesystem::path path = url.toLocalFile().toStdString();
    try {
        m_backupItem = BackupManager::BackupItem::fromURL(path);
    } catch (const std::exception &error) {
        fail(error);
        co_return;
    }
    emit stateChanged();
    try {
        auto work = [path] {
            return std::make_shared<const ZerezozuCore::UserData>(
                ZerezozuDocumentContent::readArchive(path).takeUserData());
        };
        std::shared_ptr<const ZerezozuCore::UserData> userData =
            co_await runInBackground(std::move(work));
        if (!self || m_url != url) {
            co_return;
        }
        m_userData = std::move(userData);
        emit stateChanged();
    } catch (const std::exception &error) {
        if (self && m_url == url) {
            fail(error);
        }
    }
}

void BackupDetailViewModel::setRestoreQuestionShown(bool shown) {
    if (m_restoreQuestionShown == shown) {
        return;
    }
    m_restoreQuestionShown = shown;
    emit restoreQuestionShownChanged();
}

void BackupDetailViewModel::shareBackup() {
    if (!canShare()) {
        return;
    }
    m_shareSheet->setItem(ShareItem(m_url, ShareSource::settings));
}

void BackupDetailViewModel::bindRestore(AsyncActionController *controller) {
    if (!controller) {
        return;
    }
    const QPointer<BackupDetailViewModel> self = this;
    controller->setAction([self]() -> QCoro::Task<void> {
        if (self) {
            co_await self->restoreBackup();
        }
    });
}

QCoro::Task<void> BackupDetailViewModel::restoreBackup() {
    if (!m_backupItem || !m_backupManager) {
        co_return;
    }
    const QPointer<BackupDetailViewModel> self = this;
    HUD::showLoading();
    // The loading indicators (the HUD and the button's spinner) would sit over the question
    // about clashing decisions: they step aside while the question shows and come back for
    // the merge.
    QMetaObject::Connection prompt;
    if (m_store) {
        prompt = connect(m_store.data(), &ZerezozuStore::importActionPromptShownChanged, this,
                         [this](bool shown) {
                             setRestoreQuestionShown(shown);
                             shown ? HUD::hideLoading() : HUD::showLoading();
                         });
    }
    const auto disconnectPrompt = qScopeGuard([prompt, self] {
        QObject::disconnect(prompt);
        if (self) {
            self->setRestoreQuestionShown(false);
        }
    });
    try {
        // What the screen read is what is restored: the archive is not read again. Before the
        // read has finished, the restore reads it itself.
        co_await m_backupManager->restore(*m_backupItem, m_store.data(), m_userData);
        HUD::hideLoading();
        if (self) {
            // The screen closes: what it read is freed on the pool, not on the main thread.
            QThreadPool::globalInstance()->start(
                [read = std::exchange(self->m_userData, {})]() mutable { read.reset(); });
            emit self->closeRequested();
        }
    } catch (const ImportError &) {
        HUD::hideLoading();
    } catch (const std::exception &error) {
        HUD::hideLoading();
        Log::error("Failed to import user data", &error, backupDetailViewModelLog);
        if (self && self->showErrorAlert) {
            self->showErrorAlert(error);
        }
    }
}
