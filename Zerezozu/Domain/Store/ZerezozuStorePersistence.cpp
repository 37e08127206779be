/*
 * Encodes the user data as JSON, puts it into the store file, then copies the same bytes to the
 * app group and indexes them there. write() goes on to writeBytes(); writeUnlessUnchanged() does
 * so too, unless the encoded text matches the fingerprint and neither reason is set, when it goes
 * straight to the app-group copy. The two optional reasons, guarded by the mutex, decide whether
 * the old file is set aside first or the write is refused. Trouble with the app group is only
 * logged, as the outcome speaks for the store file alone.
 */
#include "Zerezozu/Domain/Store/ZerezozuStorePersistence.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/SharedAppGroup.h"

#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// Whether the group holds exactly `bytes` under `key`, read in pieces: neither the group's copy
// nor a second copy of the session is made to compare them.
bool groupHolds(const Platform::UserDefaults &group, std::string_view key, std::string_view bytes) {
    std::size_t at = 0;
    bool same = true;
    const bool read = group.readData(key, [&](std::string_view piece) {
        // The length is tested first, so `at` cannot pass the end of `bytes` and the subtraction
        // cannot wrap: with 10 bytes and two pieces of 6, the second is refused because 6 is more
        // than the 4 left. After a mismatch `at` stands still.
        same = same && piece.size() <= bytes.size() - at && bytes.substr(at, piece.size()) == piece;
        at += same ? piece.size() : 0;
    });
    // A stored value that is only the beginning of `bytes` matches in each piece, so the end
    // position must be compared as well.
    return read && same && at == bytes.size();
}

} // namespace

ZerezozuStorePersistence::ZerezozuStorePersistence(ZerezozuStoreFile file, AppGroupOpener appGroup)
    : m_file(std::move(file))
    , m_appGroup(std::move(appGroup)) {}

void ZerezozuStorePersistence::protectExistingFile(std::string reason) {
    const std::lock_guard lock(m_mutex);
    m_protectionReason = std::move(reason);
    // Fixed here rather than at the write, so that plannedSetAsideName() and the later rename
    // build their names from the same time.
    m_protectedSince = std::chrono::system_clock::now();
}

bool ZerezozuStorePersistence::isProtectingExistingFile() const {
    const std::lock_guard lock(m_mutex);
    return m_protectionReason.has_value();
}

ZerezozuStorePersistence::Outcome
ZerezozuStorePersistence::write(const ZerezozuCore::UserData &userData) {
    std::string bytes;
    try {
        bytes = ZerezozuCore::JsonEncoder().encode(userData, m_expectedSize);
    } catch (const std::exception &) {
        // Encoding comes before any file work, so a failure here leaves the file and the app group
        // as they were.
        return {false, std::current_exception()};
    }
    m_expectedSize = bytes.size();
    return writeBytes(bytes);
}

ZerezozuStorePersistence::Outcome
ZerezozuStorePersistence::writeUnlessUnchanged(const ZerezozuCore::UserData &userData,
                                               const ZerezozuStoreFile::Fingerprint &onDisk) {
    std::string bytes;
    try {
        bytes = ZerezozuCore::JsonEncoder().encode(userData, static_cast<std::size_t>(onDisk.size));
    } catch (const std::exception &) {
        return {false, std::current_exception()};
    }
    m_expectedSize = bytes.size();
    bool sameAsOnDisk = ZerezozuStoreFile::Fingerprint::of(bytes) == onDisk;
    {
        // The block ends the lock before writeBytes() takes the same mutex, which cannot be locked
        // twice by one thread.
        const std::lock_guard lock(m_mutex);
        // Equal text is not enough while a reason is set: a protected file must still be set aside
        // and a refusal must still be reported, and both happen in writeBytes().
        sameAsOnDisk = sameAsOnDisk && !m_protectionReason && !m_refusalReason;
    }
    if (!sameAsOnDisk) {
        return writeBytes(bytes);
    }
    // The file already holds this text, so the outcome is a success although nothing was written
    // and no save is logged.
    copyToAppGroup(bytes, true);
    return {true, nullptr};
}

