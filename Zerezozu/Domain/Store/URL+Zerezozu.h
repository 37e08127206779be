#pragma once

#include "Zerezozu/Domain/Models/Region.h"

#include <QUrl>
#include <string>

// How an opened URL is told to be a decision: a shared decision file, or a link to a decision
// shared through the backend.
namespace URL {

// A "file" URL whose path extension is exactly "wwcs" (the upper-case extension is another).
bool isZerezozuFile(const QUrl &url);

// A "wheelwise", "http" or "https" URL with a host, one of whose path components, anywhere
// in the path, is exactly "decisions".
bool isZerezozuLink(const QUrl &url);

// The backend id of a decision link: its last path component; empty when nothing follows
// "decisions".
std::string zerezozuID(const QUrl &url);

// The backend a link names: cn for a host ending in ".cn", else cn when its first "region"
// query item is exactly "cn", else global.
Region zerezozuRegion(const QUrl &url);

} // namespace URL
