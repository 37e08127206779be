#include "Zerezozu/Domain/Utilities/ZipArchive.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_set>
#include <unzip.h>
#include <utility>
#include <zip.h>

namespace ZipArchive {

namespace {

// General purpose flag bit 11: the entry's name is UTF-8.
constexpr unsigned long utf8NameFlag = 1ul << 11;
// "Version made by": the upper byte names the system whose file attributes the entry carries.
constexpr unsigned long unixHost = 3;

struct ZipCloser {
    void operator()(void *file) const { zipClose(file, nullptr); }
};
struct UnzipCloser {
    void operator()(void *file) const { unzClose(file); }
};

// Calls `visit` with each component of an entry's name, between slashes of either kind (empty
// ones too).
template<typename Visit>
void forEachComponent(std::string_view name, Visit &&visit) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        visit(name.substr(start, end - start));
        start = end + 1;
    }
}

bool isUnsafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') {
        return true;
    }
    // A drive letter ("C:") makes a name absolute elsewhere.
    if (name.size() >= 2 && name[1] == ':') {
        return true;
    }
    bool climbs = false;
    forEachComponent(
        name, [&climbs](std::string_view component) { climbs = climbs || component == ".."; });
    if (climbs) {
        return true;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return true;
        }
    }
    return false;
}

bool isSymbolicLink(const unz_file_info64 &info) {
    if ((info.version >> 8) != unixHost) {
        return false;
    }
    const auto mode = static_cast<mode_t>(info.external_fa >> 16);
    return S_ISLNK(mode);
}

// The path an entry's name unpacks to, the same for every spelling of it: either slash, and
// without empty or "." components ("a//b", "./a\\b" and "a/b" are one file).
std::string unpackedPath(std::string_view name) {
    std::string path;
    forEachComponent(name, [&path](std::string_view component) {
        if (component.empty() || component == ".") {
            return;
        }
        if (!path.empty()) {
            path += '/';
        }
        path += component;
    });
    return path;
}

std::string_view lastComponent(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

struct EntryInfo {
    std::string name;
    unz_file_info64 info{};
};

// Walks the central directory once, checking every entry; calls `visit` for each with the
// archive positioned on it. `visit` returns false to stop.
template<typename Visit>
void walk(const std::filesystem::path &path, const Limits &limits, Visit &&visit) {
    // The entries' compressed bytes are the file's own: together never more than the file, so
    // the ratio is checked against bytes that are there, not against sizes an entry claims.
    std::error_code sizeError;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, sizeError);
    if (sizeError) {
        throw Error(Error::Code::notAnArchive, "The file is not a zip archive");
    }
    const std::unique_ptr<void, UnzipCloser> archive(unzOpen64(path.c_str()));
    if (!archive) {
        throw Error(Error::Code::notAnArchive, "The file is not a zip archive");
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK) {
        throw Error(Error::Code::notAnArchive, "The zip archive's directory cannot be read");
    }
    if (global.number_entry > limits.maximumEntryCount) {
        throw Error(Error::Code::tooLarge, "The zip archive has too many entries");
    }

    // Every entry is checked before anything is read, so a bad entry late in the archive
    // refuses the archive as a whole.
    std::vector<EntryInfo> entries;
    // Two entries that unpack to one file would show one archive two ways: the first of them
    // here, the last in a tool that unpacks the archive.
    std::unordered_set<std::string> paths;
    std::uint64_t total = 0;
    std::uint64_t totalCompressed = 0;
    for (int status = unzGoToFirstFile(archive.get()); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(archive.get())) {
        if (status != UNZ_OK) {
            throw Error(Error::Code::notAnArchive, "The zip archive is damaged");
        }
        EntryInfo entry;
        std::array<char, 4096> name{};
        if (unzGetCurrentFileInfo64(archive.get(), &entry.info, name.data(), name.size() - 1,
                                    nullptr, 0, nullptr, 0) != UNZ_OK) {
            throw Error(Error::Code::notAnArchive, "The zip archive is damaged");
        }
        if (entry.info.size_filename >= name.size() - 1) {
            throw Error(Error::Code::unsafeEntry,
                        "An entry of the zip archive has too long a name");
        }
        entry.name.assign(name.data(), entry.info.size_filename);
        if (isUnsafeName(entry.name)) {
            throw Error(Error::Code::unsafeEntry,
                        "An entry of the zip archive points outside the archive");
        }
        if (isSymbolicLink(entry.info)) {
            throw Error(Error::Code::unsafeEntry, "An entry of the zip archive is a symbolic link");
        }
        if (!paths.insert(unpackedPath(entry.name)).second) {
            throw Error(Error::Code::unsafeEntry,
                        "The zip archive has two entries named \"" + entry.name + "\"");
        }
        const std::uint64_t size = entry.info.uncompressed_size;
        const std::uint64_t compressed = entry.info.compressed_size;
        totalCompressed += compressed;
        if (compressed > fileSize || totalCompressed > fileSize) {
            throw Error(Error::Code::notAnArchive, "The zip archive is damaged");
        }
        total += size;
        if (size > limits.maximumEntrySize || total > limits.maximumTotalSize ||
            (size > limits.ratioCheckedAbove &&
             (compressed == 0 || size / compressed > limits.maximumCompressionRatio))) {
            throw Error(Error::Code::tooLarge, "The zip archive unpacks to too much data");
        }
        entries.push_back(std::move(entry));
        if (entries.size() > limits.maximumEntryCount) {
            throw Error(Error::Code::tooLarge, "The zip archive has too many entries");
        }
    }

    if (unzGoToFirstFile(archive.get()) != UNZ_OK && !entries.empty()) {
        throw Error(Error::Code::notAnArchive, "The zip archive is damaged");
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0 && unzGoToNextFile(archive.get()) != UNZ_OK) {
            throw Error(Error::Code::notAnArchive, "The zip archive is damaged");
        }
        if (!visit(archive.get(), entries[index])) {
            return;
        }
    }
}

