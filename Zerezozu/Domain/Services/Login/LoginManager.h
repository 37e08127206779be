#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/Login/AuthService.h"
#include "Zerezozu/Domain/Services/User.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppleAuthService;
class GoogleAuthService;
class ZerezozuService;

// The signed-in account: signs in through a provider and the backend, keeps the User with its
// session id in memory and in one private file (mode 0600, replaced atomically) named after
// userKey, links and unlinks sign-in methods, signs out and deletes the account. A user that an
// older version kept in the standard defaults under userKey is moved to the file once and removed
// there. Nothing but these operations changes the signed-in user: no backend reply signs anybody
// out. One per process, made by the app container. Main thread.
class LoginManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentUserChanged)
    Q_PROPERTY(QString userID READ userID NOTIFY currentUserChanged)

public:
    static constexpr const char *userKey = "com.larkfen.zerezozu.storage.user";

    struct Environment {
        Platform::UserDefaults userDefaults = Platform::UserDefaults::standard();
        // None: userKey beside the defaults' file.
        std::optional<std::filesystem::path> userFile{};
        // None: the process's shared client, asked at each call.
        std::shared_ptr<ZerezozuService> service{};
    };

    explicit LoginManager(QObject *parent = nullptr);
    explicit LoginManager(Environment environment, QObject *parent = nullptr);
    ~LoginManager() override;

    const std::optional<User> &currentUser() const { return m_currentUser; }
    bool isSignedIn() const { return m_currentUser.has_value(); }
    QString userID() const;
    const std::filesystem::path &userFile() const { return m_userFile; }
    // The signed-in user's region, read anew at each call: what the region resolver asks. Holds
    // this manager weakly, so it answers none once the manager is gone, as while nobody is
    // signed in.
    std::function<std::optional<Region>()> regionProvider();

    // The providers in their fixed order: WeChat, Alipay, QQ, Apple, Google.
    const std::vector<AuthService *> &authServices() const { return m_authServices; }

    // Reads the stored user back; a stored user that does not read is logged and left in place.
    void loadUser();
    // Publishes the user, then stores it; throws when it cannot be written.
    void saveUser(const User &user);
    // Sets up each provider in turn. Never fails.
    void setup();

    // The provider's sign-in, then the backend's in `region`; the stored user stays as it was
    // on any failure.
    QCoro::Task<User> login(AuthType type, Region region);
    QCoro::Task<User> addAuthentication(AuthType type);
    QCoro::Task<void> deleteAuthentication(AuthType type);
    // At the backend (whose failure is only logged), then locally. Never throws.
    QCoro::Task<void> logout();
    // At the backend, then locally; a refusal is thrown and the user stays signed in.
    QCoro::Task<void> deleteAccount();
    // Locally: forgets the user, removes the stored one and signs every provider out.
    QCoro::Task<void> clearUser();

    QCoro::Task<ZerezozuCore::Json> authenticate(AuthType type);
    // Throws ZerezozuError "CLIENT_ERROR" for a type no provider serves.
    AuthService &authService(AuthType type) const;

signals:
    void currentUserChanged();

private:
    std::shared_ptr<ZerezozuService> servicePointer() const;
    void moveOlderStoredUser();
    void setCurrentUser(std::optional<User> user);

    Platform::UserDefaults m_userDefaults;
    std::filesystem::path m_userFile;
    std::shared_ptr<ZerezozuService> m_service;
    std::unique_ptr<AppleAuthService> m_appleAuthService;
    std::unique_ptr<GoogleAuthService> m_googleAuthService;
    std::vector<AuthService *> m_authServices;
    std::optional<User> m_currentUser;
};
