/*
 * Holds the by-name registry of component classes and turns JSON into editor values. Classes are
 * added to the registry while the program starts and looked up later. Loading runs from loadFields
 * through each field's setter into a FieldTraits load, which returns an empty string or a
 * description of the problem that the callers prefix with where it occurred. Object references
 * can't be resolved on the spot, so they are handed to the LoadContext with a callback that fills
 * them in.
 */
#include "engine/Reflect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/Object.h"

namespace engine {

// The pointer leads into the fields vector, so it is good only until that vector changes. An
// unknown name gives null.
const FieldInfo* ClassInfo::findField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

namespace {
const MessageInfo* named(const std::vector<MessageInfo>& list, std::string_view n) {
    for (const MessageInfo& m : list)
        if (m.name == n) return &m;
    return nullptr;
}
}  // namespace

// Messages and operations are kept in separate lists, so a name registered only as a message is
// not found as an operation.
const MessageInfo* ClassInfo::findMessage(std::string_view n) const { return named(messages, n); }
const MessageInfo* ClassInfo::findOperation(std::string_view n) const { return named(operations, n); }

namespace classes {
namespace {
// A local static is built on first use. ENGINE_REGISTER calls add() during static initialisation,
// whose order across source files is unspecified, so a namespace-scope map might not exist yet.
// std::less<> lets find() search by string_view without making a string.
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
}  // namespace
// Keeps the address only, so info must live as long as the registry; ENGINE_REGISTER passes a
// function-local static. A second class of the same name replaces the first. The result exists so
// that the call can initialise a constant.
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

// Stops at the first error, and the fields set before it keep their new values. Prefixes build up
// through nested values, as in "keys: item 2: time: expected a finite number, got a string". j
// must be an object, or null, which sets nothing: key() throws on other values.
std::string loadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& j, LoadContext& ctx, std::string_view what,
                       std::string_view skipKey) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!skipKey.empty() && it.key() == skipKey) continue;
        const auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& c) { return c.name == it.key(); });
        if (f == fields.end()) return "unknown " + std::string(what) + " \"" + it.key() + "\"";
        std::string err = f->set(owner, it.value(), ctx);
        if (!err.empty()) return it.key() + ": " + err;
    }
    return {};
}

namespace {
// Drops both callbacks without calling them, so a reference loaded through this context stays as
// cleared by FieldTraits<ObjectRef>::load.
class NoReferences final : public LoadContext {
public:
    void deferObjectRef(std::string, std::function<void(ObjectRef)>) override {}
    void deferRemap(ObjectRef, std::function<void(ObjectRef)>) override {}
};

// A number that fits a float: JSON allows 1e39, a float does not, and an
// infinity in a position or a speed would spread through the physics.
bool readFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    // The range is checked as a double, before the cast, because converting an out-of-range double
    // to float is undefined. On failure out is untouched.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = float(d);
    return true;
}

// Accepts optionalFrom to n numbers, with n at most 4, the size of the buffer. Nothing is copied
// to out until every element has passed, and elements beyond j.size() are left alone, so a caller
// can preset defaults there.
std::string loadFloats(float* out, std::size_t n, std::size_t optionalFrom, const Json& j, const char* shape) {
    if (!j.is_array() || j.size() < optionalFrom || j.size() > n) return std::string("expected ") + shape + ", got " + jsonTypeName(j);
    float read[4];
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!readFloat(j[i], read[i])) return std::string("expected ") + shape + " of finite numbers that fit a float";
    std::copy(read, read + j.size(), out);
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

LoadContext& noObjectReferences() {
    static NoReferences none;
    return none;
}

std::string FieldTraits<int>::load(int& v, const Json& j, LoadContext&) {
    // Also true for unsigned numbers, but not for 1.0, which JSON parsing stores as a float.
    if (!j.is_number_integer()) return "expected a whole number, got " + jsonTypeName(j);
    // Read unsigned values as such: 18446744073709551615 as a signed number would be -1.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                             : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                   j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return "the number is out of range";
    v = int(j.get<std::int64_t>());
    return {};
}

std::string FieldTraits<std::int64_t>::load(std::int64_t& v, const Json& j, LoadContext&) {
    if (!j.is_number_integer()) return "expected a whole number, got " + jsonTypeName(j);
    // Only unsigned storage can exceed the range: 9223372036854775808 is refused here, while a
    // signed value already is an int64.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return "the number is out of range";
    v = j.get<std::int64_t>();
    return {};
}

std::string FieldTraits<float>::load(float& v, const Json& j, LoadContext&) {
    if (!j.is_number()) return "expected a finite number, got " + jsonTypeName(j);
    if (!readFloat(j, v)) return "expected a finite number that fits a float";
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

std::string FieldTraits<Quat>::load(Quat& v, const Json& j, LoadContext&) {
    constexpr const char* kShape = "degrees [x, y, z] or a quaternion [x, y, z, w]";
    float f[4];
    std::string e = loadFloats(f, 4, 3, j, kShape);
    if (!e.empty()) return e;
    // Three numbers leave f[3] unset, so this case must return before the quaternion is built.
    if (j.size() == 3) {
        v = math::euler({f[0], f[1], f[2]});
        return {};
    }
    // The constructor takes w first, whereas the JSON list has it last.
    const Quat q(f[3], f[0], f[1], f[2]);
    const float length = glm::length(q);
    // The negated comparison also catches NaN, and the finite test catches large components whose
    // squares overflow. What passes is scaled to unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (!(length > 1e-6f) || !std::isfinite(length)) return "expected a quaternion [x, y, z, w] of a length above zero that fits a float";
    v = glm::normalize(q);
    return {};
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
        // i steps over digit pairs, which start one past the '#'. "#ff8000" gives 255/255 = 1,
        // 128/255 = about 0.5 and 0, and alpha keeps its preset 1.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return "expected hexadecimal digits in \"" + s + "\"";
            c[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        v = {c[0], c[1], c[2], c[3]};
        return {};
    }
    // Alpha is preset for the three-number form. List values are not clamped to 0..1.
    float f[4] = {1, 1, 1, 1};
    std::string e = loadFloats(f, 4, 3, j, "[r, g, b] or [r, g, b, a]");
    if (e.empty()) v = {f[0], f[1], f[2], f[3]};
    return e;
}

Json FieldTraits<ObjectRef>::save(const ObjectRef& v, SaveMode mode) {
    GameObject* o = v.get();
    // A reference that yields no object is written as null, which load() reads back as a cleared
    // one.
    if (!o) return nullptr;
    if (mode == SaveMode::Dump) return o->name;
    return Json{{"$handle", {v.index, v.generation}}};
}


// Clears v first, so it stays empty if the name or handle is never resolved. The callbacks hold v
// by reference: its storage must not move or die before the context runs them, which is why the
// vector loader resizes before it loads items.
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
