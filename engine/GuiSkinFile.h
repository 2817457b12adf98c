// GUI skins in skins/<name>.json: a font, a default font size and styles.
//
//   { "font": "DejaVuSans-Bold", "defaultFontSize": 24,
//     "label":  { "fontSize": 0, "alignment": "middleCenter", "bold": true, "wordWrap": false,
//                 "normal": { "textColor": [0, 0, 0, 1], "background": null },
//                 "hover": { ... }, "active": { ... } },
//     "button": { ... }, "box": { ... },
//     "styles": { "Title": { ... } } }
//
// A style's hover and active looks start as its normal look when not given.
#pragma once
#include <string>

#include "engine/Gui.h"

namespace engine {

// Sets the skin's values from its file's document, loading its font and
// pictures through `res`: "" or what was wrong, naming where.
std::string readSkin(const Json& j, GuiSkin& skin, Resources& res);

}  // namespace engine
