#include "Zerezozu/Domain/Services/AlternateIconService.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Zerezozu/Domain/Utilities/Background.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr std::string_view overrideKey = "X-Wheelwise-AppIcon";

std::filesystem::path toPath(const QString &path) {
    return std::filesystem::path(path.toStdString());
}

QString toQString(const std::filesystem::path &path) {
    return QString::fromStdString(path.string());
}

// A value of the Exec key that starts `executable` with the opened files and links: the path
// quoted, with the characters the quoting and the key's own escaping reserve escaped.
std::string execValue(const std::string &executable) {
    std::string quoted = "\"";
    for (const char character : executable) {
        switch (character) {
        case '"':
        case '`':
        case '$':
            quoted += "\\\\";
            quoted += character;
            break;
        case '\\':
            quoted += "\\\\\\\\";
            break;
        case '%':
            quoted += "%%";
            break;
        default:
            quoted += character;
        }
    }
    return quoted + "\" %U";
}

void writeFile(const std::filesystem::path &path, const QByteArray &content) {
    if (Platform::PrivateFiles::createFolders(path.parent_path())) {
        throw AlternateIconService::Error("Cannot create " + path.parent_path().string());
    }
    QSaveFile file(toQString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        throw AlternateIconService::Error("Cannot write " + path.string());
    }
}

} // namespace

AlternateIconService::AlternateIconService()
    : AlternateIconService(Environment{}) {}

AlternateIconService::AlternateIconService(Environment environment)
    : m_environment(std::move(environment)) {}

AlternateIconService &AlternateIconService::shared() {
    static AlternateIconService service;
    return service;
}

const std::vector<AlternateIconService::DeclaredIcon> &AlternateIconService::declaredIcons() {
    static const std::vector<DeclaredIcon> icons{
        {std::nullopt, QStringLiteral(":/Images/app_icon.svg")},
        {"AppIcon-Dark", QStringLiteral(":/Images/app_icon_dark.svg")},
        {"AppIcon-Neon", QStringLiteral(":/Images/app_icon_neon.svg")},
        {"AppIcon-Pride", QStringLiteral(":/Images/app_icon_pride.svg")},
        {"AppIcon-Spring", QStringLiteral(":/Images/app_icon_spring.svg")},
        {"AppIcon-Lunar", QStringLiteral(":/Images/app_icon_lunar.svg")},
    };
    return icons;
}

std::optional<AlternateIconService::DeclaredIcon>
AlternateIconService::declaredIcon(const std::optional<std::string> &name) {
    for (const DeclaredIcon &icon : declaredIcons()) {
        if (icon.name == name) {
            return icon;
        }
    }
    return std::nullopt;
}

void AlternateIconService::applyWindowIcon(const std::optional<std::string> &name) {
    const std::optional<DeclaredIcon> icon = declaredIcon(name);
    QGuiApplication::setWindowIcon(QIcon(icon ? icon->artwork : declaredIcons().front().artwork));
}

std::filesystem::path AlternateIconService::dataHome() const {
    if (!m_environment.dataHome.empty()) {
        return m_environment.dataHome;
    }
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

std::filesystem::path AlternateIconService::desktopEntryPath() const {
    return dataHome() / "applications" / std::string(desktopFileName);
}

std::filesystem::path AlternateIconService::iconPath(const std::optional<std::string> &name) const {
    return dataHome() / "icons" / "hicolor" / "256x256" / "apps" /
           ("com.larkfen.wheelwise." + name.value_or("AppIcon") + ".png");
}

std::string AlternateIconService::installedEntry() const {
    std::vector<std::filesystem::path> folders;
    if (m_environment.dataDirs) {
        folders = *m_environment.dataDirs;
    } else {
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        for (const QString &folder :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            if (folder != home) {
                folders.push_back(toPath(folder));
            }
        }
    }
    for (const std::filesystem::path &folder : folders) {
        std::ifstream stream(folder / "applications" / std::string(desktopFileName));
        if (stream) {
            return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        }
    }
    return {};
}

std::string AlternateIconService::desktopEntry(const std::string &installed,
                                               const std::string &icon,
                                               const std::optional<std::string> &name,
                                               const std::string &executable) {
    const std::string iconLines =
        "Icon=" + icon + "\n" + std::string(overrideKey) + "=" + name.value_or("") + "\n";
    if (installed.empty()) {
        return "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Wheelwise\n"
               "Exec=" +
               execValue(executable) + "\n" + iconLines +
               "Terminal=false\n"
               "Categories=Utility;\n"
               "MimeType=x-scheme-handler/wheelwise;application/x-wheelwise-decision;"
               "application/x-wheelwise-archive;\n";
    }
    std::istringstream lines(installed);
    std::string result;
    std::string line;
    bool inMainGroup = false;
    bool placed = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '[') {
            if (inMainGroup && !placed) {
                result += iconLines;
                placed = true;
            }
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && (line.starts_with("Icon=") || line.starts_with("Icon ") ||
                                   line.starts_with(std::string(overrideKey)))) {
            if (!placed) {
                result += iconLines;
                placed = true;
            }
            continue;
        }
        result += line + "\n";
    }
    if (!placed) {
        result += iconLines;
    }
    return result;
}

QCoro::Task<void> AlternateIconService::setAlternateIconName(std::optional<std::string> name) {
    const std::optional<DeclaredIcon> icon = declaredIcon(name);
    if (!icon) {
        throw Error("The app declares no icon named " + name.value_or("(primary)"));
    }
    QImageReader reader(icon->artwork);
    reader.setScaledSize(QSize(iconSize, iconSize));
    const QImage image = reader.read();
    if (image.isNull()) {
        throw Error("Cannot draw the icon " + name.value_or("(primary)") + ": " +
                    reader.errorString().toStdString());
    }
    QGuiApplication::setWindowIcon(QIcon(icon->artwork));

    const std::filesystem::path iconFile = iconPath(name);
    const std::filesystem::path entryFile = desktopEntryPath();
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const std::string installed = installedEntry();
    std::uint64_t change = 0;
    {
        const std::lock_guard lock(m_writes->mutex);
        change = ++m_writes->newest;
    }
    auto write = [image, iconFile, entryFile, executable, installed, name, change,
                  writes = m_writes] {
        const std::lock_guard lock(writes->mutex);
        if (change != writes->newest) {
            return; // a later change writes its own files, or already has
        }
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, "PNG")) {
                throw Error("Cannot encode the icon");
            }
        }
        writeFile(iconFile, png);
        const std::string entry = desktopEntry(installed, iconFile.string(), name, executable);
        writeFile(entryFile, QByteArray::fromStdString(entry));
    };
    co_await runInBackground(write);
}
