#include "Platform/Cloud/CloudAccounts.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "ZerezozuCore/Uuid.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace Platform::Cloud {

namespace fs = std::filesystem;

CloudAccounts::CloudAccounts(fs::path root)
    : m_root(std::move(root)) {}

bool CloudAccounts::isValidAccountID(std::string_view id) {
    if (id.empty() || id.size() > 64 || id.front() == '.') {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

std::optional<std::string> CloudAccounts::signedInAccount() const {
    std::ifstream file(m_root / std::string(signedInFileName));
    if (!file) {
        return std::nullopt;
    }
    std::string id;
    std::getline(file, id, '\n');
    while (!id.empty() && (id.back() == '\r' || id.back() == ' ')) {
        id.pop_back();
    }
    if (!isValidAccountID(id)) {
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> CloudAccounts::ensureLocalAccount() {
    std::error_code error;
    const fs::path signedInFile = m_root / std::string(signedInFileName);
    const fs::path accounts = m_root / std::string(accountsFolderName);
    const bool hasAccounts = fs::exists(accounts, error) && !fs::is_empty(accounts, error);
    if (!fs::exists(signedInFile, error) && !hasAccounts && !PrivateFiles::createFolders(m_root)) {
        std::string id = "local-" + ZerezozuCore::makeUuidString();
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Claimed before its folder is made, so that another process starting at the same
        // moment finds this account signed in (its own claim fails) rather than an account
        // folder without a signed-in account, which would read as signed out.
        PrivateFiles::createAtomically(signedInFile, id + "\n");
    }
    std::optional<std::string> id = signedInAccount();
    if (id && prepareAccount(*id)) {
        return std::nullopt;
    }
    return id;
}

fs::path CloudAccounts::accountFolder(std::string_view id) const {
    return m_root / std::string(accountsFolderName) / std::string(id);
}

fs::path CloudAccounts::databaseFile(std::string_view id) const {
    return accountFolder(id) / std::string(databaseFileName);
}

std::error_code CloudAccounts::prepareAccount(std::string_view id) const {
    if (!isValidAccountID(id)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (const std::error_code error = PrivateFiles::createFolders(m_root)) {
        return error;
    }
    return PrivateFiles::createFolders(accountFolder(id));
}

std::error_code CloudAccounts::signIn(std::string_view id) const {
    if (const std::error_code error = prepareAccount(id)) {
        return error;
    }
    return PrivateFiles::replaceAtomically(m_root / std::string(signedInFileName),
                                           std::string(id) + "\n");
}

std::error_code CloudAccounts::signOut() const {
    std::error_code error;
    fs::remove(m_root / std::string(signedInFileName), error);
    return error;
}

} // namespace Platform::Cloud
