#pragma once

#include <QString>
#include <optional>

namespace Platform::ShareSheet {

// A folder of this process's own inside the installation's temporary folder, readable by the
// user alone (0700), where shared files are written for the program that takes them. Made on
// first use, with a name nobody can guess beforehand; it stays for the life of the process, as
// the receiving program may read its files late. None when it cannot be made.
std::optional<QString> privateShareFolder();

} // namespace Platform::ShareSheet
