#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"

#include <QString>
#include <string>
#include <utility>
#include <vector>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

Zerezozu makeDefaultZerezozu() {
    // Each key is spelled out, so the translation tools find every one of them.
    const std::vector<QString> names = {
        //% "Pizza"
        qtTrId("zerezozu_default_option_1"),
        //% "Sushi"
        qtTrId("zerezozu_default_option_2"),
        //% "Burger"
        qtTrId("zerezozu_default_option_3"),
        //% "Salad"
        qtTrId("zerezozu_default_option_4"),
        //% "Noodles"
        qtTrId("zerezozu_default_option_5"),
        //% "Tacos"
        qtTrId("zerezozu_default_option_6"),
    };
    std::vector<Option> options;
    options.reserve(names.size());
    for (const QString &name : names) {
        // Only the name: the option makes its own id, and weight and enabled flag stay unset.
        options.emplace_back(Option::Init{.name = name.toStdString()});
    }

    //% "🍔"
    const QString icon = qtTrId("zerezozu_default_icon");
    //% "What's for lunch?"
    const QString question = qtTrId("zerezozu_default_question");
    return Zerezozu({
        .icon = icon.toStdString(),
        .name = question.toStdString(),
        .options = std::move(options),
    });
}
