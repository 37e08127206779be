/*
 * Converts the moderation records and request bodies to and from JSON, and holds the text rules
 * for a moderator's edits. Two tables tie each reason to its code and serve the lookups, the lists
 * and the JSON decoding alike. An edit goes through make, which tidies the fields, then isValid,
 * which measures them, then encode. Trimming and measuring both walk the text with nextCodePoint,
 * so they agree on what one character is.
 */
#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"

#include "Zerezozu/Domain/Services/RawValueTable.h"
#include "ZerezozuCore/Text.h"

#include <unicode/utf8.h>

using ZerezozuCore::Date;
using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

namespace {

// A new reason needs an enumerator, an entry here and a higher count, both here and in
// allRejectReasons. The texts are what goes into request bodies, so changing one changes what is
// sent.
constexpr RawValueTable<ZerezozuRejectReason, 8> rejectReasons({{
    {ZerezozuRejectReason::lowQuality, "low_quality"},
    {ZerezozuRejectReason::unclearTopic, "unclear_topic"},
    {ZerezozuRejectReason::invalidOptions, "invalid_options"},
    {ZerezozuRejectReason::misleadingMetadata, "misleading_metadata"},
    {ZerezozuRejectReason::duplicateContent, "duplicate_content"},
    {ZerezozuRejectReason::unsuitableForGallery, "unsuitable_for_gallery"},
    {ZerezozuRejectReason::excessivePromotion, "excessive_promotion"},
    {ZerezozuRejectReason::other, "other"},
}});

// Kept apart from the reject table although both contain "other": the enum type says which list a
// code belongs to.
constexpr RawValueTable<ZerezozuBlockReason, 10> blockReasons({{
    {ZerezozuBlockReason::illegalOrProhibited, "illegal_or_prohibited"},
    {ZerezozuBlockReason::sexualContent, "sexual_content"},
    {ZerezozuBlockReason::violenceOrDangerous, "violence_or_dangerous"},
    {ZerezozuBlockReason::hateOrHarassment, "hate_or_harassment"},
    {ZerezozuBlockReason::fraudOrGambling, "fraud_or_gambling"},
    {ZerezozuBlockReason::spamOrAbuse, "spam_or_abuse"},
    {ZerezozuBlockReason::privacyViolation, "privacy_violation"},
    {ZerezozuBlockReason::infringementOrImpersonation, "infringement_or_impersonation"},
    {ZerezozuBlockReason::childSafety, "child_safety"},
    {ZerezozuBlockReason::other, "other"},
}});

// The code point at `offset`, moving past it; ill-formed UTF-8 reads as one negative value
// per bad sequence.
UChar32 nextCodePoint(std::string_view text, std::int32_t &offset) {
    UChar32 codePoint = 0;
    // U8_NEXT is a macro that advances `offset` itself and needs it to be below the length, which
    // the callers' loops ensure. For the bytes C3 A9 at offset 0 it gives U+00E9 and leaves 2.
    // Ill-formed input moves the offset too, so the loops end. Offsets are 32-bit, so the text
    // must be shorter than 2 GiB.
    U8_NEXT(reinterpret_cast<const std::uint8_t *>(text.data()), offset,
            static_cast<std::int32_t>(text.size()), codePoint);
    return codePoint;
}

bool equalTexts(const std::optional<std::string> &a, const std::optional<std::string> &b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    // Presence is equal by now, so testing `a` alone is enough before both are dereferenced.
    return !a || ZerezozuCore::Text::nfcEqual(*a, *b);
}

} // namespace

std::string_view rawValue(ZerezozuRejectReason reason) {
    return rejectReasons.rawValue(reason);
}

std::string_view rawValue(ZerezozuBlockReason reason) {
    return blockReasons.rawValue(reason);
}

std::optional<ZerezozuRejectReason> rejectReasonFromRawValue(std::string_view rawValue) {
    return rejectReasons.fromRawValue(rawValue);
}

std::optional<ZerezozuBlockReason> blockReasonFromRawValue(std::string_view rawValue) {
    return blockReasons.fromRawValue(rawValue);
}

std::array<ZerezozuRejectReason, 8> allRejectReasons() {
    return rejectReasons.allCases();
}

std::array<ZerezozuBlockReason, 10> allBlockReasons() {
    return blockReasons.allCases();
}

// An absent optional leaves its key out. The keys must match those in decode, since nothing else
// links the two.
Json AdminZerezozuListItem::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encodeIfPresent("icon", icon)
        .encode("name", name)
        .encodeIfPresent("description", description)
        .encode("state", state)
        .encode("is_featured", isFeatured)
        .encode("save_count", saveCount)
        .encode("like_count", likeCount)
        .encodeIfPresent("published_at", publishedAt)
        .encode("created_at", createdAt)
        .encode("updated_at", updatedAt)
        .encode("share_link", shareLink)
        .encodeIfPresent("rejected_at", rejectedAt)
        .encodeIfPresent("rejection_reason_code", rejectionReasonCode)
        .encodeIfPresent("rejection_reason_detail", rejectionReasonDetail)
        .encodeIfPresent("blocked_at", blockedAt)
        .encodeIfPresent("block_reason_code", blockReasonCode)
        .encodeIfPresent("block_reason_detail", blockReasonDetail)
        .take();
}

