#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace URL {

// The percent-decoded value of the first query item named exactly `name` (case-sensitive).
// None when the URL is not valid, has no query, has no such item, or the item has no value
// ("a" in "?a&b=1"); an item written "a=" has the empty value.
std::optional<QString> queryValue(const QUrl &url, const QString &name);

} // namespace URL
