#pragma once

#include "Platform/Tips/Datastore.h"

#include <filesystem>

namespace Platform::Tips {

// The datastore kept in one JSON file, so parameters, display counts and closed tips survive
// relaunches. Every change rewrites the file atomically (mode 0600). A file that does not read
// is set aside as "<file>.corrupt-<timestamp>" and the datastore starts empty; a write that
// fails keeps the state in memory and is logged (category "wheelwise.tips").
class FileDatastore : public Datastore {
    Q_OBJECT

public:
    explicit FileDatastore(std::filesystem::path file);

    // <home>/Library/Application Support/Tips/datastore.json
    static std::filesystem::path defaultFile();

    const std::filesystem::path &file() const { return m_file; }

    // Also makes sure the file's folder exists: TipsError::tipsDatastoreUnavailable when not.
    void configure(const TipsConfiguration &configuration) override;

protected:
    void stateDidChange() override;

private:
    void load();

    std::filesystem::path m_file;
};

} // namespace Platform::Tips