// Designated initialisers have to follow the order of the struct's members, and the fields are
// read in that order. A member that is moved or added in the header must be placed to match here.
AdminZerezozuListItem AdminZerezozuListItem::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return AdminZerezozuListItem{
        .id = object.decode<std::string>("id"),
        .icon = object.decodeIfPresent<std::string>("icon"),
        .name = object.decode<std::string>("name"),
        .description = object.decodeIfPresent<std::string>("description"),
        .state = object.decode<ZerezozuState>("state"),
        .isFeatured = object.decode<bool>("is_featured"),
        .saveCount = object.decode<std::int64_t>("save_count"),
        .likeCount = object.decode<std::int64_t>("like_count"),
        .publishedAt = object.decodeIfPresent<Date>("published_at"),
        .createdAt = object.decode<Date>("created_at"),
        .updatedAt = object.decode<Date>("updated_at"),
        .shareLink = object.decode<std::string>("share_link"),
        .rejectedAt = object.decodeIfPresent<Date>("rejected_at"),
        .rejectionReasonCode = object.decodeIfPresent<std::string>("rejection_reason_code"),
        .rejectionReasonDetail = object.decodeIfPresent<std::string>("rejection_reason_detail"),
        .blockedAt = object.decodeIfPresent<Date>("blocked_at"),
        .blockReasonCode = object.decodeIfPresent<std::string>("block_reason_code"),
        .blockReasonDetail = object.decodeIfPresent<std::string>("block_reason_detail"),
    };
}

// The list item's keys plus the content, language, version and the saved and liked flags. The
// shared keys are spelled out again, so a renamed key has to be changed in both records.
Json AdminZerezozuDetail::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encodeIfPresent("icon", icon)
        .encode("name", name)
        .encodeIfPresent("description", description)
        .encode("detail", detail)
        .encodeIfPresent("language", language)
        .encode("state", state)
        .encodeIfPresent("version", version)
        .encode("is_featured", isFeatured)
        .encode("save_count", saveCount)
        .encode("like_count", likeCount)
        .encode("is_saved", isSaved)
        .encode("is_liked", isLiked)
        .encodeIfPresent("published_at", publishedAt)
        .encode("created_at", createdAt)
        .encode("updated_at", updatedAt)
        .encode("share_link", shareLink)
        .encodeIfPresent("rejected_at", rejectedAt)
        .encodeIfPresent("rejection_reason_code", rejectionReasonCode)
        .encodeIfPresent("rejection_reason_detail", rejectionReasonDetail)
        .encodeIfPresent("blocked_at", blockedAt)
        .encodeIfPresent("block_reason_code", blockReasonCode)
        .encodeIfPresent("block_reason_detail", blockReasonDetail)
        .take();
}

// `detail` is read by its own type's coding, so content that cannot be read affects the whole
// record. The state is read as an enum, while the reason codes stay plain strings.
AdminZerezozuDetail AdminZerezozuDetail::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return AdminZerezozuDetail{
        .id = object.decode<std::string>("id"),
        .icon = object.decodeIfPresent<std::string>("icon"),
        .name = object.decode<std::string>("name"),
        .description = object.decodeIfPresent<std::string>("description"),
        .detail = object.decode<ZerezozuCore::Zerezozu>("detail"),
        .language = object.decodeIfPresent<std::string>("language"),
        .state = object.decode<ZerezozuState>("state"),
        .version = object.decodeIfPresent<std::int64_t>("version"),
        .isFeatured = object.decode<bool>("is_featured"),
        .saveCount = object.decode<std::int64_t>("save_count"),
        .likeCount = object.decode<std::int64_t>("like_count"),
        .isSaved = object.decode<bool>("is_saved"),
        .isLiked = object.decode<bool>("is_liked"),
        .publishedAt = object.decodeIfPresent<Date>("published_at"),
        .createdAt = object.decode<Date>("created_at"),
        .updatedAt = object.decode<Date>("updated_at"),
        .shareLink = object.decode<std::string>("share_link"),
        .rejectedAt = object.decodeIfPresent<Date>("rejected_at"),
        .rejectionReasonCode = object.decodeIfPresent<std::string>("rejection_reason_code"),
        .rejectionReasonDetail = object.decodeIfPresent<std::string>("rejection_reason_detail"),
        .blockedAt = object.decodeIfPresent<Date>("blocked_at"),
        .blockReasonCode = object.decodeIfPresent<std::string>("block_reason_code"),
        .blockReasonDetail = object.decodeIfPresent<std::string>("block_reason_detail"),
    };
}

