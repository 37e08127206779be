#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Zip archives written from memory and read without extracting anything to the file system.
// Archives come from outside the app (backups, files the user opens), so reading treats them
// as hostile: entry names that would climb out of a folder or are absolute, two entries of one
// name, symbolic links and entries whose sizes or compression ratio point at a zip bomb fail the
// whole archive before any of its content is used, and an entry is never inflated past the
// size it declared. Any thread; no state between calls.
namespace ZipArchive {

// Why an archive was refused or could not be written.
class Error : public std::runtime_error {
public:
    enum class Code {
        notAnArchive = 1, // not a zip file, or damaged
        unsafeEntry = 2,  // an absolute or climbing name, a name given twice, or a symbolic link
        tooLarge = 3,     // too many entries, too many bytes, or a suspicious ratio
        readFailed = 4,   // the content of an entry could not be read back
        writeFailed = 5,  // the archive could not be written
    };

    Error(Code code, std::string description);
    Code code() const { return m_code; }

private:
    Code m_code;
};

// One entry to write: a folder when the name ends in "/" (its content is ignored).
struct Entry {
    std::string name;
    std::string content;
};

// How hard the entries are deflated: the library's default level, or its fastest, which writes
// a large document several times sooner for a somewhat larger file.
enum class Compression { standard, fastest };

// Writes the entries, in order and deflated, with UTF-8 names, to a new file at `path` (first
// under a temporary name beside it, synced and renamed into place when complete). Throws Error
// (writeFailed); nothing is left at `path` then.
void write(const std::filesystem::path &path, const std::vector<Entry> &entries,
           Compression compression = Compression::standard);

// What reading an archive may cost at most.
struct Limits {
    std::uint64_t maximumEntryCount = 10'000;
    // Uncompressed size of the one entry read, and of all entries together as declared.
    std::uint64_t maximumEntrySize = 256ull << 20;
    std::uint64_t maximumTotalSize = 1ull << 30;
    // Uncompressed / compressed size, for entries larger than `ratioCheckedAbove`.
    std::uint64_t maximumCompressionRatio = 200;
    std::uint64_t ratioCheckedAbove = 1ull << 20;
};

// What a content readFile() gives has allocated past its end at least: a parser that reads a
// little beyond the end of its text can take the text where it is, without a copy.
inline constexpr std::size_t spareCapacity = 64;

// Checks every entry of the archive at `path` and gives the content of the first file entry (in
// the archive's order) whose last name component is `fileName`, or none when no entry has that
// name. Throws Error when the archive is not a zip, holds an unsafe entry or exceeds `limits`;
// what was inflated of an entry that lies about its size is never more than the size it told.
std::optional<std::string> readFile(const std::filesystem::path &path, std::string_view fileName,
                                    const Limits &limits = {});

// The names of the archive's entries in order, after the same checks as readFile().
std::vector<std::string> entryNames(const std::filesystem::path &path, const Limits &limits = {});

} // namespace ZipArchive
