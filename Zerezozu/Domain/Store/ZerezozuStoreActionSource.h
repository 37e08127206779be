#pragma once

#include <string_view>

// Who started a dispatch. Only two rules look at it: changes from `sync` are not stamped and
// queue nothing for sync, so what comes from the cloud never echoes back; and only `user`
// selects a decision it adds. The other sources behave like `user`.
enum class ZerezozuStoreActionSource {
    user = 0,
    sync = 1,
    dataImport = 2,
    rankMigration = 3,
};

// The case name, for log lines and test output.
std::string_view name(ZerezozuStoreActionSource source);
