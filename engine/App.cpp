#include "engine/App.h"

#include <cstdio>

namespace engine {

std::string fileUrl(const std::filesystem::path& file) {
    // Letters, digits, "-._~" and the path's slashes stand as they are; every
    // other byte is percent-encoded, so blanks and non-ASCII names survive.
    const std::string path = std::filesystem::absolute(file).generic_string();
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                           c == '_' || c == '~' || c == '/';
        if (plain) {
            url += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            url += hex;
        }
    }
    return url;
}

}  // namespace engine
