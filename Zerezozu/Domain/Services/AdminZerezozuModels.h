#pragma once

#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The records of the moderation interface: the moderator's view of a public decision, the bodies
// of the moderation requests with their reason codes, and the two text rules the moderator's
// edits and reasons share. Reading and writing follow the rules of ZerezozuServiceModels.h; the
// reason codes of a moderator record are kept as the server's text, so an unknown code never
// fails a reply.

// One decision in a moderator's list.
struct AdminZerezozuListItem {
    static constexpr std::string_view typeName = "AdminZerezozuListItem";

    std::string id;
    std::optional<std::string> icon;
    std::string name;
    std::optional<std::string> description;
    ZerezozuState state;
    bool isFeatured;
    std::int64_t saveCount;
    std::int64_t likeCount;
    std::optional<ZerezozuCore::Date> publishedAt;
    ZerezozuCore::Date createdAt;
    ZerezozuCore::Date updatedAt;
    std::string shareLink;
    std::optional<ZerezozuCore::Date> rejectedAt;
    std::optional<std::string> rejectionReasonCode;
    std::optional<std::string> rejectionReasonDetail;
    std::optional<ZerezozuCore::Date> blockedAt;
    std::optional<std::string> blockReasonCode;
    std::optional<std::string> blockReasonDetail;

    // Exactly when there is a block date; the reason fields play no part.
    bool isBlocked() const { return blockedAt.has_value(); }

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static AdminZerezozuListItem decode(const ZerezozuCore::JsonValue &value);
};

// One decision with its content as a moderator sees it: the reply of every moderation request.
struct AdminZerezozuDetail {
    static constexpr std::string_view typeName = "AdminZerezozuDetail";

    std::string id;
    std::optional<std::string> icon;
    std::string name;
    std::optional<std::string> description;
    ZerezozuCore::Zerezozu detail;
    std::optional<std::string> language;
    ZerezozuState state;
    std::optional<std::int64_t> version;
    bool isFeatured;
    std::int64_t saveCount;
    std::int64_t likeCount;
    bool isSaved;
    bool isLiked;
    std::optional<ZerezozuCore::Date> publishedAt;
    ZerezozuCore::Date createdAt;
    ZerezozuCore::Date updatedAt;
    std::string shareLink;
    std::optional<ZerezozuCore::Date> rejectedAt;
    std::optional<std::string> rejectionReasonCode;
    std::optional<std::string> rejectionReasonDetail;
    std::optional<ZerezozuCore::Date> blockedAt;
    std::optional<std::string> blockReasonCode;
    std::optional<std::string> blockReasonDetail;

    bool isBlocked() const { return blockedAt.has_value(); }

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static AdminZerezozuDetail decode(const ZerezozuCore::JsonValue &value);
};

// Why a moderator rejects a decision, in the order the reason list shows them.
enum class ZerezozuRejectReason {
    lowQuality,
    unclearTopic,
    invalidOptions,
    misleadingMetadata,
    duplicateContent,
    unsuitableForGallery,
    excessivePromotion,
    other,
};

// Why a moderator blocks a decision, in the order the reason list shows them.
enum class ZerezozuBlockReason {
    illegalOrProhibited,
    sexualContent,
    violenceOrDangerous,
    hateOrHarassment,
    fraudOrGambling,
    spamOrAbuse,
    privacyViolation,
    infringementOrImpersonation,
    childSafety,
    other,
};

std::string_view rawValue(ZerezozuRejectReason reason);
std::string_view rawValue(ZerezozuBlockReason reason);
std::optional<ZerezozuRejectReason> rejectReasonFromRawValue(std::string_view rawValue);
std::optional<ZerezozuBlockReason> blockReasonFromRawValue(std::string_view rawValue);
std::array<ZerezozuRejectReason, 8> allRejectReasons();
std::array<ZerezozuBlockReason, 10> allBlockReasons();

// The body of rejecting or blocking: the reason's code, and the detail text when there is one.
template<class Reason>
struct AdminActionReasonRequestBody {
    Reason reasonCode;
    std::optional<std::string> reasonDetail;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const {
        return ZerezozuCore::JsonObjectWriter(encoder)
            .encode("reason_code", std::string(rawValue(reasonCode)))
            .encodeIfPresent("reason_detail", reasonDetail)
            .take();
    }
};

// The body of featuring (true) or unfeaturing (false) a decision.
struct FeatureRequestBody {
    static constexpr std::string_view typeName = "FeatureRequestBody";

    bool isFeatured;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static FeatureRequestBody decode(const ZerezozuCore::JsonValue &value);
};

// The moderator's edit of a decision's name, icon and description. Unlike every other body it
// leaves no key out: an absent icon or description is written as null.
struct AdminZerezozuContentUpdate {
    static constexpr std::size_t maximumNameLength = 256;
    static constexpr std::size_t maximumIconLength = 16;
    static constexpr std::size_t maximumDescriptionLength = 2000;

    std::string name;
    std::optional<std::string> icon;
    std::optional<std::string> description;

    // From the edit fields: the name trimmed of trimmableWhitespace, an empty icon made absent,
    // the description unchanged (an empty one stays empty).
    static AdminZerezozuContentUpdate make(std::string_view name, std::optional<std::string> icon,
                                           std::optional<std::string> description);

    // Whether the body may be sent: a name that is not empty and at most 256 counted, an icon of
    // at most 16 and a description of at most 2000 (visibleLength).
    bool isValid() const;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;

    // Texts compare as Unicode text (canonically equivalent sequences are equal); an absent and
    // an empty text differ.
    friend bool operator==(const AdminZerezozuContentUpdate &a,
                           const AdminZerezozuContentUpdate &b);
};

// Whether a code point is one moderation texts are trimmed of: the 25 of U+0009…U+000D, U+0020,
// U+00A0, U+1680, U+2000…U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
bool isTrimmableWhitespace(char32_t codePoint);
// The text without trimmable whitespace at either end.
std::string trimmingTrimmableWhitespace(std::string_view text);
// The length limits' measure: the text's Unicode scalars, leaving out U+FE0E and U+FE0F.
std::size_t visibleLength(std::string_view text);

namespace ZerezozuCore {

template<>
struct JsonTypeName<ZerezozuRejectReason> {
    static std::string name() { return "ZerezozuRejectReason"; }
};
template<>
struct JsonCoding<ZerezozuRejectReason> {
    static Json encode(ZerezozuRejectReason reason, const JsonEncoder &) {
        return std::string(rawValue(reason));
    }
    static ZerezozuRejectReason decode(const JsonValue &value);
};

template<>
struct JsonTypeName<ZerezozuBlockReason> {
    static std::string name() { return "ZerezozuBlockReason"; }
};
template<>
struct JsonCoding<ZerezozuBlockReason> {
    static Json encode(ZerezozuBlockReason reason, const JsonEncoder &) {
        return std::string(rawValue(reason));
    }
    static ZerezozuBlockReason decode(const JsonValue &value);
};

} // namespace ZerezozuCore
