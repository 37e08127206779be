/*
 * Draws one option of a decision and answers with its name. The constructors bring either kind of
 * source to a DecisionSource, which perform asks once with the stored parameter before it falls
 * back to the sample decision and draws.
 */
#include "Intentra/ZerezozuDecideAppIntent.h"

#include "Intentra/DefaultZerezozu.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <utility>

namespace Intentra {

using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

ZerezozuCore::Json DecideResult::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("value", value)
        .encode("dialog", dialog)
        .take();
}

ZerezozuDecideAppIntent::ZerezozuDecideAppIntent()
    : m_source(readAppGroupDecision) {}

ZerezozuDecideAppIntent::ZerezozuDecideAppIntent(UserDataSource source)
    : m_source(decisionsOf(std::move(source))) {}

ZerezozuDecideAppIntent::ZerezozuDecideAppIntent(DecisionSource source)
    : m_source(std::move(source)) {}

DecideResult ZerezozuDecideAppIntent::perform(ZerezozuCore::RandomSource &random) const {
    std::optional<Zerezozu> zerezozu = m_source(m_zerezozu);
    if (!zerezozu) {
        zerezozu = makeDefaultZerezozu();
    }
    // A draw without a winner becomes the placeholder text, so the answer needs no error case.
    const std::string text =
        zerezozu->draw(random).value_or(std::string(Zerezozu::resultPlaceholder));
    return DecideResult{.value = text, .dialog = text};
}

} // namespace Intentra
