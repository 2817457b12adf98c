/*
 * Turns the state of a running engine into one JSON tree and writes it to disk. dumpEngine gathers
 * the parts, with helpers for objects, GUI commands and stored preferences, and writeDump turns
 * the result into text and puts it in place. Objects form a flat list, with parents and children
 * given by name instead of being nested.
 */
#include "engine/Dump.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Position, rotation and euler come from the transform's accessors, while localScale is the
// object's own stored value. The rotation is given twice: as a quaternion in x, y, z, w order and
// as angles that are easier to read.
Json dumpObject(const GameObject& o) {
    Json j = Json::object();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    j["active"] = o.activeInHierarchy();
    j["activeSelf"] = o.activeSelf();
    const Transform& t = o.transform();
    j["position"] = vec(t.position());
    const Quat q = t.rotation();
    j["rotation"] = Json::array({q.x, q.y, q.z, q.w});
    j["euler"] = vec(t.eulerAngles());
    j["localScale"] = vec(t.localScale);
    // Only the name is written, so parents that share a name cannot be told apart here.
    j["parent"] = t.parent() ? Json(t.parent()->name) : Json(nullptr);
    j["survivesLoads"] = o.survivesLoads();
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        // A component marked for removal can still be in the list, but it no longer counts as part
        // of the object.
        if (c->isRemoved()) continue;
        Json cj = Json::object();
        cj["type"] = c->classInfo().name;
        auto* b = c->asBehaviour();
        // Only behaviours can be switched off, so a plain component reports true.
        cj["enabled"] = b ? b->enabled() : true;
        Json fields = Json::object();
        // The values come from the registered fields, so a member its class does not register is
        // not seen here.
        for (const FieldInfo& f : c->classInfo().fields) fields[f.name] = f.get(c.get(), SaveMode::Dump);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json kids = Json::array();
    // Children are held as references, and one that no longer resolves to an object is left out.
    for (ObjectRef k : t.children())
        if (GameObject* child = o.objects().resolve(k)) kids.push_back(child->name);
    j["children"] = std::move(kids);
    return j;
}

// The store gives its keys sorted and each once, so they are appended as
// they come: the ordered object's own insertion would look through every key
// before it, which a file of millions of rows turns into minutes.
Json dumpPrefs(const Prefs& prefs) {
    Json out = Json::object();
    auto& entries = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    for (auto& [k, v] : prefs.allInt64()) entries.emplace_back(log::printable(k), v);
    return out;
}

Json color(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Keeps the order of the draw list. A command without a picture gets null, so each entry has the
// same keys.
Json dumpGui(std::span<const GuiDrawCommand> list) {
    Json out = Json::array();
    for (const GuiDrawCommand& c : list) {
        Json j = Json::object();
        j["kind"] = guiDrawKindName(c.kind);
        j["rect"] = Json::array({c.rect.x, c.rect.y, c.rect.width, c.rect.height});
        j["text"] = c.text;
        j["picture"] = c.picture ? Json(c.picture->name) : Json(nullptr);
        j["style"] = c.style;
        j["fontSize"] = c.fontSize;
        j["alignment"] = textAnchorName(c.alignment);
        j["color"] = color(c.color);
        j["tint"] = color(c.tint);
        j["enabled"] = c.enabled;
        j["depth"] = c.depth;
        out.push_back(std::move(j));
    }
    return out;
}
}  // namespace

Json dumpEngine(Engine& e) {
    Json d = Json::object();
    d["frame"] = e.time.frameCount;
    d["time"] = e.time.time;
    d["timeScale"] = e.time.timeScale;
    d["screen"] = Json::array({e.app.screenWidth, e.app.screenHeight});
    d["scene"] = Json{{"name", e.scenes.activeName()}, {"buildIndex", e.scenes.activeIndex()}, {"game", e.scenes.game()},
                      {"sceneCount", e.scenes.count()}};
    Json objects = Json::array();
    // Inactive objects in the list are written too; their active and activeSelf values tell
    // whether the object itself or something above it is switched off.
    for (GameObject* o : e.objects.all()) objects.push_back(dumpObject(*o));
    d["objects"] = std::move(objects);
    Json statics = Json::object();
    for (const ClassInfo* c : classes::all()) {
        // Classes without statics are left out, so an absent class means it has none registered.
        if (c->statics.empty()) continue;
        Json s = Json::object();
        for (const StaticInfo& st : c->statics) s[st.name] = st.get();
        statics[c->name] = std::move(s);
    }
    d["statics"] = std::move(statics);
    d["gui"] = dumpGui(e.gui.drawList());
    d["prefs"] = dumpPrefs(e.prefs);
    Json logLines = Json::array();
    for (const LogLine& l : log::lines()) logLines.push_back(Json{{"level", log::levelName(l.level)}, {"text", l.text}});
    d["log"] = std::move(logLines);
    // Tells a reader whether the log lines above are complete or have a gap.
    d["logDropped"] = log::droppedLines();
    Json sounds = Json::array();
    for (const SoundStarted& s : e.audio.started())
        sounds.push_back(Json{{"frame", s.frame}, {"clip", s.clip}, {"object", s.object}, {"volume", s.volume},
                              {"oneShot", s.oneShot}, {"loop", s.loop}});
    d["sounds"] = std::move(sounds);
    // With 500 first and 1500 latest sounds kept, a run that starts 2100 lists 2000 and reports
    // 100 here.
    d["soundsDropped"] = e.audio.droppedSounds();
    d["quit"] = e.app.quitRequested;
    d["openedUrls"] = e.app.openedUrls;
    d["sleepTimeout"] = e.app.sleepTimeout;
    d["pointerLocked"] = e.app.pointerLocked;
    d["pointerVisible"] = e.app.pointerVisible;
    Json roots = Json::array();
    for (const auto& r : e.resources.roots()) roots.push_back(r.string());
    d["assetRoots"] = roots;
    return d;
}

// Returns false and fills error when writing or renaming fails; on success error is left as it
// was.
bool writeDump(Engine& e, const std::filesystem::path& file, std::string& error) {
    // Texts are made valid UTF-8 where they come in (the log); anything that
    // still is not is replaced rather than ending the run without a dump.
    const std::string text = dumpEngine(e).dump(1, ' ', false, Json::error_handler_t::replace);
    // The text goes to a neighbouring file first, so a failed write leaves an earlier dump under
    // the real name untouched.
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename below; renaming
        // sooner could put an incomplete file in place.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text << '\n')) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    // With an error code passed in, rename reports failure through it instead of throwing.
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
