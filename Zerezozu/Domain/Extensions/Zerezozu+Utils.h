#pragma once

#include "ZerezozuCore/Zerezozu.h"

// The sample decision shown where no decision of the user's is at hand: six localised options,
// each enabled and of weight 1. Every call makes new ids for the decision and its options, so
// two samples are never the same decision.
ZerezozuCore::Zerezozu makeDefaultZerezozu();