// The current entry's bytes, inflated a buffer at a time into room for its declared size:
// never more than that size or the limit is held, and the content is never moved.
std::string readCurrent(void *archive, const EntryInfo &entry, const Limits &limits) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        throw Error(Error::Code::readFailed, "An entry of the zip archive cannot be opened");
    }
    const std::uint64_t expected = entry.info.uncompressed_size;
    std::string content;
    content.reserve(static_cast<std::size_t>(expected) + spareCapacity);
    std::array<char, 64 * 1024> buffer{};
    while (true) {
        const int read = unzReadCurrentFile(archive, buffer.data(), buffer.size());
        if (read < 0) {
            unzCloseCurrentFile(archive);
            throw Error(Error::Code::readFailed, "An entry of the zip archive is damaged");
        }
        if (read == 0) {
            break;
        }
        // The declared size is what the checks passed; an entry that inflates past it lies,
        // and is refused before its bytes past that size are kept.
        const std::uint64_t size = content.size() + static_cast<std::size_t>(read);
        if (size > expected || size > limits.maximumEntrySize) {
            unzCloseCurrentFile(archive);
            throw Error(Error::Code::tooLarge, "The zip archive unpacks to too much data");
        }
        content.append(buffer.data(), static_cast<std::size_t>(read));
    }
    // Also checks the entry's CRC.
    if (unzCloseCurrentFile(archive) != UNZ_OK || content.size() != expected) {
        throw Error(Error::Code::readFailed, "An entry of the zip archive is damaged");
    }
    return content;
}

bool syncFile(const std::filesystem::path &path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

Error::Error(Code code, std::string description)
    : std::runtime_error(std::move(description))
    , m_code(code) {}

void write(const std::filesystem::path &path, const std::vector<Entry> &entries,
           Compression compression) {
    const int level = compression == Compression::fastest ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
    const std::filesystem::path partial = path.string() + ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    const auto fail = [&](const char *what) {
        std::filesystem::remove(partial, ignored);
        throw Error(Error::Code::writeFailed, what);
    };
    {
        std::unique_ptr<void, ZipCloser> archive(zipOpen64(partial.c_str(), APPEND_STATUS_CREATE));
        if (!archive) {
            fail("The zip archive cannot be created");
        }
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        for (const Entry &entry : entries) {
            const bool isFolder = !entry.name.empty() && entry.name.back() == '/';
            zip_fileinfo info{};
            info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
            info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
            info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
            info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
            info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
            info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
            // Unix permissions, so unpacking tools give ordinary files and folders.
            const unsigned long mode = isFolder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
            info.external_fa = mode << 16;
            const int opened = zipOpenNewFileInZip4_64(
                archive.get(), entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                isFolder ? 0 : Z_DEFLATED, isFolder ? 0 : level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                Z_DEFAULT_STRATEGY, nullptr, 0, unixHost << 8, utf8NameFlag,
                entry.content.size() >= 0xffffffffu ? 1 : 0);
            if (opened != ZIP_OK) {
                fail("An entry of the zip archive cannot be written");
            }
            if (!isFolder && !entry.content.empty() &&
                zipWriteInFileInZip(archive.get(), entry.content.data(),
                                    static_cast<unsigned>(entry.content.size())) != ZIP_OK) {
                zipCloseFileInZip(archive.get());
                fail("An entry of the zip archive cannot be written");
            }
            if (zipCloseFileInZip(archive.get()) != ZIP_OK) {
                fail("An entry of the zip archive cannot be written");
            }
        }
        if (zipClose(archive.release(), nullptr) != ZIP_OK) {
            fail("The zip archive cannot be completed");
        }
    }
    // On disk before it takes its name: a crash never leaves a truncated archive there.
    if (!syncFile(partial)) {
        fail("The zip archive cannot be completed");
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed) {
        fail("The zip archive cannot be put in place");
    }
}

std::optional<std::string> readFile(const std::filesystem::path &path, std::string_view fileName,
                                    const Limits &limits) {
    std::optional<std::string> content;
    walk(path, limits, [&](void *archive, const EntryInfo &entry) {
        const bool isFolder = !entry.name.empty() && entry.name.back() == '/';
        if (isFolder || lastComponent(entry.name) != fileName) {
            return true;
        }
        content = readCurrent(archive, entry, limits);
        return false;
    });
    return content;
}

std::vector<std::string> entryNames(const std::filesystem::path &path, const Limits &limits) {
    std::vector<std::string> names;
    walk(path, limits, [&](void *, const EntryInfo &entry) {
        names.push_back(entry.name);
        return true;
    });
    return names;
}

} // namespace ZipArchive
