#pragma once

#include <QString>

// The running app's version as people read it, wherever it is shown or reported: the log's start
// banner, analytics events, the feedback mail.
namespace AppVersion {

// The marketing version and the build number, as "2.4.1 (187)".
QString text();

} // namespace AppVersion
