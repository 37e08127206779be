/*
 * Filters the user's ranked tags by the chosen ids, which gives rank order, drops unknown ids and
 * removes duplicates.
 */
#include "Zerezozu/Interface/UI/Tag/TagIDList.h"

std::vector<std::string> tagIDList(const std::set<std::string> &selectedTagIDs,
                                   const ZerezozuCore::UserData &userData) {
    std::vector<std::string> ids;
    for (const ZerezozuCore::Tag &tag : userData.rankedTags()) {
        if (selectedTagIDs.contains(tag.id())) {
            ids.push_back(tag.id());
        }
    }
    return ids;
}

// Only converts the strings and gathers them in a set; order and filtering come from the overload
// above.
std::vector<std::string> tagIDList(const QStringList &selectedTagIDs,
                                   const ZerezozuCore::UserData &userData) {
    std::set<std::string> ids;
    for (const QString &id : selectedTagIDs) {
        ids.insert(id.toStdString());
    }
    return tagIDList(ids, userData);
}
