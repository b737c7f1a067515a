// The picture of a scene that the fading and wiping transitions show in place of the live
// scene: a render texture the size of the window, centred on it, holding one drawing of the
// scene (nothing without a scene) over the clear colour, or over transparency without one.
#pragma once

#include "engine/core/KxScene.h"
#include "engine/graphics/KxRenderTexture.h"
#include "engine/support/KxTypes.h"
#include "platform/KxRef.h"

// Null (logged) when the GL refuses the render texture.
KxRef<KxRenderTexture> kxScenePicture(KxScene* scene, const kxColor4F* clear);
