#pragma once

#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The template library file ("wheel_center.json"): ready-made decisions in categories. Read
// all or nothing: a missing required key, a null, a value of the wrong type or a decision its
// own reader rejects fails the whole file. Keys not listed are ignored.
struct WheelTemplate {
    static constexpr std::string_view typeName = "WheelTemplate";
    static constexpr std::string_view fileName = "wheel_center.json";

    // One group of templates. `name` is a key of the string table (its text is the title).
    struct Category {
        static constexpr std::string_view typeName = "Category";

        std::string id;
        std::string name;
        std::vector<ZerezozuCore::Zerezozu> decisions;

        ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
        static Category decode(const ZerezozuCore::JsonValue &value);
    };

    // The language of the file; read, then not used.
    std::string locale;
    std::vector<Category> categories;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static WheelTemplate decode(const ZerezozuCore::JsonValue &value);

    // The one reader of template files: the whole text decoded with a default decoder. Throws
    // the DecodingError of the first problem.
    static WheelTemplate read(std::string_view text);
    // Reads the file (a path, or a Qt resource path such as ":/Templates/en.lproj/..."). Throws
    // std::runtime_error when it cannot be read, DecodingError when it does not decode.
    static WheelTemplate readFile(const QString &path);
};
