#include "ZerezozuCore/Zerezozu.h"

#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Uuid.h"

#include <algorithm>
#include <atomic>

namespace ZerezozuCore {
namespace {

std::string describe(const std::optional<std::string> &text) {
    return text ? *text : "nil";
}

std::string describe(const std::optional<bool> &flag) {
    if (!flag) {
        return "nil";
    }
    return *flag ? "true" : "false";
}

} // namespace

Zerezozu::Zerezozu()
    : m_fields(std::make_shared<Fields>()) {}

Zerezozu::Zerezozu(Init init)
    : m_fields(std::make_shared<Fields>(Fields{
          .id = init.id ? std::move(*init.id) : makeUuidString(),
          .icon = std::move(init.icon),
          .name = std::move(init.name),
          .nameKey = {},
          .options = shared(std::move(init.options)),
          .tags = std::move(init.tags),
          .allowRepeats = init.allowRepeats,
          .hideWeights = init.hideWeights,
          .language = init.language ? std::move(init.language) : Locale::current().languageTag(),
          .createdAt = std::nullopt,
          .updatedAt = std::nullopt,
          .lastUsedAt = init.lastUsedAt,
          .rank = std::move(init.rank),
          .recordData = std::nullopt,
      })) {
    // One reading of the clock, so a new decision has equal creation and change times.
    const Date now = Date::now();
    m_fields->createdAt = init.createdAt.value_or(now);
    m_fields->updatedAt = init.updatedAt.value_or(now);
}

Zerezozu::Fields &Zerezozu::edit() {
    // Alone with them, no other decision (on any thread) can reach them: they change in place.
    if (m_fields.use_count() > 1) {
        m_fields = std::make_shared<Fields>(*m_fields);
    } else {
        // A copy let go of on another thread has finished its reads before its count went.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *m_fields;
}

const std::vector<Option> &Zerezozu::noOptions() {
    static const std::vector<Option> none;
    return none;
}

std::shared_ptr<const std::vector<Option>> Zerezozu::shared(std::vector<Option> options) {
    if (options.empty()) {
        return nullptr;
    }
    return std::make_shared<const std::vector<Option>>(std::move(options));
}

Zerezozu Zerezozu::copy() const {
    return Zerezozu({
        .icon = m_fields->icon,
        .name = m_fields->name,
        .options = options(),
        .allowRepeats = m_fields->allowRepeats,
        .hideWeights = m_fields->hideWeights,
        .language = m_fields->language,
    });
}

void Zerezozu::addTag(std::string_view id) {
    if (hasTag(id)) {
        return;
    }
    std::optional<std::vector<std::string>> &tags = edit().tags;
    if (!tags) {
        tags.emplace();
    }
    if (std::find(tags->begin(), tags->end(), id) == tags->end()) {
        tags->emplace_back(id);
    }
}

void Zerezozu::removeTag(std::string_view id) {
    if (!hasTag(id)) {
        return;
    }
    std::erase(*edit().tags, id);
}

bool Zerezozu::hasTag(std::string_view id) const {
    return m_fields->tags &&
           std::find(m_fields->tags->begin(), m_fields->tags->end(), id) != m_fields->tags->end();
}

std::string Zerezozu::plainText() const {
    std::string text = "# " + m_fields->name + "\n";
    for (std::size_t index = 0; index < options().size(); ++index) {
        if (index > 0) {
            text += '\n';
        }
        text += options()[index].name();
    }
    return text;
}

std::string Zerezozu::description() const {
    return "[Zerezozu id: " + Text::prefix(m_fields->id, 6) + " rank: " + describe(m_fields->rank) +
           " language: " + describe(m_fields->language) +
           " modified: " + ZerezozuCore::describe(m_fields->updatedAt) +
           " allowRepeats: " + describe(m_fields->allowRepeats) +
           " hideWeights: " + describe(m_fields->hideWeights) + "]";
}

bool operator==(const Zerezozu &lhs, const Zerezozu &rhs) {
    return lhs.m_fields->id == rhs.m_fields->id && lhs.m_fields->icon == rhs.m_fields->icon &&
           lhs.m_fields->name == rhs.m_fields->name &&
           (lhs.m_fields->options == rhs.m_fields->options || lhs.options() == rhs.options()) &&
           lhs.m_fields->tags == rhs.m_fields->tags &&
           lhs.m_fields->allowRepeats == rhs.m_fields->allowRepeats &&
           lhs.m_fields->hideWeights == rhs.m_fields->hideWeights &&
           lhs.m_fields->language == rhs.m_fields->language;
}

Json Zerezozu::encode(const JsonEncoder &encoder) const {
    // Only the current snake_case keys are written; the camelCase ones are read for old files.
    return JsonObjectWriter(encoder)
        .encode("id", m_fields->id)
        .encode("name", m_fields->name)
        .encode("options", options())
        .encodeIfPresent("icon", m_fields->icon)
        .encodeIfPresent("tags", m_fields->tags)
        .encodeIfPresent("language", m_fields->language)
        .encodeIfPresent("rank", m_fields->rank)
        .encodeIfPresent("allow_repeats", m_fields->allowRepeats)
        .encodeIfPresent("hide_weights", m_fields->hideWeights)
        .encodeIfPresent("created_at", m_fields->createdAt)
        .encodeIfPresent("updated_at", m_fields->updatedAt)
        .encodeIfPresent("last_used_at", m_fields->lastUsedAt)
        .encodeIfPresent("record_data", m_fields->recordData)
        .take();
}

Zerezozu Zerezozu::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    Zerezozu zerezozu;
    Fields &fields = *zerezozu.m_fields;
    fields.id = object.decode<std::string>("id");
    fields.icon = object.decodeIfPresent<std::string>("icon");
    fields.name = object.decode<std::string>("name");
    if (const std::optional<JsonCoderSettings::Limits> &limits = value.settings().limits) {
        object.limitArraySize("options", limits->maximumOptions, "options");
    }
    zerezozu.setOptions(object.decode<std::vector<Option>>("options"));
    fields.tags = object.decodeIfPresent<std::vector<std::string>>("tags");
    fields.language = object.decodeIfPresent<std::string>("language");
    fields.rank = object.decodeIfPresent<std::string>("rank");
    fields.allowRepeats = object.decodeIfPresent<bool>("allow_repeats", "allowRepeats");
    fields.hideWeights = object.decodeIfPresent<bool>("hide_weights", "hideWeights");
    fields.createdAt = object.decodeIfPresent<Date>("created_at", "createdAt");
    fields.updatedAt = object.decodeIfPresent<Date>("updated_at", "updatedAt");
    fields.lastUsedAt = object.decodeIfPresent<Date>("last_used_at", "lastUsedAt");
    fields.recordData = object.decodeIfPresent<Bytes>("record_data", "recordData");
    return zerezozu;
}

} // namespace ZerezozuCore
