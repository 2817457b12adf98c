#include "engine/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// nlohmann's text after its "[json.exception.kind.id] " prefix.
std::string_view withoutPrefix(std::string_view what) {
    if (!what.empty() && what.front() == '[')
        if (const auto end = what.find("] "); end != std::string_view::npos) return what.substr(end + 2);
    return what;
}

// "parse error at line 1, column 8: syntax error ..." -> "syntax error ...":
// the position is given our own way, from the byte offset.
std::string_view parseProblem(std::string_view message) {
    if (message.rfind("parse error", 0) == 0)
        if (const auto colon = message.find(": "); colon != std::string_view::npos) return message.substr(colon + 2);
    return message;
}

std::string at(std::string_view label, TextPosition p) {
    return std::string(label) + ": line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// A number too large for a double ("1e400") is not a syntax error, so the
// parser gives no position; the literal it quotes can still be found.
std::optional<std::size_t> quotedLiteralOffset(std::string_view text, std::string_view message) {
    const auto open = message.find('\'');
    const auto close = open == std::string_view::npos ? open : message.find('\'', open + 1);
    if (close == std::string_view::npos || close == open + 1) return std::nullopt;
    const auto found = text.find(message.substr(open + 1, close - open - 1));
    if (found == std::string_view::npos) return std::nullopt;
    return found;
}

}  // namespace

bool readTextFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return bool(in) || in.eof();
}

TextPosition positionOf(std::string_view text, std::size_t byteOffset) {
    byteOffset = std::min(byteOffset, text.size());
    TextPosition p;
    for (std::size_t i = 0; i < byteOffset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::optional<Json> parseJson(std::string_view text, std::string_view label, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end(), /*callback=*/nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // `byte` counts from 1 and points at the last character read, the one that did not fit.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        error = at(label, positionOf(text, offset)) + ": parse error: " + std::string(parseProblem(withoutPrefix(e.what())));
    } catch (const Json::exception& e) {
        const std::string_view message = withoutPrefix(e.what());
        const auto offset = quotedLiteralOffset(text, message);
        error = (offset ? at(label, positionOf(text, *offset)) : std::string(label)) + ": " + std::string(message);
    }
    return std::nullopt;
}

std::optional<Json> readJsonFile(const std::filesystem::path& p, std::string_view label, std::string& error) {
    std::string text;
    if (!readTextFile(p, text)) {
        error = std::string(label) + ": cannot read the file";
        return std::nullopt;
    }
    return parseJson(text, label, error);
}

std::optional<Json> readJsonFile(const std::filesystem::path& p, std::string& error) {
    return readJsonFile(p, p.string(), error);
}

}  // namespace engine
