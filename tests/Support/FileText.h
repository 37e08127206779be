#pragma once

#include <filesystem>
#include <string>

// The whole file as bytes; empty when it does not read.
std::string readFile(const std::filesystem::path &file);

// Writes the file, making its folder first.
void writeFile(const std::filesystem::path &file, const std::string &text);
