#pragma once

#include <span>
#include <string>
#include <string_view>

// The marketing name of the device the app runs on, for people reading it: the log's start
// banner, the feedback mail and the device details of a sign-in. Nothing branches on it.
class Device {
public:
    Device() = delete;

    // One hardware identifier and its marketing name.
    struct Entry {
        std::string_view identifier;
        std::string_view name;
    };

    // The name of this device, read afresh on every call: its hardware identifier looked up.
    static std::string modelName();
    // The name of `identifier` (exact, case-sensitive): its table name, "Simulator" for arm64,
    // i386 and x86_64, else the identifier unchanged (a newer device, or the empty text).
    static std::string modelName(std::string_view identifier);

    // The name table, phones then tablets.
    static std::span<const Entry> table();
};
