/*
 * Maps the template file's JSON to categories of decisions and back. readFile() loads the bytes
 * and hands them to read(), whose decoder calls decode() for the whole file, and that in turn
 * decodes each category. Any exception passes straight to the caller, so no half-filled result is
 * returned.
 */
#include "Zerezozu/Interface/UI/Template/WheelTemplate.h"

#include <QFile>
#include <stdexcept>

using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

// The key names here and in decode() must stay the same, or written text would not read back.
Json WheelTemplate::Category::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encode("name", name)
        .encode("decisions", decisions)
        .take();
}

WheelTemplate::Category WheelTemplate::Category::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    // Braced initialisers run in written order, so when several keys are bad, the first of id,
    // name and decisions is the one reported.
    return Category{
        .id = object.decode<std::string>("id"),
        .name = object.decode<std::string>("name"),
        .decisions = object.decode<std::vector<ZerezozuCore::Zerezozu>>("decisions"),
    };
}

Json WheelTemplate::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("locale", locale)
        .encode("categories", categories)
        .take();
}

WheelTemplate WheelTemplate::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return WheelTemplate{
        .locale = object.decode<std::string>("locale"),
        .categories = object.decode<std::vector<Category>>("categories"),
    };
}

WheelTemplate WheelTemplate::read(std::string_view text) {
    return ZerezozuCore::JsonDecoder{}.decode<WheelTemplate>(text);
}

WheelTemplate WheelTemplate::readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    // read() gets a view, not a copy, so the bytes need to stay in this local until decoding is
    // done.
    const QByteArray bytes = file.readAll();
    return read(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
