#include "Platform/Cloud/Record.h"

#include <utility>

namespace Platform::Cloud {

Record::Record(std::string recordType, RecordID recordID)
    : m_recordType(std::move(recordType))
    , m_recordID(std::move(recordID)) {}

} // namespace Platform::Cloud
