#pragma once

#include <QString>

namespace Platform::ShareSheet {

// The longest stem safeFileName() gives, in UTF-8 bytes: with an extension it stays well below
// the 255 bytes a file name may have.
inline constexpr int maximumFileNameStemBytes = 120;

// `name` as one plain file name, `extension` (without its dot) appended: no "/" or "\" (each
// becomes "-"), no control or invisible format characters, no leading dots or surrounding
// blanks, cut at a whole character to maximumFileNameStemBytes; `fallback` when nothing of the
// name is left.
QString safeFileName(const QString &name, const QString &extension,
                     const QString &fallback = QStringLiteral("Untitled"));

// Whether `name` is one plain file name: not empty, not "." or "..", no "/" and no NUL.
bool isPlainFileName(const QString &name);

} // namespace Platform::ShareSheet
