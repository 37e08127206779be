#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder for one test, removed with everything in it afterwards. Its name starts with
// `stem`, so a folder left behind by a crashed run says which tests made it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view stem = "wheelwise-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
