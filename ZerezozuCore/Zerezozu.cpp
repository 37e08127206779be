#include "ZerezozuCore/Zerezozu.h"

#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Uuid.h"

#include <algorithm>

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

Zerezozu::Zerezozu(Init init)
    : m_id(init.id ? std::move(*init.id) : makeUuidString())
    , m_icon(std::move(init.icon))
    , m_name(std::move(init.name))
    , m_options(shared(std::move(init.options)))
    , m_tags(std::move(init.tags))
    , m_allowRepeats(init.allowRepeats)
    , m_hideWeights(init.hideWeights)
    , m_language(init.language ? std::move(init.language) : Locale::current().languageTag())
    , m_lastUsedAt(init.lastUsedAt)
    , m_rank(std::move(init.rank)) {
    // One reading of the clock, so a new decision has equal creation and change times.
    const Date now = Date::now();
    m_createdAt = init.createdAt.value_or(now);
    m_updatedAt = init.updatedAt.value_or(now);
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
        .icon = m_icon,
        .name = m_name,
        .options = options(),
        .allowRepeats = m_allowRepeats,
        .hideWeights = m_hideWeights,
        .language = m_language,
    });
}

void Zerezozu::addTag(std::string_view id) {
    if (!m_tags) {
        m_tags.emplace();
    }
    if (std::find(m_tags->begin(), m_tags->end(), id) == m_tags->end()) {
        m_tags->emplace_back(id);
    }
}

void Zerezozu::removeTag(std::string_view id) {
    if (!m_tags) {
        return;
    }
    std::erase(*m_tags, id);
}

bool Zerezozu::hasTag(std::string_view id) const {
    return m_tags && std::find(m_tags->begin(), m_tags->end(), id) != m_tags->end();
}

std::string Zerezozu::plainText() const {
    std::string text = "# " + m_name + "\n";
    for (std::size_t index = 0; index < options().size(); ++index) {
        if (index > 0) {
            text += '\n';
        }
        text += options()[index].name();
    }
    return text;
}

std::string Zerezozu::description() const {
    return "[Zerezozu id: " + Text::prefix(m_id, 6) + " rank: " + describe(m_rank) +
           " language: " + describe(m_language) +
           " modified: " + ZerezozuCore::describe(m_updatedAt) +
           " allowRepeats: " + describe(m_allowRepeats) +
           " hideWeights: " + describe(m_hideWeights) + "]";
}

bool operator==(const Zerezozu &lhs, const Zerezozu &rhs) {
    return lhs.m_id == rhs.m_id && lhs.m_icon == rhs.m_icon && lhs.m_name == rhs.m_name &&
           (lhs.m_options == rhs.m_options || lhs.options() == rhs.options()) &&
           lhs.m_tags == rhs.m_tags && lhs.m_allowRepeats == rhs.m_allowRepeats &&
           lhs.m_hideWeights == rhs.m_hideWeights && lhs.m_language == rhs.m_language;
}

Json Zerezozu::encode(const JsonEncoder &encoder) const {
    // Only the current snake_case keys are written; the camelCase ones are read for old files.
    return JsonObjectWriter(encoder)
        .encode("id", m_id)
        .encode("name", m_name)
        .encode("options", options())
        .encodeIfPresent("icon", m_icon)
        .encodeIfPresent("tags", m_tags)
        .encodeIfPresent("language", m_language)
        .encodeIfPresent("rank", m_rank)
        .encodeIfPresent("allow_repeats", m_allowRepeats)
        .encodeIfPresent("hide_weights", m_hideWeights)
        .encodeIfPresent("created_at", m_createdAt)
        .encodeIfPresent("updated_at", m_updatedAt)
        .encodeIfPresent("last_used_at", m_lastUsedAt)
        .encodeIfPresent("record_data", m_recordData)
        .take();
}

Zerezozu Zerezozu::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    Zerezozu zerezozu;
    zerezozu.m_id = object.decode<std::string>("id");
    zerezozu.m_icon = object.decodeIfPresent<std::string>("icon");
    zerezozu.m_name = object.decode<std::string>("name");
    if (const std::optional<JsonCoderSettings::Limits> &limits = value.settings().limits) {
        object.limitArraySize("options", limits->maximumOptions, "options");
    }
    zerezozu.setOptions(object.decode<std::vector<Option>>("options"));
    zerezozu.m_tags = object.decodeIfPresent<std::vector<std::string>>("tags");
    zerezozu.m_language = object.decodeIfPresent<std::string>("language");
    zerezozu.m_rank = object.decodeIfPresent<std::string>("rank");
    zerezozu.m_allowRepeats = object.decodeIfPresent<bool>("allow_repeats", "allowRepeats");
    zerezozu.m_hideWeights = object.decodeIfPresent<bool>("hide_weights", "hideWeights");
    zerezozu.m_createdAt = object.decodeIfPresent<Date>("created_at", "createdAt");
    zerezozu.m_updatedAt = object.decodeIfPresent<Date>("updated_at", "updatedAt");
    zerezozu.m_lastUsedAt = object.decodeIfPresent<Date>("last_used_at", "lastUsedAt");
    zerezozu.m_recordData = object.decodeIfPresent<Bytes>("record_data", "recordData");
    return zerezozu;
}

} // namespace ZerezozuCore
