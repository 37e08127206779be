#include "Zerezozu/Interface/UI/Share/ShareSource.h"

#include "Zerezozu/Domain/Services/RawValueTable.h"

namespace {

constexpr RawValueTable<ShareSource, 4> rawValues{{{
    {ShareSource::wheel, "wheel"},
    {ShareSource::editor, "editor"},
    {ShareSource::list, "list"},
    {ShareSource::settings, "settings"},
}}};

} // namespace

QString rawValue(ShareSource source) {
    const std::string_view text = rawValues.rawValue(source);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<ShareSource> shareSourceFromRawValue(const QString &rawValue) {
    return rawValues.fromRawValue(rawValue.toStdString());
}
