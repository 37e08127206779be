/*
 * Coordinates the sign-in providers, the backend service and the stored user. A sign-in runs from
 * the provider's login() through the backend's reply to saveUser(), and linking takes the same
 * path with a changed copy of the current user. Changes to the user in memory pass through
 * setCurrentUser(), which emits the signal behind the isSignedIn and userID properties. The
 * constructor loads the stored user, while the providers' setup waits for a separate call of
 * setup().
 */
#include "Zerezozu/Domain/Services/Login/LoginManager.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Zerezozu/Domain/Services/Login/AlipayService.h"
#include "Zerezozu/Domain/Services/Login/AppleAuthService.h"
#include "Zerezozu/Domain/Services/Login/GoogleAuthService.h"
#include "Zerezozu/Domain/Services/Login/QQService.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QPointer>
#include <fstream>
#include <iterator>
#include <system_error>

using ZerezozuCore::Json;

namespace {

std::string regionName(Region region) {
    return std::string(rawValue(region));
}

std::string typeName(AuthType type) {
    return std::string(rawValue(type));
}

// None means that the file could not be opened. An empty file gives an empty string instead, so
// loadUser() treats it as a stored user and tries to decode it.
std::optional<std::string> readFile(const std::filesystem::path &file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

} // namespace

LoginManager::LoginManager(QObject *parent)
    : LoginManager(Environment{}, parent) {}

// The header declares m_userDefaults before m_userFile, and members are initialized in that order;
// the path below reads the defaults' own path, so the two must not be swapped. With the defaults
// in "/data/app.conf" and no userFile given, the user goes to a file in "/data" named by userKey.
LoginManager::LoginManager(Environment environment, QObject *parent)
    : QObject(parent)
    , m_userDefaults(std::move(environment.userDefaults))
    , m_userFile(environment.userFile
                     ? *environment.userFile
                     : m_userDefaults.filePath().parent_path() / LoginManager::userKey)
    , m_service(std::move(environment.service))
    , m_appleAuthService(std::make_unique<AppleAuthService>())
    , m_googleAuthService(std::make_unique<GoogleAuthService>()) {
    // The first three are process-wide instances and the last two belong to this manager through
    // its unique pointers, so the raw pointers in the list stay valid for as long as the manager
    // lives.
    m_authServices = {&WechatService::shared(), &AlipayService::shared(), &QQService::shared(),
                      m_appleAuthService.get(), m_googleAuthService.get()};
    loadUser();
}

// Defined here because the header only forward-declares the Apple and Google services, and
// destroying their unique pointers needs the full types.
LoginManager::~LoginManager() = default;

QString LoginManager::userID() const {
    return m_currentUser ? QString::fromStdString(m_currentUser->id) : QString();
}

std::function<std::optional<Region>()> LoginManager::regionProvider() {
    return [guarded = QPointer<LoginManager>(this)]() -> std::optional<Region> {
        const LoginManager *manager = guarded.data();
        if (manager == nullptr || !manager->currentUser()) {
            return std::nullopt;
        }
        return manager->currentUser()->region;
    };
}

// Callers keep the returned pointer in a local across their co_await, so the service outlives the
// call it is answering.
std::shared_ptr<ZerezozuService> LoginManager::servicePointer() const {
    return m_service ? m_service : ZerezozuService::sharedPointer();
}

// Emits on each call without comparing, so storing an equal user or clearing an absent one still
// notifies the listeners.
void LoginManager::setCurrentUser(std::optional<User> user) {
    m_currentUser = std::move(user);
    emit currentUserChanged();
}

void LoginManager::moveOlderStoredUser() {
    const std::optional<Platform::DefaultsValue::Bytes> older = m_userDefaults.data(userKey);
    if (!older) {
        return;
    }
    std::error_code exists;
    // A file that already exists wins over the copy in the defaults. When the write fails, the
    // function returns before the removal, so the user stays in the defaults and the next
    // loadUser() tries again.
    if (!std::filesystem::exists(m_userFile, exists)) {
        const std::string contents(older->begin(), older->end());
        if (const std::error_code error =
                Platform::PrivateFiles::replaceAtomically(m_userFile, contents)) {
            Log::error("move_user_failed: " + error.message());
            return;
        }
    }
    // The file holds the user now (or a newer one already did): the plain copy goes.
    m_userDefaults.remove(userKey);
}

void LoginManager::loadUser() {
    // The move has to come before the read, or a user held only in the defaults would count as
    // signed out.
    moveOlderStoredUser();
    const std::optional<std::string> stored = readFile(m_userFile);
    if (!stored) {
        setCurrentUser(std::nullopt);
        return;
    }
    try {
        setCurrentUser(ZerezozuCore::JsonDecoder().decode<User>(*stored));
    } catch (const std::exception &error) {
        Log::error("decode_user_failed", &error);
        setCurrentUser(std::nullopt);
    }
}

void LoginManager::saveUser(const User &user) {
    // Encoding comes first, so a user that cannot be encoded throws before the memory or the file
    // changes.
    const std::string encoded = ZerezozuCore::JsonEncoder().encode(user);
    setCurrentUser(user);
    if (const std::error_code error =
            Platform::PrivateFiles::createFolders(m_userFile.parent_path());
        error) {
        throw std::system_error(error, "Cannot create the folder of the signed-in user");
    }
    if (const std::error_code error =
            Platform::PrivateFiles::replaceAtomically(m_userFile, encoded)) {
        throw std::system_error(error, "Cannot store the signed-in user");
    }
}

void LoginManager::setup() {
    Log::info("setup");
    for (AuthService *authService : m_authServices) {
        authService->setup();
    }
}

QCoro::Task<User> LoginManager::login(AuthType type, Region region) {
    Log::info("login: " + typeName(type) + ", " + regionName(region));
    Json authInfo = co_await authenticate(type);
    const std::shared_ptr<ZerezozuService> service = servicePointer();
    const User user = co_await service->login(type, std::move(authInfo), region);
    // Nothing is published or written before both the provider and the backend have answered, so
    // an error from either leaves the previous user in place.
    saveUser(user);
    Log::info("login_succeeded: " + user.id);
    co_return user;
}

QCoro::Task<User> LoginManager::addAuthentication(AuthType type) {
    Log::info("add_auth: " + typeName(type));
    Json authInfo = co_await authenticate(type);
    const std::shared_ptr<ZerezozuService> service = servicePointer();
    const Auth auth = co_await service->addAuthentication(type, std::move(authInfo));
    // The user is looked up after the wait because a sign-out may have happened meanwhile; then
    // there is no account to add the method to. Copying it here, not before the call, also keeps
    // changes made during the wait.
    if (!m_currentUser) {
        throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
    }
    User user = *m_currentUser;
    user.addAuth(auth);
    saveUser(user);
    co_return user;
}

QCoro::Task<void> LoginManager::deleteAuthentication(AuthType type) {
    Log::info("delete_auth: " + typeName(type));
    const std::shared_ptr<ZerezozuService> service = servicePointer();
    co_await service->deleteAuthentication(type);
    if (!m_currentUser) {
        throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
    }
    User user = *m_currentUser;
    user.removeAuth(type);
    saveUser(user);
    // Only the provider lookup is guarded. The method is already unlinked and saved by now, so a
    // type without a provider is logged and skipped, while an error from the provider's own
    // logout() still reaches the caller.
    AuthService *provider = nullptr;
    try {
        provider = &authService(type);
    } catch (const ZerezozuError &error) {
        Log::error("login_manager_delete_auth_logout_failed", &error);
    }
    if (provider != nullptr) {
        co_await provider->logout();
    }
}

QCoro::Task<void> LoginManager::clearUser() {
    setCurrentUser(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove(m_userFile, ignored);
    // Without this removal, the next loadUser() would find no file, move the older copy back into
    // one and sign the user in again.
    m_userDefaults.remove(userKey);
    // Copied: a provider's sign-out may take long, and the list is fixed anyway.
    const std::vector<AuthService *> providers = m_authServices;
    for (AuthService *provider : providers) {
        co_await provider->logout();
    }
}

QCoro::Task<void> LoginManager::logout() {
    Log::info("logout");
    const std::shared_ptr<ZerezozuService> service = servicePointer();
    co_await service->logout();
    co_await clearUser();
}

QCoro::Task<void> LoginManager::deleteAccount() {
    Log::info("delete_account");
    const std::shared_ptr<ZerezozuService> service = servicePointer();
    co_await service->deleteAccount();
    co_await clearUser();
}

QCoro::Task<Json> LoginManager::authenticate(AuthType type) {
    // The lookup runs inside the coroutine, so a type without a provider surfaces as an exception
    // where the caller awaits the task.
    AuthService &provider = authService(type);
    co_return co_await provider.login();
}

AuthService &LoginManager::authService(AuthType type) const {
    for (AuthService *provider : m_authServices) {
        if (provider->authType() == type) {
            return *provider;
        }
    }
    throw ZerezozuError(ZerezozuError::ErrorCode::clientError, "Client error");
}
