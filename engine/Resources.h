// Resources loaded by plain name from the assets folders: textures, sounds,
// fonts, materials, meshes, object templates. A name can never reach outside
// the assets folders. This header brings in every kind:
//
//   ResourceCache.h   the cache, lookup by name, path safety, name fields
//   MediaFiles.h      textures, audio clips, fonts
//   Materials.h       materials, inline or by name
//   Mesh.h            meshes; Primitives.h the built-in shapes
//   TemplateFile.h    object templates
#pragma once
#include "engine/Materials.h"
#include "engine/MediaFiles.h"
#include "engine/Mesh.h"
#include "engine/Primitives.h"
#include "engine/ResourceCache.h"
#include "engine/TemplateFile.h"