Json FeatureRequestBody::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder).encode("is_featured", isFeatured).take();
}

FeatureRequestBody FeatureRequestBody::decode(const JsonValue &value) {
    return FeatureRequestBody{.isFeatured = value.object().decode<bool>("is_featured")};
}

// With the name "  Lunch ", an empty icon and an empty description, the result is the name
// "Lunch", no icon and a description that is present but empty. The icon is not trimmed, so one
// consisting of a space stays.
AdminZerezozuContentUpdate
AdminZerezozuContentUpdate::make(std::string_view name, std::optional<std::string> icon,
                                 std::optional<std::string> description) {
    if (icon && icon->empty()) {
        icon.reset();
    }
    return AdminZerezozuContentUpdate{
        .name = trimmingTrimmableWhitespace(name),
        .icon = std::move(icon),
        .description = std::move(description),
    };
}

// Judges the fields as they stand and trims nothing: a name of one space passes unless make has
// removed it first. The limits are inclusive, so 256 letters pass and 257 do not; a variation
// selector after a letter adds nothing.
bool AdminZerezozuContentUpdate::isValid() const {
    // The text itself, not its visible length: a name of variation selectors only is not empty.
    if (name.empty() || visibleLength(name) > maximumNameLength) {
        return false;
    }
    if (icon && visibleLength(*icon) > maximumIconLength) {
        return false;
    }
    // An absent description passes; the order of the test keeps an absent one from being
    // dereferenced.
    return !description || visibleLength(*description) <= maximumDescriptionLength;
}

// Uses encode with an explicit null rather than encodeIfPresent, which would drop the key. An
// empty description is written as an empty string, so it stays distinct from an absent one.
Json AdminZerezozuContentUpdate::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("name", name)
        .encode("icon", icon ? Json(*icon) : Json())
        .encode("description", description ? Json(*description) : Json())
        .take();
}

// Equal edits may differ in their bytes: "é" as U+00E9 equals "e" followed by U+0301. Code that
// compares or hashes the raw strings would disagree with this.
bool operator==(const AdminZerezozuContentUpdate &a, const AdminZerezozuContentUpdate &b) {
    return ZerezozuCore::Text::nfcEqual(a.name, b.name) && equalTexts(a.icon, b.icon) &&
           equalTexts(a.description, b.description);
}

// A fixed list, independent of locale. U+0085 and the zero-width space U+200B are not in it, so
// they stay at the ends of a text.
bool isTrimmableWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// One forward pass finds both ends: `start` settles on the first code point to keep, `end` moves
// past each later one. For "  a b " they end at 2 and 5, giving "a b" with its inner space.
// Ill-formed bytes count as text to keep, so they are never trimmed away.
std::string trimmingTrimmableWhitespace(std::string_view text) {
    std::int32_t offset = 0;
    // The starting values are crossed on purpose: for a text of three spaces they remain 3 and 0,
    // and the final comparison turns that into an empty result.
    std::size_t start = text.size();
    std::size_t end = 0;
    while (offset < static_cast<std::int32_t>(text.size())) {
        const auto before = static_cast<std::size_t>(offset);
        const UChar32 codePoint = nextCodePoint(text, offset);
        if (codePoint < 0 || !isTrimmableWhitespace(static_cast<char32_t>(codePoint))) {
            start = std::min(start, before);
            end = static_cast<std::size_t>(offset);
        }
    }
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

// Counts code points, not bytes or what a reader sees as one character. U+2764 with U+FE0F counts
// 1, a flag made of two regional indicators counts 2, and a joiner inside an emoji sequence counts
// as well. Each ill-formed sequence counts 1.
std::size_t visibleLength(std::string_view text) {
    std::size_t count = 0;
    std::int32_t offset = 0;
    while (offset < static_cast<std::int32_t>(text.size())) {
        const UChar32 codePoint = nextCodePoint(text, offset);
        if (codePoint != 0xFE0E && codePoint != 0xFE0F) {
            ++count;
        }
    }
    return count;
}

namespace ZerezozuCore {

// Reads through the table that rawValue writes from, so both directions share one spelling. The
// moderator records do not pass through here, as they keep their codes as strings.
ZerezozuRejectReason JsonCoding<ZerezozuRejectReason>::decode(const JsonValue &value) {
    return decodeRawValue(value, rejectReasons, "ZerezozuRejectReason");
}

ZerezozuBlockReason JsonCoding<ZerezozuBlockReason>::decode(const JsonValue &value) {
    return decodeRawValue(value, blockReasons, "ZerezozuBlockReason");
}

} // namespace ZerezozuCore
