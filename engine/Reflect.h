// Editor fields, class-wide values and message operations of every component
// class, declared once per class in its static describe(). Scene files set
// the fields, the dump reads them, clones copy them, SendMessage finds the
// operations by name.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Component;
class GameObject;

// Why a value is being written out: for the dump (readable names) or for a
// clone (exact handles, remapped by the clone).
enum class SaveMode { Dump, Clone };

// What reading a value may need: where references point, what to name in errors.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // A scene-file reference by object name/path; resolved once the whole file is built.
    virtual void deferObjectRef(std::string path, std::function<void(ObjectRef)> assign) = 0;
    // A handle written by SaveMode::Clone: a clone maps its own objects to
    // their copies and leaves references to anything else as they were.
    virtual void deferRemap(ObjectRef original, std::function<void(ObjectRef)> assign) = 0;
};

// For values read where there are no objects to name (a material file, a GUI
// skin, an object's own placement): references are left as they are.
LoadContext& noObjectReferences();

// Message arguments: none, one int or one float.
struct MessageArg {
    enum class Kind { None, Int, Float } kind = Kind::None;
    int i = 0;
    float f = 0;
    static MessageArg none() { return {}; }
    static MessageArg of(int v) { return {Kind::Int, v, float(v)}; }
    static MessageArg of(float v) { return {Kind::Float, int(v), v}; }
};

struct FieldInfo {
    std::string name;
    std::string unit;  // "seconds of game time", "pixels from the top-left", ...
    std::function<Json(const void* owner, SaveMode)> get;
    // Returns an empty string on success, otherwise what was wrong with the value.
    std::function<std::string(void* owner, const Json& value, LoadContext& ctx)> set;
};

struct StaticInfo {
    std::string name;
    std::function<Json()> get;
};

struct MessageInfo {
    std::string name;
    MessageArg::Kind argument;  // what the operation takes
    std::function<void(Component&, const MessageArg&)> invoke;
};

class ClassInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<StaticInfo> statics;
    std::vector<MessageInfo> messages;
    // Public operations that a button of the retained user interface may call by name.
    std::vector<MessageInfo> operations;

    const FieldInfo* findField(std::string_view n) const;
    const MessageInfo* findMessage(std::string_view n) const;
    const MessageInfo* findOperation(std::string_view n) const;

    template <class T>
    static ClassInfo make(const char* className);
};

// Every component class, by name, for scene files and the dump.
namespace classes {
bool add(const ClassInfo& info);
const ClassInfo* find(std::string_view name);
std::vector<const ClassInfo*> all();  // sorted by name
}  // namespace classes

// ---- value conversions ----------------------------------------------------
// FieldTraits<T> says how one editor value reads from and writes to JSON.
template <class T, class Enable = void>
struct FieldTraits;  // a missing specialisation is a compile error: declare the type below

std::string jsonTypeName(const Json& j);

