#pragma once

#include <QString>
#include <optional>

namespace Platform::ShareSheet {

// The folder of the installation's temporary folder where shared files are written for the
// program that takes them: readable by the user alone (0700), made when missing. Nothing here
// removes it or its files, since the receiving program (a mail program, say) may read them long
// after the share, or after the app has quit; a file shared again under its name is replaced.
// None when it cannot be made.
std::optional<QString> privateShareFolder();

} // namespace Platform::ShareSheet
