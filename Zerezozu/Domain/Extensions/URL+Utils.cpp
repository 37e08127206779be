#include "Zerezozu/Domain/Extensions/URL+Utils.h"

#include <QUrlQuery>

namespace URL {

std::optional<QString> queryValue(const QUrl &url, const QString &name) {
    if (!url.isValid() || !url.hasQuery()) {
        return std::nullopt;
    }
    // Only "&" separates items and "=" names from values; "+" stays a plus sign.
    const QUrlQuery query(url);
    for (const auto &[itemName, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (itemName == name) {
            if (value.isNull()) {
                return std::nullopt;
            }
            return value;
        }
    }
    return std::nullopt;
}

} // namespace URL
