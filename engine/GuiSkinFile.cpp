/*
 * Turns a skin's JSON document into a GuiSkin and reports the first problem found. loadFile parses
 * the document and hands it to readSkin, which reads styles through readStyle, which reads their
 * looks through readStyleState. Errors travel back up as strings, empty for success, gaining the
 * enclosing key on the way. Values the document leaves out stay as the skin had them, so defaults
 * come from the type declarations.
 */
#include "engine/GuiSkinFile.h"

#include <algorithm>

#include "engine/JsonFile.h"

namespace engine {

namespace {

// Reads `key` of the object `j` into `out` if it is given: "" or what was wrong, naming the key.
template <class T>
std::string readSkinValue(const Json& j, const char* key, T& out) {
    // A missing key is no error: out stays untouched, which is what lets defaults survive.
    if (!j.contains(key)) return {};
    const std::string err = FieldTraits<T>::load(out, j[key], noObjectReferences());
    return err.empty() ? err : std::string(key) + ": " + err;
}

// Only the names of these keys are allowed in the object `j`.
template <std::size_t N>
std::string onlyKnownKeys(const Json& j, const char* (&known)[N], const char* what) {
    // The type is tested first because the loop below walks the object's keys. A misspelt key is
    // then reported instead of being silently dropped.
    if (!j.is_object()) return std::string("expected ") + what + " as an object, got " + jsonTypeName(j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
            return "unknown " + std::string(what) + " value \"" + it.key() + "\"";
    return {};
}

// Font sizes are pixels before the GUI's scaling; beyond this no screen has room.
constexpr int kLargestFontSize = 1000;

std::string readStyleState(const Json& j, GuiStyleState& s, Resources& res) {
    static const char* known[] = {"background", "textColor"};
    if (std::string err = onlyKnownKeys(j, known, "style state"); !err.empty()) return err;
    if (j.contains("background") && !j["background"].is_null()) {
        std::string name, why;
        if (std::string err = readSkinValue(j, "background", name); !err.empty()) return err;
        s.background = res.load<Texture>(name, &why);
        if (!s.background) return "background: " + why;
    }
    return readSkinValue(j, "textColor", s.textColor);
}

std::string readStyle(const Json& j, GuiStyle& s, Resources& res) {
    static const char* known[] = {"fontSize", "alignment", "bold", "wordWrap", "normal", "hover", "active"};
    if (std::string err = onlyKnownKeys(j, known, "style"); !err.empty()) return err;
    std::string alignment;
    // All four reads run while the list is built, before any result is tested; the order of the
    // list decides which error is reported when several values are bad.
    for (std::string err : {readSkinValue(j, "fontSize", s.fontSize), readSkinValue(j, "alignment", alignment),
                            readSkinValue(j, "bold", s.bold), readSkinValue(j, "wordWrap", s.wordWrap)})
        if (!err.empty()) return err;
    if (s.fontSize < 0 || s.fontSize > kLargestFontSize) return "fontSize: expected 0 (the skin's default) to 1000 pixels";
    if (j.contains("alignment") && !parseTextAnchor(alignment, s.alignment)) return "unknown alignment \"" + alignment + "\"";
    // Normal has to come first, because the other two copy it. A look that is given is not copied
    // and starts from the state's own defaults: with white normal text, a hover holding only a
    // background gets black text.
    for (auto [key, state] : {std::pair{"normal", &s.normal}, {"hover", &s.hover}, {"active", &s.active}}) {
        if (key != std::string("normal") && !j.contains(key)) *state = s.normal;  // inherit the resting look
        if (j.contains(key)) {
            std::string err = readStyleState(j[key], *state, res);
            if (!err.empty()) return std::string(key) + ": " + err;
        }
    }
    return {};
}

}  // namespace

std::string readSkin(const Json& j, GuiSkin& skin, Resources& res) {
    if (!j.is_object()) return "a skin is one object, got " + jsonTypeName(j);
    if (j.contains("font")) {
        std::string name, why;
        if (std::string err = readSkinValue(j, "font", name); !err.empty()) return err;
        skin.font = res.load<Font>(name, &why);
        if (!skin.font) return "font: " + why;
    }
    if (std::string err = readSkinValue(j, "defaultFontSize", skin.defaultFontSize); !err.empty()) return err;
    // Checked even when the key is absent, which the default of 16 passes. Zero is refused here,
    // unlike in a style, where it means falling back to this size.
    if (skin.defaultFontSize < 1 || skin.defaultFontSize > kLargestFontSize) return "defaultFontSize: expected 1 to 1000 pixels";
    for (auto [key, style] : {std::pair{"label", &skin.label}, {"button", &skin.button}, {"box", &skin.box}})
        if (j.contains(key))
            if (std::string err = readStyle(j[key], *style, res); !err.empty()) return std::string(key) + ": " + err;
    if (!j.contains("styles")) return {};
    if (!j["styles"].is_object()) return "styles: expected named styles as an object, got " + jsonTypeName(j["styles"]);
    for (auto it = j["styles"].begin(); it != j["styles"].end(); ++it) {
        GuiStyle s;
        s.name = it.key();
        if (std::string err = readStyle(it.value(), s, res); !err.empty()) return "styles." + it.key() + ": " + err;
        // The style is stored only once it has been read completely, and a name already in the map
        // is overwritten.
        skin.styles[it.key()] = s;
    }
    return {};
}

std::shared_ptr<GuiSkin> GuiSkin::loadFile(const std::filesystem::path& p, std::string name, Resources& res, std::string& error) {
    std::optional<Json> j = readJsonFile(p, error);
    if (!j) return nullptr;
    auto skin = std::make_shared<GuiSkin>();
    skin->name = name;
    skin->path = p;
    skin->label.name = "label";
    skin->button.name = "button";
    skin->box.name = "box";
    // The skin is handed out only when complete; a half-filled one is released on return. A bad
    // hover colour in Title gives the path, then "styles.Title: hover: textColor: " and the
    // reason.
    if (std::string err = readSkin(*j, *skin, res); !err.empty()) {
        error = p.string() + ": " + err;
        return nullptr;
    }
    return skin;
}

}  // namespace engine
