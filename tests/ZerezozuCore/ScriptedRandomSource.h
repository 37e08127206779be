#pragma once

#include "ZerezozuCore/SecureRandom.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <stdexcept>
#include <vector>

namespace ZerezozuCore::Testing {

// A random source that hands out chosen 64-bit values, each as the eight bytes that
// `RandomSource::nextUInt64()` reads back as that value. Running out is a test failure, thrown.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<std::uint64_t> values) {
        for (std::uint64_t value : values)
            push(value);
    }

    void push(std::uint64_t value) {
        for (int i = 0; i < 8; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    void fill(std::span<std::uint8_t> bytes) override {
        if (bytes.size() > bytes_.size())
            throw std::runtime_error("scripted random source ran out of values");
        for (std::uint8_t &byte : bytes) {
            byte = bytes_.front();
            bytes_.pop_front();
        }
        consumed_ += bytes.size();
    }

    std::size_t bytesLeft() const { return bytes_.size(); }
    std::size_t bytesConsumed() const { return consumed_; }

private:
    std::deque<std::uint8_t> bytes_;
    std::size_t consumed_ = 0;
};

} // namespace ZerezozuCore::Testing
