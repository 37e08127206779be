#pragma once

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/Text.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZerezozuCore {

class RandomSource;

// One decision: a named wheel of options with its icon, tags, own wheel settings, content
// language, timestamps, custom-order rank and the sync subsystem's opaque record data.
class Zerezozu {
public:
    static constexpr std::string_view typeName = "Zerezozu";
    // Its encode() is one JsonObjectWriter chain, so its text is written without a tree.
    static constexpr bool encodesAsOneObject = true;
    // Shown as the result when nothing can be drawn.
    static constexpr std::string_view resultPlaceholder = "???";
    // Shown for a decision without its own icon (U+1F914 THINKING FACE).
    static constexpr std::string_view defaultIcon = "\xF0\x9F\xA4\x94";

    // The outcome of validation; the first rule that applies decides.
    enum class ValidateType {
        valid,
        emptyName,
        notEnoughOption,
    };

    // Arguments of the initialiser, in their declared order. A missing id becomes a new UUID,
    // a missing language the current locale's language tag, missing creation and change dates
    // the current instant (the same one for both). Every field has a default, so callers name
    // only what they give: Zerezozu({.name = "Lunch", .options = {...}}).
    struct Init {
        std::optional<std::string> id{};
        std::optional<std::string> icon{};
        std::string name{};
        std::vector<Option> options{};
        std::optional<std::vector<std::string>> tags{};
        std::optional<bool> allowRepeats{};
        std::optional<bool> hideWeights{};
        std::optional<std::string> language{};
        std::optional<Date> createdAt{};
        std::optional<Date> updatedAt{};
        std::optional<Date> lastUsedAt{};
        std::optional<std::string> rank{};
    };

    explicit Zerezozu(Init init);
    // Copies share the fields; moves copy, so that a moved-from decision stays whole.
    Zerezozu(const Zerezozu &) = default;
    Zerezozu &operator=(const Zerezozu &) = default;
    ~Zerezozu() = default;

    // A new decision with this one's content: new id, fresh timestamps, no tags, rank, last use
    // or sync data. The options keep their ids.
    Zerezozu copy() const;

    const std::string &id() const { return m_fields->id; }
    // Whether the two are copies of one decision, neither changed since: they then share
    // everything, down to where their texts are.
    bool sharesFieldsWith(const Zerezozu &other) const { return m_fields == other.m_fields; }

    const std::optional<std::string> &icon() const { return m_fields->icon; }
    void setIcon(std::optional<std::string> icon) { edit().icon = std::move(icon); }

    const std::string &name() const { return m_fields->name; }
    void setName(std::string name) {
        Fields &fields = edit();
        fields.name = std::move(name);
        fields.nameKey.reset();
    }

    const std::vector<Option> &options() const {
        return m_fields->options ? *m_fields->options : noOptions();
    }
    void setOptions(std::vector<Option> options) { edit().options = shared(std::move(options)); }

    const std::optional<std::vector<std::string>> &tags() const { return m_fields->tags; }
    void setTags(std::optional<std::vector<std::string>> tags) { edit().tags = std::move(tags); }

    const std::optional<bool> &allowRepeats() const { return m_fields->allowRepeats; }
    void setAllowRepeats(std::optional<bool> allowRepeats) { edit().allowRepeats = allowRepeats; }

    const std::optional<bool> &hideWeights() const { return m_fields->hideWeights; }
    void setHideWeights(std::optional<bool> hideWeights) { edit().hideWeights = hideWeights; }

    const std::optional<std::string> &language() const { return m_fields->language; }
    void setLanguage(std::optional<std::string> language) { edit().language = std::move(language); }

    const std::optional<Date> &createdAt() const { return m_fields->createdAt; }
    void setCreatedAt(std::optional<Date> createdAt) { edit().createdAt = createdAt; }

    const std::optional<Date> &updatedAt() const { return m_fields->updatedAt; }
    void setUpdatedAt(std::optional<Date> updatedAt) { edit().updatedAt = updatedAt; }

    const std::optional<Date> &lastUsedAt() const { return m_fields->lastUsedAt; }
    void setLastUsedAt(std::optional<Date> lastUsedAt) { edit().lastUsedAt = lastUsedAt; }

    const std::optional<std::string> &rank() const { return m_fields->rank; }
    void setRank(std::optional<std::string> rank) { edit().rank = std::move(rank); }

    const std::optional<Bytes> &recordData() const { return m_fields->recordData; }
    void setRecordData(std::optional<Bytes> recordData) {
        edit().recordData = std::move(recordData);
    }

    // Appends the tag id unless it is there already; afterwards there always is a tag list.
    void addTag(std::string_view id);
    // Removes every entry equal to the id; an absent list stays absent.
    void removeTag(std::string_view id);
    bool hasTag(std::string_view id) const;

    // "# " + name, a line feed, then every option's name on its own line.
    std::string plainText() const;
    // For log lines.
    std::string description() const;

    // ---- Validity and values derived from the options ----

    ValidateType validateType() const;
    // The valid options in list order.
    std::vector<Option> validOptions() const;
    // A name and at least two valid options.
    bool isValid() const;
    // Some valid option is enabled and has an unset or positive weight.
    bool hasEnabledOptions() const;
    // No name and no valid option: a decision not yet filled in.
    bool isEmpty() const;
    // Some option has its own weight set to a value other than 1.
    bool isWeightApplied() const;
    // The effective weights of the valid options, enabled or not.
    float totalWeight() const;
    // This decision with only its valid options, or nothing when it is not valid.
    std::optional<Zerezozu> normalized() const;

    // The name of an option drawn by weight from all options; nothing when none can be drawn.
    std::optional<std::string> draw() const;
    std::optional<std::string> draw(RandomSource &random) const;
    // The position in the list of an option drawn by weight.
    static std::optional<std::size_t> draw(const std::vector<Option> &options);
    static std::optional<std::size_t> draw(const std::vector<Option> &options,
                                           RandomSource &random);

    // ---- Ordering ----

    // Whether lhs goes before rhs under the sort type; strict (false both ways for equals).
    static bool compare(const Zerezozu &lhs, const Zerezozu &rhs, const SortType &sortType);
    // Copies of the decisions stably sorted by compare(), in the very order stableSort() with
    // compare() gives. Instead of comparing names pair by pair, each name's collation key is
    // worked out once and kept with the given decision (and the copies made of it afterwards)
    // for the next sort.
    static std::vector<Zerezozu> sorted(const std::vector<Zerezozu> &decisions,
                                        const SortType &sortType);
    // The positions of the decisions in the order sorted() gives, without copying one.
    static std::vector<std::size_t> sortedOrder(const std::vector<Zerezozu> &decisions,
                                                const SortType &sortType);
    // The natural order: by change date (absent first), then by name.
    friend bool operator<(const Zerezozu &lhs, const Zerezozu &rhs);

    // Compares content, not bookkeeping: dates, rank and record data take no part.
    friend bool operator==(const Zerezozu &lhs, const Zerezozu &rhs);

    Json encode(const JsonEncoder &encoder) const;
    static Zerezozu decode(const JsonValue &value);

private:
    // What a decision holds. Shared by its copies until one of them changes (copy on write):
    // each change of the store copies the whole list, which then costs one count per decision.
    struct Fields {
        std::string id;
        std::optional<std::string> icon;
        std::string name;
        // The name's collation key, once a sort has asked for it.
        Text::CollationKeyCache nameKey;
        // None when there are no options; shared further with the decisions given the same
        // options.
        std::shared_ptr<const std::vector<Option>> options;
        std::optional<std::vector<std::string>> tags;
        std::optional<bool> allowRepeats;
        std::optional<bool> hideWeights;
        std::optional<std::string> language;
        std::optional<Date> createdAt;
        std::optional<Date> updatedAt;
        std::optional<Date> lastUsedAt;
        std::optional<std::string> rank;
        std::optional<Bytes> recordData;
    };

    // Decoding fills in nothing, so it starts from an empty record.
    Zerezozu();

    static const std::vector<Option> &noOptions();
    static std::shared_ptr<const std::vector<Option>> shared(std::vector<Option> options);
    // The fields for a change, this decision's own from then on.
    Fields &edit();

    // Never null: a moved-from decision keeps sharing its fields (a move is a copy).
    std::shared_ptr<Fields> m_fields;
};

} // namespace ZerezozuCore

// Hashes by id alone: equal decisions have equal ids.
template<>
struct std::hash<ZerezozuCore::Zerezozu> {
    std::size_t operator()(const ZerezozuCore::Zerezozu &zerezozu) const noexcept {
        return std::hash<std::string>{}(zerezozu.id());
    }
};
