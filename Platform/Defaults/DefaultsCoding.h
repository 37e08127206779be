#pragma once

#include "Platform/Defaults/DefaultsValue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::DefaultsCoding {

// The text of a suite file: one JSON object from key to value. Strings, booleans, integers,
// finite reals and lists are plain JSON (a real always carries a fraction or an exponent, so
// 4.0 stays apart from 4); every JSON object is a tag: {"data": "<Base64>"} for bytes,
// {"map": {...}} for a map, {"real": "nan" | "inf" | "-inf"} for the reals JSON cannot spell.

// Empty when a text cannot be written as JSON (a string that is not valid UTF-8).
std::optional<std::string> encodeSuite(const DefaultsValue::Map &values);
// Empty when the text is not a suite in exactly this form, or nests deeper than
// JsonNesting::maximumDepth.
std::optional<DefaultsValue::Map> decodeSuite(std::string_view text);

// A suite file whose large values live beside it: each such key maps to {"file": "<name>"},
// the name of a file of 16 lower-case hexadecimal digits in the suite's values folder that
// holds the bytes as they are. Only at the top level; anywhere else the tag is unreadable.
struct SuiteFile {
    DefaultsValue::Map values;
    // Key to the name of the file that holds its bytes.
    std::map<std::string, std::string> beside;
};
std::optional<std::string> encodeSuiteFile(const SuiteFile &suite);
// Empty as decodeSuite(), and for a file name of another form than a beside file's.
std::optional<SuiteFile> decodeSuiteFile(std::string_view text);
// Sixteen lower-case hexadecimal digits: nothing else can name a file beside a suite.
bool isBesideFileName(std::string_view name);

std::string encodeBase64(const DefaultsValue::Bytes &bytes);
// Strict: standard alphabet, padded, nothing else (no line breaks or blanks).
std::optional<DefaultsValue::Bytes> decodeBase64(std::string_view text);

} // namespace Platform::DefaultsCoding
