// Compiled into every test program: the simulated cloud (WHEELWISE_CLOUD) lives in a temporary
// folder of the program's own from before main() until exit, whatever the environment it was
// started from says, so that no test ever reaches the user's cloud accounts. Tests that need a
// fresh cloud of their own still set one (TemporaryStorage does).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class CloudSandbox {
public:
    CloudSandbox() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) {
            base = "/tmp";
        }
        std::string pattern = (base / "wheelwise-test-cloud-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            // No folder, no cloud: a root that cannot be made keeps every account out of reach.
            pattern = (base / "wheelwise-test-cloud-unavailable").string();
        } else {
            m_folder = pattern;
        }
        ::setenv("WHEELWISE_CLOUD", pattern.c_str(), 1);
    }
    CloudSandbox(const CloudSandbox &) = delete;
    CloudSandbox &operator=(const CloudSandbox &) = delete;
    ~CloudSandbox() {
        if (!m_folder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_folder, error);
        }
    }

private:
    std::filesystem::path m_folder;
};

const CloudSandbox sandbox;

} // namespace
