#pragma once

#include "ZerezozuCore/Option.h"

#include <cstddef>
#include <vector>

// The editor's clean-up steps on a list of options, as plain functions over the list, so that
// they can be checked without an editor.
namespace OptionOperations {

// Drops options from the end while the last one's name is blank (only white space or line
// breaks); blank rows elsewhere stay.
void removeTrailingEmpty(std::vector<ZerezozuCore::Option> &options);

// Gives every option without a weight the weight `value`. Returns false, changing nothing,
// when `value` is outside 0...9999 or not a number.
bool setEmptyWeight(std::vector<ZerezozuCore::Option> &options, float value);

// Keeps the first option of each name (compared trimmed, case-sensitive, canonically
// equivalent texts equal) in its place and drops the others; blank names are all one name.
// Returns how many were dropped.
std::size_t removeDuplicates(std::vector<ZerezozuCore::Option> &options);

// By name in the current locale's order; equal names keep their order.
void sortByName(std::vector<ZerezozuCore::Option> &options);

} // namespace OptionOperations
