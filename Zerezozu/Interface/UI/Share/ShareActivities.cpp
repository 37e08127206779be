#include "Zerezozu/Interface/UI/Share/ShareActivities.h"

#include "Platform/Clipboard/Clipboard.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"

QString PlainTextActivity::activityType() const {
    return ActivityType::copyAsPlainText;
}

QString PlainTextActivity::title() const {
    //% "Copy as Text"
    return qtTrId("zerezozu_share_plaintext_activity");
}

void PlainTextActivity::prepare(const std::vector<Platform::ShareSheet::ActivityValue> &items) {
    if (!items.empty()) {
        if (const QString *text = std::get_if<QString>(&items.back())) {
            Platform::clipboard().setString(*text);
        }
    }
}

QString CopyLinkActivity::activityType() const {
    return ActivityType::copyLink;
}

QString CopyLinkActivity::title() const {
    //% "Copy Link"
    return qtTrId("zerezozu_share_link");
}

void CopyLinkActivity::prepare(const std::vector<Platform::ShareSheet::ActivityValue> &items) {
    for (const Platform::ShareSheet::ActivityValue &item : items) {
        if (const QUrl *url = std::get_if<QUrl>(&item)) {
            Platform::clipboard().setString(url->toString(QUrl::FullyEncoded));
            return;
        }
    }
}
