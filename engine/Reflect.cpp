#include "engine/Reflect.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Object.h"

namespace engine {

const FieldInfo* ClassInfo::findField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MessageInfo* ClassInfo::findMessage(std::string_view n) const {
    for (const MessageInfo& m : messages)
        if (m.name == n) return &m;
    return nullptr;
}

namespace classes {
namespace {
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
}  // namespace
bool add(const ClassInfo& info) {
    registry()[info.name] = &info;
    return true;
}
const ClassInfo* find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}
std::vector<const ClassInfo*> all() {
    std::vector<const ClassInfo*> out;
    for (auto& [n, i] : registry()) out.push_back(i);
    return out;
}
}  // namespace classes

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a decimal number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        default: return "something else";
    }
}

namespace {
bool finiteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

std::string loadFloats(float* out, std::size_t n, std::size_t optionalFrom, const Json& j, const char* shape) {
    if (!j.is_array() || j.size() < optionalFrom || j.size() > n) return std::string("expected ") + shape + ", got " + jsonTypeName(j);
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!finiteNumber(j[i])) return std::string("expected ") + shape + " of finite numbers";
    for (std::size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FieldTraits<int>::load(int& v, const Json& j, LoadContext&) {
    if (!j.is_number_integer()) return "expected a whole number, got " + jsonTypeName(j);
    const auto x = j.get<long long>();
    if (x < INT32_MIN || x > INT32_MAX) return "the number is out of range";
    v = int(x);
    return {};
}

std::string FieldTraits<float>::load(float& v, const Json& j, LoadContext&) {
    if (!finiteNumber(j)) return "expected a finite number, got " + jsonTypeName(j);
    v = j.get<float>();
    return {};
}

std::string FieldTraits<Vec2>::load(Vec2& v, const Json& j, LoadContext&) {
    float f[2];
    std::string e = loadFloats(f, 2, 2, j, "[x, y]");
    if (e.empty()) v = {f[0], f[1]};
    return e;
}

std::string FieldTraits<Vec3>::load(Vec3& v, const Json& j, LoadContext&) {
    float f[3];
    std::string e = loadFloats(f, 3, 3, j, "[x, y, z]");
    if (e.empty()) v = {f[0], f[1], f[2]};
    return e;
}

std::string FieldTraits<Rect>::load(Rect& v, const Json& j, LoadContext&) {
    float f[4];
    std::string e = loadFloats(f, 4, 4, j, "[x, y, width, height]");
    if (e.empty()) v = {f[0], f[1], f[2], f[3]};
    return e;
}

std::string FieldTraits<Color>::load(Color& v, const Json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return "expected hexadecimal digits in \"" + s + "\"";
            c[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        v = {c[0], c[1], c[2], c[3]};
        return {};
    }
    float f[4] = {1, 1, 1, 1};
    std::string e = loadFloats(f, 4, 3, j, "[r, g, b] or [r, g, b, a]");
    if (e.empty()) v = {f[0], f[1], f[2], f[3]};
    return e;
}

Json FieldTraits<ObjectRef>::save(const ObjectRef& v, SaveMode mode) {
    GameObject* o = v.get();
    if (!o) return nullptr;
    if (mode == SaveMode::Dump) return o->name;
    return Json{{"$handle", {v.index, v.generation}}};
}


std::string FieldTraits<ObjectRef>::load(ObjectRef& v, const Json& j, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return {};
    if (j.is_string()) {
        ctx.deferObjectRef(j.get<std::string>(), [&v](ObjectRef r) { v = r; });
        return {};
    }
    ObjectRef original;
    if (!readHandle(j, original)) return "expected an object name or null, got " + jsonTypeName(j);
    ctx.deferRemap(original, [&v](ObjectRef r) { v = r; });
    return {};
}

}  // namespace engine
