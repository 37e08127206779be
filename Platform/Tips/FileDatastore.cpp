/*
 * Keeps the tips' state in a JSON file, converting between the base class's maps and the Stored
 * types that mirror the file's layout. The constructor reads the file once; afterwards memory is
 * the authority and the file is only written. Each change reaches stateDidChange() through the
 * base class, which rebuilds and replaces the whole document. Read and write failures are logged,
 * not thrown, whereas configure() throws when the folder cannot be made.
 */
#include "Platform/Tips/FileDatastore.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Tips/TipsError.h"

#include <QLoggingCategory>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

namespace Platform::Tips {

namespace {

Q_LOGGING_CATEGORY(tipsLog, "wheelwise.tips", QtInfoMsg)

using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

struct StoredParameter {
    static constexpr std::string_view typeName = "StoredParameter";

    std::string id;
    // Kept as plain JSON because the value's type is known only to the Parameter that reads it.
    Json value;

    Json encode(const JsonEncoder &encoder) const {
        return JsonObjectWriter(encoder).encode("id", id).encode("value", value).take();
    }
    static StoredParameter decode(const JsonValue &value) {
        const auto object = value.object();
        return {object.decode<std::string>("id"), object.decode<Json>("value")};
    }
};

struct StoredTip {
    static constexpr std::string_view typeName = "StoredTip";

    std::string id;
    int displayCount = 0;
    // Text, not the enum, so that load() decides what an unknown reason means.
    std::optional<std::string> invalidationReason;

    Json encode(const JsonEncoder &encoder) const {
        return JsonObjectWriter(encoder)
            .encode("id", id)
            .encode("displayCount", displayCount)
            .encodeIfPresent("invalidationReason", invalidationReason)
            .take();
    }
    static StoredTip decode(const JsonValue &value) {
        const auto object = value.object();
        return {object.decode<std::string>("id"), object.decode<int>("displayCount"),
                object.decodeIfPresent<std::string>("invalidationReason")};
    }
};

// The file: {"parameters":[{"id":…,"value":…}],"tips":[{"id":…,"displayCount":…}]}.
struct StoredDatastore {
    static constexpr std::string_view typeName = "StoredDatastore";

    std::vector<StoredParameter> parameters;
    std::vector<StoredTip> tips;

    Json encode(const JsonEncoder &encoder) const {
        return JsonObjectWriter(encoder)
            .encode("parameters", parameters)
            .encode("tips", tips)
            .take();
    }
    static StoredDatastore decode(const JsonValue &value) {
        const auto object = value.object();
        return {object.decode<std::vector<StoredParameter>>("parameters"),
                object.decode<std::vector<StoredTip>>("tips")};
    }
};

// Moves an unreadable file out of the way under a name no other file has, so nothing is lost.
void setAside(const std::filesystem::path &file) {
    std::filesystem::path target;
    const std::error_code error = Platform::PrivateFiles::setAside(file, target);
    if (error) {
        qCWarning(tipsLog, "Could not set aside the unreadable tips datastore %s: %s", file.c_str(),
                  error.message().c_str());
    } else {
        qCWarning(tipsLog, "Set aside the unreadable tips datastore as %s", target.c_str());
    }
}

} // namespace

FileDatastore::FileDatastore(std::filesystem::path file)
    : m_file(std::move(file)) {
    load();
}

std::filesystem::path FileDatastore::defaultFile() {
    return StorageLocations::homeFolder() / "Library" / "Application Support" / "Tips" /
           "datastore.json";
}

void FileDatastore::configure(const TipsConfiguration &configuration) {
    // The base class checks this too, but testing here makes a second call fail with this error
    // before the folder is touched.
    if (isConfigured()) {
        throw TipsError(TipsError::Code::tipsDatastoreAlreadyConfigured);
    }
    if (const std::error_code error = PrivateFiles::createFolders(m_file.parent_path())) {
        // Thrown before the base class stores the configuration, so the datastore stays
        // unconfigured and configure() can be called again.
        throw TipsError(TipsError::Code::tipsDatastoreUnavailable, error.message());
    }
    Datastore::configure(configuration);
}

void FileDatastore::load() {
    std::ifstream stream(m_file, std::ios::binary);
    if (!stream) {
        // Missing: a first launch. Unreadable for another reason: leave the file alone.
        if (std::filesystem::exists(m_file)) {
            qCWarning(tipsLog, "Could not open the tips datastore %s", m_file.c_str());
        }
        return;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();

    StoredDatastore stored;
    // Filled apart from the members and handed over only once everything has been read. If the
    // last tip is bad, the datastore starts empty instead of half loaded.
    Parameters parameters;
    TipRecords tips;
    try {
        stored = ZerezozuCore::JsonDecoder{}.decode<StoredDatastore>(contents.str());
        for (StoredParameter &parameter : stored.parameters) {
            // When an id occurs twice the later entry wins, for tips as well: counts 1 and then 3
            // under one id give 3.
            parameters.insert_or_assign(std::move(parameter.id), std::move(parameter.value));
        }
        for (StoredTip &tip : stored.tips) {
            TipRecord record{tip.displayCount, std::nullopt};
            if (tip.invalidationReason) {
                record.invalidationReason = invalidationReasonFromRawValue(*tip.invalidationReason);
                if (!record.invalidationReason) {
                    // Caught below like a decoding error, so one unknown reason rejects the whole
                    // file. Dropping just the reason would bring a closed tip back.
                    throw std::invalid_argument("unknown invalidation reason");
                }
            }
            tips.insert_or_assign(std::move(tip.id), record);
        }
    } catch (const std::exception &error) {
        qCWarning(tipsLog, "The tips datastore does not read: %s", error.what());
        setAside(m_file);
        return;
    }
    restore(std::move(parameters), std::move(tips));
}

// Writes a full snapshot, not the single change, so the cost of each change grows with the number
// of parameters and tips. The maps are sorted, which puts the entries in id order.
void FileDatastore::stateDidChange() {
    StoredDatastore stored;
    for (const auto &[id, value] : parameters()) {
        stored.parameters.push_back({id, value});
    }
    for (const auto &[id, record] : tipRecords()) {
        std::optional<std::string> reason;
        if (record.invalidationReason) {
            reason = std::string(rawValue(*record.invalidationReason));
        }
        stored.tips.push_back({id, record.displayCount, reason});
    }

    // Repeated here because a parameter can be set before configure() has made the folder.
    std::error_code error = PrivateFiles::createFolders(m_file.parent_path());
    if (!error) {
        error = PrivateFiles::replaceAtomically(m_file, ZerezozuCore::JsonEncoder{}.encode(stored));
    }
    // The caller is not told. Since every write holds the full state, the next one that succeeds
    // also saves what this one missed.
    if (error) {
        qCWarning(tipsLog, "Could not write the tips datastore %s: %s", m_file.c_str(),
                  error.message().c_str());
    }
}

} // namespace Platform::Tips
