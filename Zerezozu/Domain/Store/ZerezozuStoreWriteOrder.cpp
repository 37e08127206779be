#include "Zerezozu/Domain/Store/ZerezozuStoreWriteOrder.h"

#include <algorithm>

std::uint64_t ZerezozuStoreWriteOrder::storeWriteAsked() {
    const std::lock_guard lock(m_mutex);
    return ++m_asked;
}

std::uint64_t ZerezozuStoreWriteOrder::lastStoreWriteAsked() const {
    const std::lock_guard lock(m_mutex);
    return m_asked;
}

void ZerezozuStoreWriteOrder::setBeforeStoreWrite(Write write) {
    const std::lock_guard lock(m_mutex);
    m_beforeStoreWrite = std::move(write);
}

void ZerezozuStoreWriteOrder::runBeforeStoreWrite() const {
    Write write;
    {
        const std::lock_guard lock(m_mutex);
        write = m_beforeStoreWrite;
    }
    if (write) {
        write();
    }
}

void ZerezozuStoreWriteOrder::storeWriteEnded(std::uint64_t number, bool saved) {
    {
        const std::lock_guard lock(m_mutex);
        m_ended = std::max(m_ended, number);
        if (saved) {
            m_saved = std::max(m_saved, number);
        }
    }
    m_endedSignal.notify_all();
}

void ZerezozuStoreWriteOrder::addAfterStoreWrites(std::string key, Write write) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_waiting, [&key](const Waiting &waiting) { return waiting.key == key; });
    m_waiting.push_back({std::move(key), m_asked, std::move(write)});
}

void ZerezozuStoreWriteOrder::runSatisfied() {
    for (;;) {
        Write write;
        {
            const std::lock_guard lock(m_mutex);
            // In the order added: a later write may describe more than an earlier one, never
            // less, so none overtakes another.
            if (m_waiting.empty() || m_waiting.front().after > m_saved) {
                return;
            }
            write = std::move(m_waiting.front().write);
            m_waiting.erase(m_waiting.begin());
        }
        write();
    }
}

bool ZerezozuStoreWriteOrder::waitUntilEnded(std::uint64_t number) {
    std::unique_lock lock(m_mutex);
    m_endedSignal.wait(lock, [this, number] { return m_ended >= number; });
    return m_saved >= number;
}