template <>
struct FieldTraits<bool> {
    static Json save(const bool& v, SaveMode) { return v; }
    static std::string load(bool& v, const Json& j, LoadContext&) {
        if (!j.is_boolean()) return "expected true or false, got " + jsonTypeName(j);
        v = j.get<bool>();
        return {};
    }
};
template <>
struct FieldTraits<int> {
    static Json save(const int& v, SaveMode) { return v; }
    static std::string load(int& v, const Json& j, LoadContext&);
};
template <>
struct FieldTraits<std::int64_t> {
    static Json save(const std::int64_t& v, SaveMode) { return v; }
    static std::string load(std::int64_t& v, const Json& j, LoadContext&);
};
template <>
struct FieldTraits<float> {
    static Json save(const float& v, SaveMode) { return v; }
    static std::string load(float& v, const Json& j, LoadContext&);
};
template <>
struct FieldTraits<std::string> {
    static Json save(const std::string& v, SaveMode) { return v; }
    static std::string load(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string()) return "expected a string, got " + jsonTypeName(j);
        v = j.get<std::string>();
        return {};
    }
};
template <>
struct FieldTraits<Vec2> {
    static Json save(const Vec2& v, SaveMode) { return Json::array({v.x, v.y}); }
    static std::string load(Vec2& v, const Json& j, LoadContext&);
};
template <>
struct FieldTraits<Vec3> {
    static Json save(const Vec3& v, SaveMode) { return Json::array({v.x, v.y, v.z}); }
    static std::string load(Vec3& v, const Json& j, LoadContext&);
};
// A rotation: degrees [x, y, z] as a level designer writes them, or a
// quaternion [x, y, z, w] as clones write them; written as the quaternion.
template <>
struct FieldTraits<Quat> {
    static Json save(const Quat& v, SaveMode) { return Json::array({v.x, v.y, v.z, v.w}); }
    static std::string load(Quat& v, const Json& j, LoadContext&);
};
template <>
struct FieldTraits<Color> {
    static Json save(const Color& v, SaveMode) { return Json::array({v.r, v.g, v.b, v.a}); }
    static std::string load(Color& v, const Json& j, LoadContext&);  // [r,g,b(,a)] or "#rrggbb(aa)"
};
template <>
struct FieldTraits<Rect> {
    static Json save(const Rect& v, SaveMode) { return Json::array({v.x, v.y, v.width, v.height}); }
    static std::string load(Rect& v, const Json& j, LoadContext&);
};
template <>
struct FieldTraits<ObjectRef> {
    static Json save(const ObjectRef& v, SaveMode mode);
    static std::string load(ObjectRef& v, const Json& j, LoadContext& ctx);
};
template <class T>
struct FieldTraits<Ref<T>> {
    static Json save(const Ref<T>& v, SaveMode mode) {
        Json j = FieldTraits<ObjectRef>::save(v.object, mode);
        if (mode == SaveMode::Clone && v.get()) j["serial"] = v.serial;
        return j;
    }
    static std::string load(Ref<T>& v, const Json& j, LoadContext& ctx);  // defined in Objects.h
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static Json save(const std::vector<T>& v, SaveMode mode) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldTraits<T>::save(e, mode));
        return a;
    }
    static std::string load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return "expected a list, got " + jsonTypeName(j);
        // Loaded in place: deferred references point into the final storage.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldTraits<T>::load(v[i], j[i], ctx);
            if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        }
        return {};
    }
};

// A plain struct of editor values (a catalogue entry, a keyframe): it lists
// its members with describe(StructBuilder<S>&).
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(std::vector<FieldInfo>& out) : out_(out) {}
    template <class M>
    StructBuilder& field(const char* name, M S::*member, const char* unit = "");

private:
    std::vector<FieldInfo>& out_;
};

// Sets the fields of `owner` named in the object `j`, in order; a name not
// among `fields` is an error calling it an unknown `what` ("member"), except
// `skipKey`, which the caller reads itself.
std::string loadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& j, LoadContext& ctx, std::string_view what,
                       std::string_view skipKey = {});

template <class S>
concept ReflectedStruct = requires(StructBuilder<S>& b) { S::describe(b); } && !std::is_base_of_v<Component, S>;

template <ReflectedStruct S>
struct FieldTraits<S> {
    static const std::vector<FieldInfo>& fields() {
        static const std::vector<FieldInfo> list = [] {
            std::vector<FieldInfo> f;
            StructBuilder<S> b(f);
            S::describe(b);
            return f;
        }();
        return list;
    }
    static Json save(const S& v, SaveMode mode) {
        Json o = Json::object();
        for (const FieldInfo& f : fields()) o[f.name] = f.get(&v, mode);
        return o;
    }
    static std::string load(S& v, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) return "expected an object, got " + jsonTypeName(j);
        return loadFields(fields(), &v, j, ctx, "member");
    }
};

template <class Owner, class M>
FieldInfo makeField(const char* name, M Owner::*member, const char* unit) {
    FieldInfo f;
    f.name = name;
    f.unit = unit;
    f.get = [member](const void* owner, SaveMode mode) {
        return FieldTraits<M>::save(static_cast<const Owner*>(owner)->*member, mode);
    };
    f.set = [member](void* owner, const Json& j, LoadContext& ctx) {
        return FieldTraits<M>::load(static_cast<Owner*>(owner)->*member, j, ctx);
    };
    return f;
}

