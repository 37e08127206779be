/*
 * Maps the kind of a sort order to a translation id; the "//%" lines give Qt's translation tools
 * the source text.
 */
#include "Zerezozu/Domain/Extensions/SortType+Utils.h"

QString title(const ZerezozuCore::SortType &sortType) {
    using Kind = ZerezozuCore::SortType::Kind;
    switch (sortType.kind()) {
    case Kind::name:
        //% "Name"
        return qtTrId("common_name");
    case Kind::createdAt:
        //% "Date Created"
        return qtTrId("common_date_created");
    case Kind::updatedAt:
        //% "Date Modified"
        return qtTrId("common_date_modified");
    case Kind::lastUsedAt:
        //% "Recently Used"
        return qtTrId("common_recently_used");
    // Leaves the switch to share the final return with any unlisted kind.
    case Kind::custom:
        break;
    }
    //% "Manual"
    return qtTrId("common_manual");
}
