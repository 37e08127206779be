#pragma once

#include "Platform/Tips/Datastore.h"
#include "ZerezozuCore/JsonCoding.h"

#include <string>
#include <utility>

namespace Platform::Tips {

// A value that tip rules read, kept in the datastore under its owner type's name followed by its
// own registered name ("ZerezozuTip" + "+isWeightApplied"), so it keeps its value across
// launches. Reading gives the default until the parameter is first set, and also when the stored
// value no longer reads as T.
template<class T>
class Parameter {
public:
    Parameter(std::string ownerType, std::string name, T defaultValue)
        : m_id(std::move(ownerType) + std::move(name))
        , m_defaultValue(std::move(defaultValue)) {}

    const std::string &id() const { return m_id; }
    const T &defaultValue() const { return m_defaultValue; }

    T value(const Datastore &store = datastore()) const {
        const std::optional<ZerezozuCore::Json> stored = store.parameterValue(m_id);
        if (!stored) {
            return m_defaultValue;
        }
        try {
            return ZerezozuCore::JsonDecoder{}.fromJson<T>(*stored);
        } catch (const ZerezozuCore::DecodingError &) {
            return m_defaultValue;
        }
    }

    void setValue(const T &value, Datastore &store = datastore()) const {
        store.setParameterValue(m_id, ZerezozuCore::JsonEncoder{}.toJson(value));
    }

private:
    std::string m_id;
    T m_defaultValue;
};

} // namespace Platform::Tips
