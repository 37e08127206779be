#include "Zerezozu/Domain/Store/LocalStore.h"

#include "Zerezozu/Domain/Store/CloudChangesMerge.h"

#include <utility>

std::vector<Platform::Cloud::RecordID> LocalStore::apply(const CloudChanges &changes) {
    CloudChangesMerge merged = merge(changes);
    std::vector<Platform::Cloud::RecordID> resend = merged.resend;
    install(std::move(merged));
    return resend;
}
