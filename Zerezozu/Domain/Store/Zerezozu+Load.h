#pragma once

#include "Platform/Defaults/UntrustedFile.h"
#include "Zerezozu/Domain/Services/ZerezozuDetailFetching.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <cstddef>
#include <memory>

// A decision from outside the app, without storing it (Main thread):
//  - a shared decision file ("file" URL, extension "wwcs"): read and decoded as it is, with
//    its own id, rank, dates and record data; the caller decides what to keep. A file that
//    cannot be read, is not a plain file or is larger than maximumZerezozuFileSize throws a
//    std::filesystem::filesystem_error; content that does not decode, or holds more options than
//    a decision from outside may (JsonCoderSettings::outsideLimits), throws the DecodingError;
//  - a decision link: the decision of the link's id from the backend of the link's region,
//    through `service` (none: the process's backend client); the backend's ZerezozuError or
//    the transport's NetworkError passes through;
//  - anything else: ZerezozuError invalidURL, "Invalid URL".
// Nothing is logged; the caller reports the failure.
QCoro::Task<ZerezozuCore::Zerezozu>
loadZerezozu(QUrl url, std::shared_ptr<ZerezozuDetailFetching> service = nullptr);

// A shared file holds one decision; anything this large is no such file, and reading it would
// only stall the app.
inline constexpr std::size_t maximumZerezozuFileSize =
    Platform::UntrustedFile::maximumSharedDecisionSize;

// The file part of loadZerezozu, synchronous.
ZerezozuCore::Zerezozu loadZerezozuFile(const QUrl &url);
