#include "Intentra/ExtensionDescription.h"

#include "Intentra/Localizable.h"

namespace Intentra {

ZerezozuCore::Json TitledName::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("name", name)
        .encode("title", title)
        .take();
}

ZerezozuCore::Json TitledPart::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("title", title)
        .encode(partsKey, parts)
        .take();
}

ExtensionDescription ExtensionDescription::make(const ZerezozuCore::Locale &locale) {
    // The intent's one parameter is titled by the entity type it takes.
    const std::string entityType = localizedString("intent_zerezozu_entity_type", locale);
    return {
        .intent = {.title = localizedString("intent_make_zerezozu_title", locale),
                   .parts = {{.name = "zerezozu", .title = entityType}},
                   .partsKey = "parameters"},
        .entity = {.title = entityType,
                   .parts = {{.name = "name", .title = localizedString("common_name", locale)}},
                   .partsKey = "properties"},
    };
}

ZerezozuCore::Json ExtensionDescription::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("intent", intent)
        .encode("entity", entity)
        .take();
}

} // namespace Intentra
