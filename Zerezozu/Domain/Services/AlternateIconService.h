#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string>
#include <vector>

// The app's alternate icons on this desktop. The app declares its icons by name, each with its
// artwork; setting one shows it at once as the icon of the app's windows and writes a per-user
// override of the app's desktop entry ($XDG_DATA_HOME/applications) whose Icon is that artwork,
// so launchers and docks show it too. Main thread.
class AlternateIconService {
public:
    // The icon cannot be changed: a name the app does not declare, or a file that could not be
    // written.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One declared icon: none is the primary icon.
    struct DeclaredIcon {
        std::optional<std::string> name;
        QString artwork; // a resource path
    };

    struct Environment {
        // Where the per-user desktop entry and icon go; empty: $XDG_DATA_HOME (else
        // ~/.local/share).
        std::filesystem::path dataHome{};
        // The folders searched for the installed entry that the override is based on; none:
        // $XDG_DATA_DIRS.
        std::optional<std::vector<std::filesystem::path>> dataDirs{};
    };

    static constexpr std::string_view desktopFileName = "com.larkfen.wheelwise.desktop";
    static constexpr int iconSize = 256;

    AlternateIconService();
    explicit AlternateIconService(Environment environment);

    static AlternateIconService &shared();

    // The primary icon, then the alternates "AppIcon-Dark", "AppIcon-Neon", "AppIcon-Pride",
    // "AppIcon-Spring" and "AppIcon-Lunar".
    static const std::vector<DeclaredIcon> &declaredIcons();
    // The declared icon of that name; none for a name the app does not declare.
    static std::optional<DeclaredIcon> declaredIcon(const std::optional<std::string> &name);

    // Shows the icon on the app's windows, nothing else; a name that is not declared shows the
    // primary icon. For the start of the app, with the stored choice.
    static void applyWindowIcon(const std::optional<std::string> &name);

    // Sets the icon: the windows at once, then the desktop entry and its icon file, written off
    // the main thread. Throws Error. Of changes made in quick succession, the last one made
    // is the one the desktop keeps.
    QCoro::Task<void> setAlternateIconName(std::optional<std::string> name);

    std::filesystem::path desktopEntryPath() const;
    std::filesystem::path iconPath(const std::optional<std::string> &name) const;

    // The override's text: `installed` (the installed entry, empty when there is none) with the
    // Icon of its main group replaced, else a minimal entry that starts `executable`.
    static std::string desktopEntry(const std::string &installed, const std::string &icon,
                                    const std::optional<std::string> &name,
                                    const std::string &executable);

private:
    std::filesystem::path dataHome() const;
    std::string installedEntry() const;

    Environment m_environment;
    // Changes write off the main thread in any order; the newest one's files are the ones left.
    struct Writes {
        std::mutex mutex;
        std::uint64_t newest = 0; // the number of the newest change, under the mutex
    };
    std::shared_ptr<Writes> m_writes = std::make_shared<Writes>();
};
