// ServiceError: what an outside service answers when a call fails: the service's error code
// and a readable description (the platform's localizedDescription).
#pragma once

#include <string>

struct ServiceError {
    int code = 0;
    std::string description;
};
