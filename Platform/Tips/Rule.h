#pragma once

#include "Platform/Tips/Datastore.h"
#include "Platform/Tips/Parameter.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Platform::Tips {

// A condition of a tip over one parameter: the tip can show only while it holds.
class Rule {
public:
    // `predicate` takes the parameter's current value and says whether the rule holds.
    template<class T, class Predicate>
    requires std::is_invocable_r_v<bool, const Predicate &, const T &>
    Rule(const Parameter<T> &parameter, Predicate predicate)
        : m_parameterID(parameter.id())
        , m_holds([parameter, predicate = std::move(predicate)](const Datastore &store) {
            return predicate(parameter.value(store));
        }) {}

    const std::string &parameterID() const { return m_parameterID; }
    bool holds(const Datastore &store = datastore()) const { return m_holds(store); }

private:
    std::string m_parameterID;
    std::function<bool(const Datastore &)> m_holds;
};

} // namespace Platform::Tips
