/*
 * Maps each source to a fixed text; the switch has no default, so compiler warnings can point out
 * an enumerator added without one.
 */
#include "Zerezozu/Domain/Store/ZerezozuStoreActionSource.h"

std::string_view name(ZerezozuStoreActionSource source) {
    switch (source) {
    case ZerezozuStoreActionSource::user:
        return "user";
    case ZerezozuStoreActionSource::sync:
        return "sync";
    case ZerezozuStoreActionSource::dataImport:
        return "dataImport";
    case ZerezozuStoreActionSource::rankMigration:
        return "rankMigration";
    }
    return "user"; // unreachable: every case returns
}
