#include "Platform/Cloud/RecordValues.h"

namespace Platform::Cloud {

const RecordValue *RecordValues::find(std::string_view key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

void RecordValues::set(std::string key, RecordValue value) {
    m_values.insert_or_assign(std::move(key), std::move(value));
}

void RecordValues::remove(std::string_view key) {
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
    }
}

std::vector<std::string> RecordValues::keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto &[key, value] : m_values) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace Platform::Cloud
