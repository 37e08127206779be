#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Utilities/Log.h"

namespace StorageDetail {

std::optional<ZerezozuCore::Bytes> readData(const Platform::UserDefaults &userDefaults,
                                            const std::string &key) {
    // A plain number or text that other code wrote under the key is not ours to read: the
    // caller falls back to its default without a word.
    return userDefaults.data(key);
}

void writeData(Platform::UserDefaults userDefaults, const std::string &key,
               ZerezozuCore::Bytes bytes) {
    // Taken by value: the defaults object is only a suite name and a file, and writing needs a
    // non-const one. A write that does not reach the file is reported by the defaults layer.
    userDefaults.set(key, Platform::DefaultsValue(std::move(bytes)));
}

void logDecodeFailure(const std::exception &error) {
    Log::error("storage_decode_failed", &error);
}

void logEncodeFailure(const std::exception &error) {
    Log::error("storage_encode_failed", &error);
}

} // namespace StorageDetail
