#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// How a Storage value becomes JSON and back. The plain and record types go straight through the
// core's coders; an optional is written as the JSON literal null when absent, so that "nothing
// stored" and "stored as absent" stay apart.
template<class T>
struct StorageCoding {
    static ZerezozuCore::Json encode(const T &value, const ZerezozuCore::JsonEncoder &encoder) {
        return encoder.toJson(value);
    }
    static T decode(const ZerezozuCore::Json &json, const ZerezozuCore::JsonDecoder &decoder) {
        return decoder.fromJson<T>(json);
    }
};

template<class T>
struct StorageCoding<std::optional<T>> {
    static ZerezozuCore::Json encode(const std::optional<T> &value,
                                     const ZerezozuCore::JsonEncoder &encoder) {
        return value ? StorageCoding<T>::encode(*value, encoder) : ZerezozuCore::Json(nullptr);
    }
    static std::optional<T> decode(const ZerezozuCore::Json &json,
                                   const ZerezozuCore::JsonDecoder &decoder) {
        if (json.is_null()) {
            return std::nullopt;
        }
        return StorageCoding<T>::decode(json, decoder);
    }
};

// Qt's 64-bit integer is `long long`, a type of its own beside std::int64_t (`long` here); it is
// stored as the same JSON number, so QObject properties can keep their Qt types.
template<>
struct StorageCoding<qint64> {
    static ZerezozuCore::Json encode(qint64 value, const ZerezozuCore::JsonEncoder &encoder) {
        return encoder.toJson(static_cast<std::int64_t>(value));
    }
    static qint64 decode(const ZerezozuCore::Json &json, const ZerezozuCore::JsonDecoder &decoder) {
        return decoder.fromJson<std::int64_t>(json);
    }
};

template<>
struct StorageCoding<QString> {
    static ZerezozuCore::Json encode(const QString &value,
                                     const ZerezozuCore::JsonEncoder &encoder) {
        return encoder.toJson(value.toStdString());
    }
    static QString decode(const ZerezozuCore::Json &json,
                          const ZerezozuCore::JsonDecoder &decoder) {
        return QString::fromStdString(decoder.fromJson<std::string>(json));
    }
};

// The untyped half of Storage, shared by every value type.
namespace StorageDetail {

// The data object under the key; none when nothing is stored or something of another kind is.
std::optional<ZerezozuCore::Bytes> readData(const Platform::UserDefaults &userDefaults,
                                            const std::string &key);
void writeData(Platform::UserDefaults userDefaults, const std::string &key,
               ZerezozuCore::Bytes bytes);
void logDecodeFailure(const std::exception &error);
void logEncodeFailure(const std::exception &error);

} // namespace StorageDetail

// A small typed value kept across launches under one key of a defaults store, as the bytes of
// its JSON encoding (an integer 3 is the data "3", an absent optional the data "null").
//
// The wrapper keeps no copy: every get() reads and decodes what is stored, every set() encodes
// and stores, so two wrappers over the same key always agree. Whenever nothing usable is stored
// (no value, a value of another kind, data that does not decode) get() gives the default; data
// that does not decode is logged on every read and left in place until the next set().
// Neither call throws.
//
// A QObject property reads with get() and writes with update(), which tells the setter whether
// to emit the property's change signal:
//     Q_PROPERTY(qint64 spinCount READ spinCount WRITE setSpinCount NOTIFY spinCountChanged)
//     void setSpinCount(qint64 count) { if (m_spinCount.update(count)) emit spinCountChanged(); }
template<class T>
class Storage {
public:
    Storage(std::string key, T defaultValue,
            Platform::UserDefaults userDefaults = Platform::UserDefaults::standard())
        : m_key(std::move(key))
        , m_defaultValue(std::move(defaultValue))
        , m_userDefaults(std::move(userDefaults)) {}

    const std::string &key() const { return m_key; }
    const T &defaultValue() const { return m_defaultValue; }
    const Platform::UserDefaults &userDefaults() const { return m_userDefaults; }

    T get() const {
        const std::optional<ZerezozuCore::Bytes> data =
            StorageDetail::readData(m_userDefaults, m_key);
        if (!data) {
            return m_defaultValue;
        }
        try {
            const ZerezozuCore::JsonDecoder decoder;
            return StorageCoding<T>::decode(decoder.parse(asText(*data)), decoder);
        } catch (const std::exception &error) {
            StorageDetail::logDecodeFailure(error);
            return m_defaultValue;
        }
    }

    // Assigning changes only what is stored, never the wrapper, hence const.
    void set(const T &value) const {
        ZerezozuCore::Bytes bytes;
        try {
            const ZerezozuCore::JsonEncoder encoder;
            const std::string text = encoder.dump(StorageCoding<T>::encode(value, encoder));
            bytes.assign(text.begin(), text.end());
        } catch (const std::exception &error) {
            StorageDetail::logEncodeFailure(error);
            return;
        }
        StorageDetail::writeData(m_userDefaults, m_key, std::move(bytes));
    }

    // Stores the value and tells whether it differs from what get() gave before.
    bool update(const T &value) const requires std::equality_comparable<T> {
        const bool changed = !(get() == value);
        set(value);
        return changed;
    }

private:
    static std::string_view asText(const ZerezozuCore::Bytes &bytes) {
        return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
    }

    std::string m_key;
    T m_defaultValue;
    Platform::UserDefaults m_userDefaults;
};
