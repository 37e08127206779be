#pragma once

#include "Zerezozu/Models/Region.h"

#include <string>

// The signed-in account as the app shell reads it: the session the backend knows it by and the
// region the account belongs to.
struct User {
    std::string sessionID;
    Region region = Region::global;

    friend bool operator==(const User &, const User &) = default;
};
