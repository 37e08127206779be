#pragma once

#include "Zerezozu/Interface/UI/Share/ShareItem.h"

#include <QImage>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ShareService;

// The app's share panel for a decision: the messenger channels of the region, copy link, copy
// as text and "more" (the system sheet), with the option to submit the decision to the public
// gallery. A tap closes the panel and starts one share task, which carries on without it: it
// asks the backend for a new share link where the channel needs one, sends the text or the link
// through the channel, logs analytics, and tells the item's completion how it went. Main thread.
class ShareViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The share sheet makes it.")
    Q_PROPERTY(bool submitsToWheelGallery READ submitsToWheelGallery WRITE setSubmitsToWheelGallery
                   NOTIFY submitsToWheelGalleryChanged)
    // {type, title, image} of each channel button, in the panel's order.
    Q_PROPERTY(QVariantList channels READ channels CONSTANT)
    // {type, title, image} of copy link, copy as text and more.
    Q_PROPERTY(QVariantList tools READ tools CONSTANT)

public:
    // What a share task reaches; each default is the app's own.
    struct Environment {
        // None: Shareable::createShareLink().
        std::function<QCoro::Task<QUrl>(ShareData, bool submitsToWheelGallery)> createShareLink{};
        // None: the WeChat and QQ services.
        ShareService *wechat = nullptr;
        ShareService *qq = nullptr;
    };

    explicit ShareViewModel(ShareItem item, QObject *parent = nullptr);
    ShareViewModel(ShareItem item, Environment environment, QObject *parent = nullptr);

    const ShareItem &shareItem() const { return m_item; }
    bool submitsToWheelGallery() const { return m_submitsToWheelGallery; }
    void setSubmitsToWheelGallery(bool submits);
    QVariantList channels() const;
    QVariantList tools() const;

    // Hands an item with the link to the system sheet.
    std::function<void(ShareItem)> shareWithActivity;

    // A channel or tool button: closes the panel, then shares in a task of its own.
    Q_INVOKABLE void didTap(const QString &activityType);

    // The share task of one tap, with the gallery flag as it was at the tap.
    struct Task {
        ShareItem item;
        QString activityType;
        bool submitsToWheelGallery = false;
        std::function<void(ShareItem)> shareWithActivity;
        Environment environment;
    };
    static QCoro::Task<void> perform(Task task);

    // The analytics name of a channel: "copy_link", "copy_text", "wechat", "moments", "qq",
    // "qzone", "messages", else "system".
    static QString channelName(const QString &activityType);
    // "sms:&body=", "tg://msg?text=", "whatsapp://send?text="; none for another type.
    static std::optional<QString> schemePrefix(const QString &activityType);
    // The messenger's URL for the text; ZerezozuError `invalidURL` when it forms none.
    static QUrl schemeURL(const QString &prefix, const QString &content);

    // The first text among the item's activity items (or their sources' items for the type).
    static std::optional<QString> title(const ShareItem &item, const QString &activityType);
    static std::optional<QImage> image(const ShareItem &item, const QString &activityType);
    // The first source's copy-as-text item.
    static std::optional<QString> plainText(const ShareItem &item);
    // The title for Messages, a line feed and the link; the link alone without a title.
    static QString shareText(const ShareItem &item, const QUrl &link);

signals:
    void submitsToWheelGalleryChanged();
    // The panel is to close.
    void dismissRequested();

private:
    ShareItem m_item;
    Environment m_environment;
    bool m_submitsToWheelGallery = false;
};
