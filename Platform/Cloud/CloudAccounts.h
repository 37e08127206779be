#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Platform::Cloud {

// The simulated cloud's accounts under one root folder (WHEELWISE_CLOUD):
//   <root>/account            the id of the signed-in account; absent = signed out
//   <root>/accounts/<id>/     one folder per account (mode 0700): the record database,
//                             and the account's drive
// Two installations on one root are two devices of the same account. The file is read again
// on every call, so a sign-out or a switch made by another process is seen while running.
class CloudAccounts {
public:
    static constexpr std::string_view signedInFileName = "account";
    static constexpr std::string_view accountsFolderName = "accounts";
    static constexpr std::string_view databaseFileName = "records.sqlite";

    explicit CloudAccounts(std::filesystem::path root);

    const std::filesystem::path &root() const { return m_root; }

    // An account id is one plain file-name component: letters, digits, '-', '_' and '.', not
    // starting with a dot, at most 64 characters. The id comes from a file anyone may edit, so
    // nothing else is ever joined to a path.
    static bool isValidAccountID(std::string_view id);

    // The account the file names; none when it is absent, unreadable or names no valid id.
    std::optional<std::string> signedInAccount() const;

    // On the first start (no account file and no account folder yet) makes a new local account
    // and signs it in, so that sync works out of the box; processes starting together make one.
    // Gives the signed-in account after it, with its folder made.
    std::optional<std::string> ensureLocalAccount();

    std::filesystem::path accountFolder(std::string_view id) const;
    std::filesystem::path databaseFile(std::string_view id) const;
    // Creates the account's folder, private to the user.
    std::error_code prepareAccount(std::string_view id) const;

    // Signs the account in on every device of this root (another id is a switch).
    std::error_code signIn(std::string_view id) const;
    std::error_code signOut() const;

private:
    std::filesystem::path m_root;
};

} // namespace Platform::Cloud
