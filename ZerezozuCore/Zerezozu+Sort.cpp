#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Zerezozu.h"

namespace ZerezozuCore {
namespace {

// The outcome of a three-way comparison as localizedCompare reports it.
constexpr int less = -1;
constexpr int greater = 1;

// Names that compare as the same go before each other neither way.
bool nameGoesBefore(const Zerezozu &lhs, const Zerezozu &rhs, int expected) {
    return Text::localizedCompare(lhs.name(), rhs.name()) == expected;
}

// A decision never dated counts as older than every dated one.
Date orDistantPast(const std::optional<Date> &date) {
    return date.value_or(Date::distantPast());
}

bool dateGoesBefore(const Zerezozu &lhs, const Zerezozu &rhs, const std::optional<Date> &lhsDate,
                    const std::optional<Date> &rhsDate, int expected) {
    const Date left = orDistantPast(lhsDate);
    const Date right = orDistantPast(rhsDate);
    if (left == right) {
        // Ties go by name in the same direction as the dates.
        return nameGoesBefore(lhs, rhs, expected);
    }
    return expected == less ? left < right : left > right;
}

} // namespace

bool Zerezozu::compare(const Zerezozu &lhs, const Zerezozu &rhs, const SortType &sortType) {
    const int expected = sortType.order() == SortOrder::forward ? less : greater;
    switch (sortType.kind()) {
    case SortType::Kind::name:
        return nameGoesBefore(lhs, rhs, expected);
    case SortType::Kind::createdAt:
        return dateGoesBefore(lhs, rhs, lhs.createdAt(), rhs.createdAt(), expected);
    case SortType::Kind::updatedAt:
        return dateGoesBefore(lhs, rhs, lhs.updatedAt(), rhs.updatedAt(), expected);
    case SortType::Kind::lastUsedAt:
        return dateGoesBefore(lhs, rhs, lhs.lastUsedAt(), rhs.lastUsedAt(), expected);
    case SortType::Kind::custom:
        break;
    }
    // Rank keys are ASCII, so plain byte order is their order; an unranked decision comes first.
    // Equal ranks (or none on both sides) fall back to names; custom has no direction of its
    // own and takes the descending outcome, so those go from Z to A.
    const std::string lhsRank = lhs.rank().value_or(std::string());
    const std::string rhsRank = rhs.rank().value_or(std::string());
    if (lhsRank == rhsRank) {
        return nameGoesBefore(lhs, rhs, expected);
    }
    return lhsRank < rhsRank;
}

bool operator<(const Zerezozu &lhs, const Zerezozu &rhs) {
    const Date left = orDistantPast(lhs.updatedAt());
    const Date right = orDistantPast(rhs.updatedAt());
    if (left != right) {
        return left < right;
    }
    return nameGoesBefore(lhs, rhs, less);
}

} // namespace ZerezozuCore
