#pragma once

#include "Platform/Cloud/RecordValue.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Cloud {

// The keyed field values of a record (its plain fields, or its encrypted ones). A key is either
// set to one value or absent; there is no null value.
class RecordValues {
public:
    // The value under the key; none when the key is absent.
    const RecordValue *find(std::string_view key) const;

    // The value under the key when it holds a T; none when the key is absent or holds another
    // kind (a date is never read as a number, nor a number as a flag).
    template<RecordValueKind T>
    std::optional<T> get(std::string_view key) const {
        if (const RecordValue *value = find(key)) {
            if (const T *typed = std::get_if<T>(value)) {
                return *typed;
            }
        }
        return std::nullopt;
    }

    void set(std::string key, RecordValue value);
    // Sets the key to the value, or removes the key when the value is absent.
    template<RecordValueKind T>
    void set(std::string key, std::optional<T> value) {
        if (value) {
            set(std::move(key), RecordValue(std::move(*value)));
        } else {
            remove(key);
        }
    }

    void remove(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // The keys in byte order of their UTF-8 text.
    std::vector<std::string> keys() const;
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    friend bool operator==(const RecordValues &, const RecordValues &) = default;

private:
    std::map<std::string, RecordValue, std::less<>> m_values;
};

} // namespace Platform::Cloud
