#pragma once

#include "Intentra/UserDataSource.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SecureRandom.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Intentra {

// What a decide answers: the drawn option's name as the value, and the same text as the dialog
// that is shown or spoken. Written as {"value": ..., "dialog": ...}.
struct DecideResult {
    static constexpr std::string_view typeName = "DecideResult";

    std::string value;
    std::string dialog;

    friend bool operator==(const DecideResult &, const DecideResult &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
};

// The one intent: draws an option of a decision by weight.
//
// The draw is a look only: the decision is not marked as used, nothing is recorded, and an
// option is never disabled, not even when the decision does not allow repeats, so every run
// draws among all enabled options of positive weight.
class ZerezozuDecideAppIntent {
public:
    // Reads only the one decision of the app group's copy.
    ZerezozuDecideAppIntent();
    explicit ZerezozuDecideAppIntent(UserDataSource source);
    explicit ZerezozuDecideAppIntent(DecisionSource source);

    // The parameter: the id of the chosen decision, or none when it was left empty.
    const std::optional<std::string> &zerezozu() const { return m_zerezozu; }
    void setZerezozu(std::optional<std::string> id) { m_zerezozu = std::move(id); }

    // Without a chosen decision, the one selected in the app; with one, the stored decision of
    // that id. When that gives none (or there is no data) the sample decision is drawn from,
    // never the selected one in place of a chosen one that is gone. A decision where no option
    // can win gives Zerezozu::resultPlaceholder ("???"). Never fails.
    DecideResult
    perform(ZerezozuCore::RandomSource &random = ZerezozuCore::currentRandomSource()) const;

private:
    DecisionSource m_source;
    std::optional<std::string> m_zerezozu;
};

} // namespace Intentra
