#include "Zerezozu/Domain/Managers/BackupFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace BackupFiles {

namespace {

constexpr std::string_view archiveExtension = ".wwud";
constexpr std::string_view partialSuffix = ".partial";
constexpr std::string_view stagingPrefix = "restore-";

[[noreturn]] void fail(const char *what, const fs::path &path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_descriptor; }
    explicit operator bool() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

void copyContent(int from, int to, const fs::path &source) {
    std::vector<char> buffer(1 << 20);
    while (true) {
        const ssize_t read = ::read(from, buffer.data(), buffer.size());
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Cannot read the archive", source);
        }
        if (read == 0) {
            return;
        }
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(read)) {
            const ssize_t written =
                ::write(to, buffer.data() + done, static_cast<std::size_t>(read) - done);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail("Cannot write the backup", source);
            }
            done += static_cast<std::size_t>(written);
        }
    }
}

void syncFolder(const fs::path &folder) {
    const Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // EINVAL: the file system cannot sync folders; the rename is then as durable as it gets.
    if (!descriptor || (::fsync(descriptor.get()) != 0 && errno != EINVAL)) {
        fail("Cannot sync the backups folder", folder);
    }
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// `text` follows `pattern`, where 'd' is a decimal digit, 'X' an upper-case hexadecimal digit
// and any other character itself.
bool follows(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        switch (pattern[index]) {
        case 'd':
            if (c < '0' || c > '9') {
                return false;
            }
            break;
        case 'X':
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
                return false;
            }
            break;
        default:
            if (c != pattern[index]) {
                return false;
            }
        }
    }
    return true;
}

constexpr std::string_view uuidPattern = "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
// "-<stamp>-<UUID>" at the end of an export archive's name, before its extension.
constexpr std::string_view exportTailPattern =
    "-dddd-dd-ddTdd-dd-dd-XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";

bool isExportArchiveName(std::string_view name) {
    if (!endsWith(name, archiveExtension)) {
        return false;
    }
    const std::string_view stem = name.substr(0, name.size() - archiveExtension.size());
    // The app's name comes first and is never empty.
    return stem.size() > exportTailPattern.size() &&
           follows(stem.substr(stem.size() - exportTailPattern.size()), exportTailPattern);
}

} // namespace

fs::path partialPath(const fs::path &destination) {
    return destination.parent_path() /
           ("." + destination.filename().string() + std::string(partialSuffix));
}

bool isPartialName(std::string_view name) {
    return name.size() > 1 && name.front() == '.' &&
           endsWith(name, std::string(archiveExtension) + std::string(partialSuffix));
}

void copyDurably(const fs::path &source, const fs::path &destination) {
    const Descriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!from) {
        fail("Cannot open the archive", source);
    }
    const fs::path partial = partialPath(destination);
    // A partial of this name is always our own: the destination's name is new.
    ::unlink(partial.c_str());
    const Descriptor to(
        ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!to) {
        fail("Cannot create the backup", partial);
    }
    // Held until the descriptor closes, after the rename: a sweep never takes a copy that runs.
    if (::flock(to.get(), LOCK_EX) != 0) {
        fail("Cannot lock the backup", partial);
    }
    try {
        copyContent(from.get(), to.get(), source);
        if (::fsync(to.get()) != 0) {
            fail("Cannot sync the backup", partial);
        }
        if (::rename(partial.c_str(), destination.c_str()) != 0) {
            fail("Cannot put the backup in place", destination);
        }
    } catch (...) {
        ::unlink(partial.c_str());
        throw;
    }
    syncFolder(destination.parent_path());
}

std::size_t removeAbandonedPartials(const fs::path &folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const fs::path path = entries->path();
        if (!isPartialName(path.filename().string())) {
            continue;
        }
        const Descriptor descriptor(
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!descriptor || ::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
            continue; // gone meanwhile, not a plain file, or a writer holds it
        }
        // Still the file that was locked: a writer that just renamed it away leaves nothing.
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::lstat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev) {
            continue;
        }
        if (::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

bool isTemporaryLeftover(std::string_view name, bool isFolder) {
    if (isFolder) {
        return name.starts_with(stagingPrefix) &&
               follows(name.substr(stagingPrefix.size()), uuidPattern);
    }
    return endsWith(name, std::string(archiveExtension) + std::string(partialSuffix)) ||
           isExportArchiveName(name);
}

std::size_t removeTemporaryLeftovers(const fs::path &temporaryFolder) {
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator entries(temporaryFolder, error), end; !error && entries != end;
         entries.increment(error)) {
        // Links are never followed: a link is not a folder or file of ours.
        const fs::file_status status = entries->symlink_status(error);
        if (error) {
            error.clear();
            continue;
        }
        const bool isFolder = fs::is_directory(status);
        if ((isFolder || fs::is_regular_file(status)) &&
            isTemporaryLeftover(entries->path().filename().string(), isFolder)) {
            leftovers.push_back(entries->path());
        }
    }
    std::size_t removed = 0;
    for (const fs::path &leftover : leftovers) {
        std::error_code ignored;
        if (fs::remove_all(leftover, ignored) > 0 && !ignored) {
            ++removed;
        }
    }
    return removed;
}

} // namespace BackupFiles
