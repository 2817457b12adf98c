#include "engine/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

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

// Builds the document from the parser's events, as nlohmann's own builder
// does, with two differences: it refuses nesting beyond kMaxJsonDepth (the
// game's loaders walk documents recursively), and it finds an object's keys
// through an index once the object grows, where the ordered object would
// search its keys one by one for every new key (quadratic in their number).
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() { return place(nullptr); }
    bool boolean(bool v) { return place(v); }
    bool number_integer(Json::number_integer_t v) { return place(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return place(v); }
    bool string(std::string& v) { return place(std::move(v)); }
    bool binary(Json::binary_t&) { return false; }  // never in JSON text
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k);
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        failedAt_ = position;
        isSyntax_ = dynamic_cast<const Json::parse_error*>(&e) != nullptr;
        failure_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    bool isSyntax() const { return isSyntax_; }
    std::size_t failedAt() const { return failedAt_; }
    const std::string& failure() const { return failure_; }

private:
    // Below this many keys a linear search is quicker than keeping an index.
    static constexpr std::size_t kIndexFrom = 16;
    using Entries = Json::object_t::Container;
    struct Open {
        Json* value;
        std::unordered_map<std::string, std::size_t> keys;  // filled once the object reaches kIndexFrom keys
    };

    bool place(Json&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            last_ = &root_;
        } else if (Json& top = *stack_.back().value; top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.push_back(std::move(v));
            last_ = &items.back();
        } else {
            *slot_ = std::move(v);
            last_ = slot_;
        }
        return true;
    }
    bool open(Json::value_t kind) {
        if (stack_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        place(Json(kind));
        stack_.push_back({last_, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
    std::optional<std::size_t> find(Open& o, const Entries& entries, const std::string& k) const;

    Json& root_;
    std::vector<Open> stack_;
    Json* slot_ = nullptr;  // the value of the key just read
    Json* last_ = nullptr;  // the value just placed
    bool tooDeep_ = false, isSyntax_ = false;
    std::size_t failedAt_ = 0;
    std::string failure_;
};

std::optional<std::size_t> DocumentBuilder::find(Open& o, const Entries& entries, const std::string& k) const {
    if (o.keys.empty() && entries.size() >= kIndexFrom)
        for (std::size_t i = 0; i < entries.size(); ++i) o.keys.emplace(entries[i].first, i);
    if (!o.keys.empty()) {
        const auto it = o.keys.find(k);
        return it == o.keys.end() ? std::nullopt : std::optional(it->second);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == k) return i;
    return std::nullopt;
}

bool DocumentBuilder::key(std::string& k) {
    Open& o = stack_.back();
    auto& entries = static_cast<Entries&>(o.value->get_ref<Json::object_t&>());
    // A key given twice keeps its first place and its last value, as the parser's own builder does.
    if (const auto found = find(o, entries, k)) {
        slot_ = &entries[*found].second;
        return true;
    }
    entries.emplace_back(std::move(k), nullptr);
    if (!o.keys.empty()) o.keys.emplace(entries.back().first, entries.size() - 1);
    slot_ = &entries.back().second;
    return true;
}

}  // namespace

bool readTextFile(const std::filesystem::path& p, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return false;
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
    if (text.size() > kMaxJsonBytes) {
        error = std::string(label) + ": " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxJsonBytes >> 20) +
                " MiB a data file may hold";
        return std::nullopt;
    }
    Json document;
    DocumentBuilder builder(document);
    if (Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true))
        return document;
    if (builder.tooDeep()) {
        error = std::string(label) + ": lists and objects nest more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    } else if (builder.isSyntax()) {
        // The position counts from 1 and points at the last character read, the one that did not fit.
        const std::size_t offset = builder.failedAt() > 0 ? builder.failedAt() - 1 : 0;
        error = at(label, positionOf(text, offset)) + ": parse error: " + std::string(parseProblem(withoutPrefix(builder.failure())));
    } else {
        const std::string_view message = withoutPrefix(builder.failure());
        const auto offset = quotedLiteralOffset(text, message);
        error = (offset ? at(label, positionOf(text, *offset)) : std::string(label)) + ": " + std::string(message);
    }
    // The parser quotes what it read, which in a damaged file is any bytes at all.
    error = log::printable(error);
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
