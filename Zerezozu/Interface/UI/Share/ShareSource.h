#pragma once

#include <QString>
#include <optional>

// Where a share started; the raw values are what analytics records.
enum class ShareSource { wheel, editor, list, settings };

QString rawValue(ShareSource source);
// The source of an exact raw value; none for any other text.
std::optional<ShareSource> shareSourceFromRawValue(const QString &rawValue);