template <class S>
template <class M>
StructBuilder<S>& StructBuilder<S>::field(const char* name, M S::*member, const char* unit) {
    out_.push_back(makeField<S, M>(name, member, unit));
    return *this;
}

// ---- class builder --------------------------------------------------------
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // An editor field (public setting). Works for members inherited from a base class.
    template <class Base, class M>
    ClassBuilder& field(const char* name, M Base::*member, const char* unit = "") {
        static_assert(std::is_base_of_v<Base, T>);
        FieldInfo f;
        f.name = name;
        f.unit = unit;
        f.get = [member](const void* owner, SaveMode mode) {
            return FieldTraits<M>::save(static_cast<const T*>(static_cast<const Component*>(owner))->*member,
                                        mode);
        };
        f.set = [member](void* owner, const Json& j, LoadContext& ctx) {
            return FieldTraits<M>::load(static_cast<T*>(static_cast<Component*>(owner))->*member, j, ctx);
        };
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    // A class-wide value, shown in the dump.
    template <class V>
    ClassBuilder& statics(const char* name, V* variable) {
        info_.statics.push_back({name, [variable] { return FieldTraits<V>::save(*variable, SaveMode::Dump); }});
        return *this;
    }

    // A by-name message operation: void(), void(int) or void(float).
    template <class Base>
    ClassBuilder& message(const char* name, void (Base::*op)()) {
        addMessage(name, MessageArg::Kind::None, [op](Component& c, const MessageArg&) { (self(c).*op)(); });
        return *this;
    }
    template <class Base>
    ClassBuilder& message(const char* name, void (Base::*op)(int)) {
        addMessage(name, MessageArg::Kind::Int, [op](Component& c, const MessageArg& a) { (self(c).*op)(a.i); });
        return *this;
    }
    template <class Base>
    ClassBuilder& message(const char* name, void (Base::*op)(float)) {
        addMessage(name, MessageArg::Kind::Float, [op](Component& c, const MessageArg& a) { (self(c).*op)(a.f); });
        return *this;
    }

    // A public operation with no argument that a UI button can call ("Class.Operation").
    template <class Base>
    ClassBuilder& operation(const char* name, void (Base::*op)()) {
        replaceOrAdd(info_.operations, MessageInfo{name, MessageArg::Kind::None, [op](Component& c, const MessageArg&) { (self(c).*op)(); }});
        return *this;
    }

private:
    static T& self(Component& c) { return static_cast<T&>(c); }
    template <class Info>
    static void replaceOrAdd(std::vector<Info>& list, Info item) {
        for (Info& existing : list)
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        list.push_back(std::move(item));
    }
    void addMessage(const char* name, MessageArg::Kind kind, std::function<void(Component&, const MessageArg&)> fn) {
        replaceOrAdd(info_.messages, MessageInfo{name, kind, std::move(fn)});
    }
    ClassInfo& info_;
};

template <class T>
ClassInfo ClassInfo::make(const char* className) {
    ClassInfo info;
    info.name = className;
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    ClassBuilder<T> builder(info);
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    return info;
}

}  // namespace engine

// Inside a component class: declares its class information.
#define ENGINE_CLASS(T)                                                        \
public:                                                                        \
    static const ::engine::ClassInfo& staticClassInfo();                       \
    const ::engine::ClassInfo& classInfo() const override { return staticClassInfo(); }

// In the class's .cpp file: defines and registers it by name.
#define ENGINE_REGISTER(T)                                                     \
    const ::engine::ClassInfo& T::staticClassInfo() {                          \
        static const ::engine::ClassInfo info = ::engine::ClassInfo::make<T>(#T); \
        return info;                                                           \
    }                                                                          \
    [[maybe_unused]] static const bool engineRegistered_##T = ::engine::classes::add(T::staticClassInfo());