std::optional<std::filesystem::path> ZerezozuStorePersistence::plannedSetAsideName() const {
    const std::lock_guard lock(m_mutex);
    if (!m_protectionReason) {
        return std::nullopt;
    }
    return m_file.setAsideName(m_protectedSince);
}

void ZerezozuStorePersistence::refuseWrites(std::string reason) {
    const std::lock_guard lock(m_mutex);
    m_refusalReason = std::move(reason);
}

ZerezozuStorePersistence::Outcome ZerezozuStorePersistence::writeBytes(const std::string &bytes) {
    {
        const std::lock_guard lock(m_mutex);
        // Tested before the protection, so a file with both reasons is not renamed either.
        if (m_refusalReason) {
            return {false, std::make_exception_ptr(
                               std::runtime_error("The store file is left as it is (" +
                                                  *m_refusalReason + "), so nothing was written"))};
        }
        if (m_protectionReason) {
            std::error_code error;
            const std::optional<std::filesystem::path> setAsideAs =
                m_file.setAside(m_protectedSince, error);
            if (error) {
                // Keep the file and keep trying with every later write.
                return {false, std::make_exception_ptr(std::system_error(
                                   error, "The store file that could not be read was not set "
                                          "aside, so nothing was written"))};
            }
            // Neither a name nor an error means the file was already gone; the protection then
            // ends without a log line.
            if (setAsideAs) {
                Log::warn("Set aside the store file that could not be read (" +
                              *m_protectionReason + ") as " + setAsideAs->filename().string(),
                          zerezozuStoreLogFile);
            }
            // Cleared before the new file is written: if that write fails, the old data already
            // has its new name and the next write has nothing to set aside.
            m_protectionReason.reset();
        }
    }

    // Done without the lock, so callers that ask for or set a reason do not wait for this write.
    if (const std::error_code error = m_file.write(bytes)) {
        return {false, std::make_exception_ptr(
                           std::system_error(error, "Cannot write " + m_file.path().string()))};
    }
    Log::info("💾 User data saved", zerezozuStoreLogFile);

    copyToAppGroup(bytes, false);
    return {true, nullptr};
}

void ZerezozuStorePersistence::copyToAppGroup(const std::string &bytes, bool unlessTheSame) const {
    // No opener and an opener that gives nothing are treated alike: there is no group, and the
    // copy is skipped without a log line.
    std::optional<Platform::UserDefaults> group = m_appGroup ? m_appGroup() : std::nullopt;
    if (!group) {
        return;
    }
    // The same bytes with an index end the work here; the same bytes without one go on to the
    // indexer; in the other cases the bytes are set first.
    if (unlessTheSame && groupHolds(*group, ZerezozuCore::SharedAppGroup::Key::userData, bytes)) {
        // A session mirrored by an earlier version (or by a write cut short before its index)
        // gets its index once.
        if (ZerezozuCore::SessionIndexer::hasIndexOf(*group, bytes)) {
            return;
        }
    } else if (!group->set(ZerezozuCore::SharedAppGroup::Key::userData,
                           Platform::DefaultsValue::Bytes(bytes.begin(), bytes.end()))) {
        Log::warn("Failed to copy user data to the app group", zerezozuStoreLogFile);
        return;
    }
    // The extension reads one decision through the index without decoding the others. One
    // indexer for the process, which remembers the decisions it has seen decode, so a save
    // decodes only those that changed.
    static ZerezozuCore::SessionIndexer indexer;
    // Comes after the bytes it describes; when those could not be set, the return above has
    // already kept the index from being written.
    if (!indexer.writeIndex(*group, bytes)) {
        Log::warn("Failed to index the user data in the app group", zerezozuStoreLogFile);
    }
}
